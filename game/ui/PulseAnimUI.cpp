#include "game/ui/PulseAnimUI.h"

#include "engine/core/EngineContext.h"
#include "engine/math/TimedProgress.h"

#include <cmath>

namespace game {

void PulseAnimUI::SetUp(const Settings& _Settings, engine::Transform* _Target) {
    StopSequence();
    m_Settings = _Settings;
    m_TargetTr = engine::Ref<engine::Transform>(_Target != nullptr ? _Target : &GetTransform());
    // Settings given after the object was switched on start the pulse that switching it on asks for.
    m_IsPlaying = false;
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

void PulseAnimUI::StopSequence() {
    if (m_Sequence) {
        engine::Component::StopSequence(*m_Sequence);
        m_Sequence.reset();
    }
}

void PulseAnimUI::OnEnable() {
    if (m_Settings.m_PlayOnEnable) {
        Play();
    }
}

void PulseAnimUI::Play() {
    StopSequence();
    m_IsPlaying = true;
    if (m_Settings.m_ExeOnUpdate) {
        m_Time = 0.f;
        return;
    }
    m_Sequence = StartSequence(Pulse());
}

void PulseAnimUI::Stop() {
    StopSequence();
    m_IsPlaying = false;
    SetScale(0.f);
}

engine::Sequence PulseAnimUI::Pulse() {
    const engine::Time& time = engine::CurrentContext().time;
    float progress = 0.f;
    while (true) {
        while (progress < 1.f) {
            progress = engine::AdvanceProgress(progress, time.GetUnscaledDeltaTime(), m_Settings.m_Duration);
            // The curve is not clamped: an overshooting curve makes the pulse overshoot too.
            SetScale(m_Settings.m_Curve.Evaluate(progress));
            co_await engine::NextFrame();
        }
        if (!m_Settings.m_Loop) {
            break;
        }
        progress = 0.f;
    }
    SetScale(0.f);
    m_IsPlaying = false;
    m_Sequence.reset();
}

void PulseAnimUI::Update() {
    if (!m_Settings.m_ExeOnUpdate || !m_IsPlaying || m_Settings.m_Duration <= 0.f) {
        return;
    }
    const engine::Time& time = engine::CurrentContext().time;
    const float duration = m_Settings.m_Duration;
    // The phase follows the global clock, so every pulse of this mode beats in step.
    const float phase = static_cast<float>(std::fmod(time.GetUnscaledTime(), static_cast<double>(duration)));
    SetScale(m_Settings.m_Curve.Evaluate(phase / duration));
    if (!m_Settings.m_Loop) {
        m_Time += time.GetUnscaledDeltaTime();
        if (m_Time >= duration) {
            m_IsPlaying = false;
        }
    }
}

void PulseAnimUI::SetScale(float _CurveValue) {
    if (engine::Transform* target = m_TargetTr.Get()) {
        target->SetLocalScale(glm::vec3(1.f + (m_Settings.m_ScaleFactor - 1.f) * _CurveValue));
    }
}

} // namespace game
