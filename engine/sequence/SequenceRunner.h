#pragma once

#include "engine/sequence/Sequence.h"

#include <vector>

namespace engine {

/// Identifies one running sequence of a component, for stopping it alone.
struct SequenceId {
    long long value = 0;
    bool operator==(const SequenceId&) const = default;
};

/// The running sequences of one component. Sequences can start or stop sequences (their own included)
/// while they run: a stopped sequence is destroyed only once it has handed control back.
class SequenceRunner {
public:
    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    /// Runs the sequence at once until it first waits; it is kept only if it has not ended yet.
    SequenceId Start(Sequence _Sequence);
    void Stop(SequenceId _Id);
    void StopAll();
    /// Resumes every sequence whose wait is over, in the order they were started.
    void ResumeReady();
    bool IsEmpty() const { return m_Running.empty(); }
    bool IsRunning(SequenceId _Id) const;
    int Count() const { return static_cast<int>(m_Running.size()); }

private:
    struct Entry {
        SequenceId id;
        Sequence sequence;
    };

    void DropFinished();

    std::vector<Entry> m_Running;
    std::vector<Sequence> m_Stopped;
    long long m_NextId = 1;
    int m_Depth = 0;
};

} // namespace engine
