/*
 * Suspends and resumes coroutines that wait for time, a frame, a condition or one another. An
 * awaiter records in the promise what its coroutine waits for; ResumeIfReady later follows the
 * child links to the innermost coroutine, tests that record and resumes it. Awaiting a sequence
 * links parent and child and passes control straight down, and the child's final suspend passes it
 * back up. Frame counts and times come from CurrentContext(), both when a wait is recorded and
 * when it is tested.
 */
#include "engine/sequence/Sequence.h"

#include "engine/core/EngineContext.h"

#include <limits>

namespace engine {

namespace {

void SetWait(Sequence::Handle _Waiting, Sequence::Wait _Wait, double _Until) {
    Sequence::promise_type& promise = _Waiting.promise();
    promise.wait = _Wait;
    promise.until = _Until;
    promise.suspendedFrame = CurrentContext().time.GetFrameCount();
}

bool IsReady(const Sequence::promise_type& _Promise) {
    const Time& time = CurrentContext().time;
    const bool nextFrame = time.GetFrameCount() > _Promise.suspendedFrame;
    switch (_Promise.wait) {
    case Sequence::Wait::None:
        return true;
    case Sequence::Wait::NextFrame:
        return nextFrame;
    case Sequence::Wait::ScaledTime:
        return nextFrame && time.GetTime() + c_SequenceTimeTolerance >= _Promise.until;
    case Sequence::Wait::RealTime:
        return nextFrame && time.GetUnscaledTime() + c_SequenceTimeTolerance >= _Promise.until;
    case Sequence::Wait::Condition:
        // Unlike the timed waits, this has no frame check, so it can pass in the frame it was
        // recorded.
        return _Promise.condition();
    case Sequence::Wait::Child:
        // Only the child's final suspend lets a parent go on, not this test.
        return false;
    }
    return false;
}

} // namespace

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle _Finished) noexcept {
    promise_type& promise = _Finished.promise();
    promise.done = true;
    if (promise.parent) {
        Handle parent = promise.parent;
        // Unlinked before the parent runs, since the parent may then destroy the child and leave
        // this handle dangling.
        parent.promise().child = {};
        parent.promise().wait = Wait::None;
        return parent;
    }
    return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& _Other) noexcept {
    if (this != &_Other) {
        if (m_Handle) {
            m_Handle.destroy();
        }
        m_Handle = _Other.m_Handle;
        _Other.m_Handle = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (m_Handle) {
        m_Handle.destroy();
    }
}

std::coroutine_handle<> Sequence::await_suspend(Handle _Parent) noexcept {
    m_Handle.promise().parent = _Parent;
    _Parent.promise().child = m_Handle;
    _Parent.promise().wait = Wait::Child;
    return m_Handle;
}

void Sequence::Begin() {
    if (m_Handle && !m_Handle.promise().done) {
        m_Handle.resume();
    }
}

double Sequence::ResumeIfReady() {
    constexpr double c_AskAgain = -std::numeric_limits<double>::infinity();
    if (!m_Handle || m_Handle.promise().done) {
        return c_AskAgain;
    }
    Handle leaf = m_Handle;
    while (leaf.promise().child) {
        leaf = leaf.promise().child;
    }
    promise_type& waiting = leaf.promise();
    if (IsReady(waiting)) {
        // Cleared before resuming: the coroutine may record its next wait, or its frame may be
        // gone, by the time resume returns.
        waiting.wait = Wait::None;
        leaf.resume();
        return c_AskAgain;
    }
    // The end of a real-time wait lies on another clock, so it can't serve as a scaled wake time.
    return waiting.wait == Wait::ScaledTime ? waiting.until : c_AskAgain;
}

void WaitSeconds::await_suspend(Sequence::Handle _Waiting) const noexcept {
    SetWait(_Waiting, Sequence::Wait::ScaledTime, CurrentContext().time.GetTime() + seconds);
}

void WaitRealSeconds::await_suspend(Sequence::Handle _Waiting) const noexcept {
    SetWait(_Waiting, Sequence::Wait::RealTime, CurrentContext().time.GetUnscaledTime() + seconds);
}

void NextFrame::await_suspend(Sequence::Handle _Waiting) const noexcept {
    SetWait(_Waiting, Sequence::Wait::NextFrame, 0.0);
}

void WaitUntil::await_suspend(Sequence::Handle _Waiting) const {
    SetWait(_Waiting, Sequence::Wait::Condition, 0.0);
    _Waiting.promise().condition = condition;
}

} // namespace engine
