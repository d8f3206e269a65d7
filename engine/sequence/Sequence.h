#pragma once

#include <coroutine>
#include <exception>
#include <functional>

namespace engine {

/// A tiny allowance for the rounding of accumulated frame times, so a wait of 0.5 s at 60 frames per
/// second ends on frame 30 and not one frame late.
inline constexpr double c_SequenceTimeTolerance = 1e-7;

/// A timed sequence: a coroutine owned by a component that waits seconds of scaled or real time, one
/// frame, a condition, or another sequence, and goes on where it stopped. It starts when its owner
/// starts it (Component::StartSequence) and ends when it returns, when it is stopped, or when its owner
/// is destroyed or deactivated.
///
///     engine::Sequence Blink() {
///         co_await engine::WaitSeconds(0.5f);
///         co_await Fade(); // runs Fade to its end, then goes on
///     }
class Sequence {
public:
    enum class Wait { None, NextFrame, ScaledTime, RealTime, Condition, Child };

    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// What a suspended sequence waits for; checked once a frame after the per-frame calls.
    struct promise_type {
        Wait wait = Wait::None;
        double until = 0.0;
        long long suspendedFrame = 0;
        std::function<bool()> condition;
        Handle child;
        Handle parent;
        bool done = false;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle _Finished) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Sequence() = default;
    explicit Sequence(Handle _Handle) : m_Handle(_Handle) {}
    Sequence(Sequence&& _Other) noexcept : m_Handle(_Other.m_Handle) { _Other.m_Handle = {}; }
    Sequence& operator=(Sequence&& _Other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool IsValid() const { return static_cast<bool>(m_Handle); }
    bool IsDone() const { return !m_Handle || m_Handle.promise().done; }

    /// Awaiting a sequence runs it to its end as a child; the parent goes on in the frame the child ends.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.promise().done; }
    std::coroutine_handle<> await_suspend(Handle _Parent) noexcept;
    void await_resume() const noexcept {}

    /// Runs the sequence until it first waits (or ends).
    void Begin();
    /// Resumes the innermost waiting sequence if what it waits for has come. Once the coroutine runs,
    /// this object is not touched again: the coroutine may move it (or the list that holds it). Returns
    /// the scaled game time before which asking again does nothing: the end of a wait for a time that
    /// has not come, else minus infinity.
    double ResumeIfReady();

private:
    Handle m_Handle;
};

/// Waits this many seconds of scaled game time (standing still while the time scale is 0). Always lasts
/// at least until the next frame, so a wait of 0 resumes on the next frame.
struct WaitSeconds {
    // A constructor rather than aggregate brackets, so that WaitSeconds(s) builds with every compiler.
    explicit WaitSeconds(float _Seconds) : seconds(_Seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle _Waiting) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits this many seconds of real time, also while the game is paused.
struct WaitRealSeconds {
    explicit WaitRealSeconds(float _Seconds) : seconds(_Seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle _Waiting) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits one frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle _Waiting) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the condition holds, checked once a frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle _Waiting) const;
    void await_resume() const noexcept {}
};

} // namespace engine
