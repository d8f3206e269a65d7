#include "engine/sequence/SequenceRunner.h"

#include <algorithm>
#include <array>
#include <span>

namespace engine {

SequenceRunner::~SequenceRunner() {
    m_Running.clear();
    m_Stopped.clear();
}

SequenceId SequenceRunner::Start(Sequence _Sequence) {
    const SequenceId id{m_NextId++};
    if (!_Sequence.IsValid()) {
        return id;
    }
    m_Running.push_back({id, std::move(_Sequence)});
    // Run it through its index: starting it may start others and move the list.
    const size_t index = m_Running.size() - 1;
    ++m_Depth;
    Sequence started = std::move(m_Running[index].sequence);
    started.Begin();
    --m_Depth;
    // Find the entry again; it may have been stopped while it ran.
    const auto entry = std::find_if(m_Running.begin(), m_Running.end(),
                                    [&](const Entry& _Entry) { return _Entry.id == id; });
    if (entry != m_Running.end() && !started.IsDone()) {
        entry->sequence = std::move(started);
    } else {
        if (entry != m_Running.end()) {
            m_Running.erase(entry);
        }
        if (m_Depth > 0) {
            m_Stopped.push_back(std::move(started));
        }
    }
    if (m_Depth == 0) {
        m_Stopped.clear();
    }
    return id;
}

void SequenceRunner::Stop(SequenceId _Id) {
    const auto entry = std::find_if(m_Running.begin(), m_Running.end(),
                                    [&](const Entry& _Entry) { return _Entry.id == _Id; });
    if (entry == m_Running.end()) {
        return;
    }
    m_Stopped.push_back(std::move(entry->sequence));
    m_Running.erase(entry);
    if (m_Depth == 0) {
        m_Stopped.clear();
    }
}

void SequenceRunner::StopAll() {
    for (Entry& entry : m_Running) {
        m_Stopped.push_back(std::move(entry.sequence));
    }
    m_Running.clear();
    if (m_Depth == 0) {
        m_Stopped.clear();
    }
}

bool SequenceRunner::IsRunning(SequenceId _Id) const {
    return std::any_of(m_Running.begin(), m_Running.end(),
                       [&](const Entry& _Entry) { return _Entry.id == _Id; });
}

void SequenceRunner::ResumeReady() {
    // Sequences started during this pass wait for the next frame's pass.
    // Most components run one or two sequences: their ids stay on the stack.
    constexpr std::size_t c_OnStack = 4;
    std::array<SequenceId, c_OnStack> onStack;
    std::vector<SequenceId> onHeap;
    std::span<SequenceId> order;
    if (m_Running.size() <= c_OnStack) {
        order = std::span<SequenceId>(onStack.data(), m_Running.size());
    } else {
        onHeap.resize(m_Running.size());
        order = onHeap;
    }
    for (std::size_t index = 0; index < m_Running.size(); ++index) {
        order[index] = m_Running[index].id;
    }
    ++m_Depth;
    for (const SequenceId id : order) {
        const auto entry = std::find_if(m_Running.begin(), m_Running.end(),
                                        [&](const Entry& _Entry) { return _Entry.id == id; });
        if (entry == m_Running.end() || !entry->sequence.IsValid()) {
            continue;
        }
        // Hold the sequence outside the list while it runs, so list changes cannot move it.
        Sequence running = std::move(entry->sequence);
        running.ResumeIfReady();
        const auto after = std::find_if(m_Running.begin(), m_Running.end(),
                                        [&](const Entry& _Entry) { return _Entry.id == id; });
        if (after != m_Running.end()) {
            after->sequence = std::move(running);
        } else {
            m_Stopped.push_back(std::move(running));
        }
    }
    --m_Depth;
    DropFinished();
    if (m_Depth == 0) {
        m_Stopped.clear();
    }
}

void SequenceRunner::DropFinished() {
    std::erase_if(m_Running, [](const Entry& _Entry) { return _Entry.sequence.IsDone(); });
}

} // namespace engine
