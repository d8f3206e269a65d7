#pragma once

namespace engine {

/// The clocks of one engine context. Scaled time stands still at time scale 0; unscaled (real) time runs
/// on. Headless runs advance by a fixed step; the window advances by the real frame duration.
class Time {
public:
    /// Seconds of scaled time since the context started.
    double GetTime() const { return m_Time; }
    /// Seconds of real time since the context started.
    double GetUnscaledTime() const { return m_UnscaledTime; }
    /// Scaled duration of the current frame.
    float GetDeltaTime() const { return m_DeltaTime; }
    /// Real duration of the current frame.
    float GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    float GetTimeScale() const { return m_TimeScale; }
    void SetTimeScale(float _Scale) { m_TimeScale = _Scale < 0.f ? 0.f : _Scale; }
    /// Frames begun since the context started; 0 before the first frame.
    long long GetFrameCount() const { return m_FrameCount; }
    int GetTargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int _FramesPerSecond) { m_TargetFrameRate = _FramesPerSecond; }
    /// The step a headless frame advances by (1/60 s unless changed).
    float GetFixedStep() const { return m_FixedStep; }
    void SetFixedStep(float _Seconds) { m_FixedStep = _Seconds; }

    /// Starts a new frame that lasted _RealSeconds of real time.
    void BeginFrame(float _RealSeconds);

private:
    double m_Time = 0.0;
    double m_UnscaledTime = 0.0;
    float m_DeltaTime = 0.f;
    float m_UnscaledDeltaTime = 0.f;
    float m_TimeScale = 1.f;
    long long m_FrameCount = 0;
    int m_TargetFrameRate = -1;
    float m_FixedStep = 1.f / 60.f;
};

} // namespace engine
