#include "engine/sequence/SequenceRunner.h"

#include <algorithm>
#include <limits>

namespace engine {

SequenceRunner::~SequenceRunner() {
    m_Running.clear();
    m_Stopped.clear();
}

SequenceRunner::Entry* SequenceRunner::Find(SequenceId _Id) {
    const auto entry = std::find_if(m_Running.begin(), m_Running.end(),
                                    [&](const Entry& _Entry) { return _Entry.id == _Id && !_Entry.stopped; });
    return entry != m_Running.end() ? &*entry : nullptr;
}

SequenceId SequenceRunner::Start(Sequence _Sequence) {
    const SequenceId id{m_NextId++};
    if (!_Sequence.IsValid()) {
        return id;
    }
    m_WakeTime = -std::numeric_limits<double>::infinity();
    m_Running.push_back({id, {}});
    // The sequence runs outside the list: what it starts may move the list. Nothing leaves the list
    // while it runs, so its entry keeps its place.
    const std::size_t index = m_Running.size() - 1;
    ++m_Depth;
    _Sequence.Begin();
    --m_Depth;
    Entry& entry = m_Running[index];
    if (!entry.stopped && !_Sequence.IsDone()) {
        entry.sequence = std::move(_Sequence);
    } else {
        if (!entry.stopped) {
            // Ended before it first waited: it is not kept.
            entry.stopped = true;
            ++m_StoppedEntries;
        }
        if (m_Depth > 0) {
            // A sequence further up the stack may still be inside it.
            m_Stopped.push_back(std::move(_Sequence));
        }
    }
    Settle(false);
    return id;
}

void SequenceRunner::StopEntry(Entry& _Entry) {
    m_Stopped.push_back(std::move(_Entry.sequence));
    _Entry.stopped = true;
    ++m_StoppedEntries;
}

void SequenceRunner::Stop(SequenceId _Id) {
    if (Entry* entry = Find(_Id)) {
        StopEntry(*entry);
        Settle(false);
    }
}

void SequenceRunner::StopAll() {
    for (Entry& entry : m_Running) {
        if (!entry.stopped) {
            StopEntry(entry);
        }
    }
    Settle(false);
}

bool SequenceRunner::IsRunning(SequenceId _Id) const {
    return std::any_of(m_Running.begin(), m_Running.end(),
                       [&](const Entry& _Entry) { return _Entry.id == _Id && !_Entry.stopped; });
}

void SequenceRunner::ResumeReady() {
    // Sequences started during this pass join the end of the list and wait for the next frame's pass.
    const std::size_t count = m_Running.size();
    bool ended = false;
    double wake = std::numeric_limits<double>::infinity();
    ++m_Depth;
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = m_Running[i];
        if (entry.stopped || !entry.sequence.IsValid()) {
            continue;
        }
        // Resumed in place: the list may grow while it runs, which moves the entry but not the
        // coroutine, and a stop while it runs parks it in m_Stopped until the pass is over.
        wake = std::min(wake, entry.sequence.ResumeIfReady());
        // A stopped entry has given its sequence away and counts as ended, which only asks for a sweep.
        ended = ended || m_Running[i].sequence.IsDone();
    }
    --m_Depth;
    // A sequence started during the pass (it went to the end of the list) has made the wake time minus
    // infinity, and keeps it so.
    if (m_Running.size() == count) {
        m_WakeTime = wake;
    }
    // Only a sequence resumed here can have ended; without one there is nothing to drop.
    Settle(ended);
}

void SequenceRunner::SettleNow(bool _DropEnded) {
    if (m_StoppedEntries > 0 || _DropEnded) {
        std::erase_if(m_Running, [_DropEnded](const Entry& _Entry) {
            return _Entry.stopped || (_DropEnded && _Entry.sequence.IsDone());
        });
        m_StoppedEntries = 0;
    }
    m_Stopped.clear();
}

} // namespace engine
