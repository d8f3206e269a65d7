#pragma once

#include "engine/events/Callback.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace engine {

/// A multicast list of callbacks. Joining appends (the same callback may join twice and is then called
/// twice); leaving removes the last entry equal to the callback; raising calls the entries in the order
/// they joined and does nothing when the list is empty. The list is replaced whole on every change, so a
/// raise in progress keeps calling the list it started with even when a handler joins or leaves.
template <class... Args>
class Event {
public:
    using CallbackType = Callback<Args...>;
    using List = std::vector<CallbackType>;

    Event() : m_List(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Join(const CallbackType& _Callback) {
        Replace([&](List& _List) { _List.push_back(_Callback); });
    }

    void Leave(const CallbackType& _Callback) {
        Replace([&](List& _List) {
            const auto last = std::find(_List.rbegin(), _List.rend(), _Callback);
            if (last != _List.rend()) {
                _List.erase(std::next(last).base());
            }
        });
    }

    bool IsEmpty() const { return m_List.load()->empty(); }
    /// Whether an entry equal to the callback has joined.
    bool Contains(const CallbackType& _Callback) const {
        const std::shared_ptr<const List> list = m_List.load();
        return std::find(list->begin(), list->end(), _Callback) != list->end();
    }
    int Count() const { return static_cast<int>(m_List.load()->size()); }

    void Raise(Args... _Args) const {
        const std::shared_ptr<const List> snapshot = m_List.load();
        for (const CallbackType& callback : *snapshot) {
            callback(_Args...);
        }
    }

    void Clear() { m_List.store(std::make_shared<const List>()); }

private:
    /// Copies the list, changes the copy and swaps it in; retried if another thread swapped first.
    template <class Change>
    void Replace(Change&& _Change) {
        std::shared_ptr<const List> current = m_List.load();
        std::shared_ptr<const List> next;
        do {
            auto copy = std::make_shared<List>(*current);
            _Change(*copy);
            next = std::move(copy);
        } while (!m_List.compare_exchange_weak(current, next));
    }

    std::atomic<std::shared_ptr<const List>> m_List;
};

} // namespace engine
