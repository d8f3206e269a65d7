#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Curve.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceRunner.h"

#include <optional>

namespace game {

/// A scale pulse of an interface element (a badge that beats, a button that calls for a press). It runs
/// on real time, so it also beats while the game is paused. Either as a timed sequence of its own, or,
/// with the per-frame mode, in step with the global clock so that every such pulse beats together.
class PulseAnimUI : public engine::Component {
public:
    using engine::Component::Component;

    struct Settings {
        bool m_PlayOnEnable = true;
        bool m_Loop = true;
        bool m_ExeOnUpdate = false;
        /// Scale at the curve's peak value 1.
        float m_ScaleFactor = 1.1f;
        /// Seconds of one pulse.
        float m_Duration = 1.f;
        engine::Curve m_Curve = engine::Curve::Bell();
    };
    /// The element that is scaled; the object itself when none is given.
    void SetUp(const Settings& _Settings, engine::Transform* _Target = nullptr);

    void Play();
    /// Ends playing in either mode and puts the target back at scale 1.
    void Stop();

    bool IsPlaying() const { return m_IsPlaying; }
    const Settings& GetSettings() const { return m_Settings; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Sequence Pulse();
    /// Stops the pulse sequence of this component, if one runs.
    void StopSequence();
    void SetScale(float _CurveValue);

    Settings m_Settings;
    engine::Ref<engine::Transform> m_TargetTr;
    bool m_IsPlaying = false;
    /// Seconds played in the per-frame mode.
    float m_Time = 0.f;
    std::optional<engine::SequenceId> m_Sequence;
};

} // namespace game
