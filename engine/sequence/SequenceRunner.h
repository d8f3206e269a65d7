#pragma once

#include "engine/sequence/Sequence.h"

#include <limits>
#include <vector>

namespace engine {

/// Identifies one running sequence of a component, for stopping it alone.
struct SequenceId {
    long long value = 0;
    bool operator==(const SequenceId&) const = default;
};

/// The running sequences of one component. Sequences can start or stop sequences (their own included)
/// while they run: a stopped sequence is destroyed only once it has handed control back. While one runs,
/// a stopped entry stays in the list, marked, so the pass can walk the list by position without a copy
/// of it; the marked entries go when the outermost call returns.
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
    /// The same, at scaled game time _Now: while every sequence waits for a later time, nothing is asked.
    void ResumeReady(double _Now) {
        if (_Now + c_SequenceTimeTolerance < m_WakeTime) {
            return;
        }
        ResumeReady();
    }
    bool IsEmpty() const { return m_Running.size() == m_StoppedEntries; }
    bool IsRunning(SequenceId _Id) const;
    int Count() const { return static_cast<int>(m_Running.size() - m_StoppedEntries); }

private:
    struct Entry {
        SequenceId id;
        Sequence sequence;
        bool stopped = false;
    };

    /// The entry of a sequence that was started and not stopped, or nullptr.
    Entry* Find(SequenceId _Id);
    /// Stops the entry's sequence: marked while a sequence runs, removed otherwise.
    void StopEntry(Entry& _Entry);
    /// Once no sequence runs: removes the marked entries (and, when asked, the ended ones) and destroys
    /// the stopped sequences. Inline, as most passes have nothing to settle.
    void Settle(bool _DropEnded) {
        if (m_Depth == 0 && (_DropEnded || m_StoppedEntries > 0 || !m_Stopped.empty())) {
            SettleNow(_DropEnded);
        }
    }
    void SettleNow(bool _DropEnded);

    std::vector<Entry> m_Running;
    /// No sequence can go on before this scaled time: the earliest end of the waits for a time, as the
    /// last pass left them; minus infinity once a sequence was started since, or when one waits for
    /// anything else.
    double m_WakeTime = -std::numeric_limits<double>::infinity();
    std::size_t m_StoppedEntries = 0;
    std::vector<Sequence> m_Stopped;
    long long m_NextId = 1;
    int m_Depth = 0;
};

} // namespace engine
