#pragma once

#include "engine/events/Callback.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

/// A multicast list of callbacks. Joining appends (the same callback may join twice and is then called
/// twice); leaving removes the last entry equal to the callback; raising calls the entries in the order
/// they joined and does nothing when the list is empty. A raise in progress keeps calling the list it
/// started with even when a handler joins or leaves: a later joiner waits for the next raise, and one
/// that leaves is still called by the raises that began before it left.
///
/// Joining and leaving cost the same whatever the length of the list: entries stay where they are,
/// marked when they leave, and an index by callback finds the last equal one. The marked entries are
/// dropped once they outnumber the others and no raise is running. Every change holds a lock, so joins
/// and leaves from another thread stay sound.
template <class... Args>
class Event {
public:
    using CallbackType = Callback<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Join(const CallbackType& _Callback) {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Entries == nullptr) {
            m_Entries = std::make_unique<std::deque<Entry>>();
        }
        m_Index[_Callback.Identity()].push_back(m_Entries->size());
        m_Entries->push_back(Entry{_Callback, c_Joined});
        ++m_Joined;
    }

    void Leave(const CallbackType& _Callback) {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        const auto found = m_Index.find(_Callback.Identity());
        if (found == m_Index.end()) {
            return;
        }
        const std::size_t slot = found->second.back();
        found->second.pop_back();
        if (found->second.empty()) {
            m_Index.erase(found);
        }
        MarkLeft((*m_Entries)[slot]);
        CompactIfWorthIt();
    }

    bool IsEmpty() const { return Count() == 0; }
    /// Whether an entry equal to the callback has joined.
    bool Contains(const CallbackType& _Callback) const {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Index.contains(_Callback.Identity());
    }
    int Count() const {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return static_cast<int>(m_Joined);
    }

    void Raise(Args... _Args) const {
        std::size_t count = 0;
        std::uint64_t startedAt = 0;
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Joined == 0) {
                return;
            }
            count = m_Entries->size();
            startedAt = m_Version;
            ++m_Raising;
        }
        const RaiseEnd end{*this};
        for (std::size_t i = 0; i < count; ++i) {
            const Entry* entry = nullptr;
            {
                // Entries never move while a raise runs, so the one found stays valid after unlocking.
                const std::lock_guard<std::mutex> lock(m_Mutex);
                const Entry& candidate = (*m_Entries)[i];
                if (candidate.leftAt > startedAt) {
                    entry = &candidate;
                }
            }
            if (entry != nullptr) {
                entry->callback(_Args...);
            }
        }
    }

    void Clear() {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Entries == nullptr) {
            return;
        }
        for (Entry& entry : *m_Entries) {
            if (entry.leftAt == c_Joined) {
                MarkLeft(entry);
            }
        }
        m_Index.clear();
        CompactIfWorthIt();
    }

private:
    static constexpr std::uint64_t c_Joined = std::numeric_limits<std::uint64_t>::max();

    struct Entry {
        CallbackType callback;
        /// The change count at which it left; c_Joined while it has not.
        std::uint64_t leftAt;
    };

    struct IdentityHash {
        std::size_t operator()(const typename CallbackType::IdentityType& _Identity) const {
            const std::size_t target = std::hash<const void*>{}(_Identity.first);
            return target ^ (std::hash<const void*>{}(_Identity.second) + 0x9e3779b97f4a7c15ULL +
                             (target << 6U) + (target >> 2U));
        }
    };

    /// Ends a raise when the raise leaves, even through an exception.
    struct RaiseEnd {
        const Event& event;
        ~RaiseEnd() {
            const std::lock_guard<std::mutex> lock(event.m_Mutex);
            --event.m_Raising;
            event.CompactIfWorthIt();
        }
    };

    void MarkLeft(Entry& _Entry) const {
        _Entry.leftAt = ++m_Version;
        --m_Joined;
    }

    /// Drops the entries that left, unless a raise still walks them; the lock is held.
    void CompactIfWorthIt() const {
        if (m_Entries == nullptr) {
            return;
        }
        const std::size_t left = m_Entries->size() - m_Joined;
        if (m_Raising != 0 || left == 0 || left < m_Joined) {
            return;
        }
        std::deque<Entry> kept;
        m_Index.clear();
        for (Entry& entry : *m_Entries) {
            if (entry.leftAt == c_Joined) {
                m_Index[entry.callback.Identity()].push_back(kept.size());
                kept.push_back(std::move(entry));
            }
        }
        *m_Entries = std::move(kept);
    }

    mutable std::mutex m_Mutex;
    /// In join order; a deque, so a join during a raise moves no entry. Made on the first join: most
    /// events of a scene object are never joined, and an empty deque already takes memory.
    mutable std::unique_ptr<std::deque<Entry>> m_Entries;
    /// The places of the joined entries of each callback, in join order.
    mutable std::unordered_map<typename CallbackType::IdentityType, std::vector<std::size_t>, IdentityHash>
        m_Index;
    mutable std::size_t m_Joined = 0;
    mutable std::uint64_t m_Version = 0;
    mutable int m_Raising = 0;
};

} // namespace engine
