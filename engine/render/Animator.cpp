/*
 * Moves each layer through the states of a shared, constant controller and turns the result into
 * one offset and scale. Update first lets pending triggers switch states, then adds the frame's
 * time to every layer, so a state entered by a trigger already advances in that same frame. Layers
 * hold plain pointers into the controller's state list, which stay valid because the animator
 * shares ownership of the controller and restarts every layer when it is replaced.
 */
#include "engine/render/Animator.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// GetCurrentState returns a reference, so the empty name needs an object that outlives the call.
const std::string c_NoState;

/// The position within the current play: a looping state wraps, a single play stays at its end.
float PlayFraction(float _NormalisedTime, bool _Loop) {
    if (_Loop) {
        // A time of 2.5 gives 0.5, and exactly 1 gives 0, the start of the next play.
        return _NormalisedTime - std::floor(_NormalisedTime);
    }
    return std::clamp(_NormalisedTime, 0.f, 1.f);
}

} // namespace

void Animator::SetController(AnimatorController _Controller) {
    SetController(std::make_shared<const AnimatorController>(std::move(_Controller)));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> _Controller) {
    // A null controller is replaced by an empty one, whose start state is null, so the layers then
    // play nothing. The layers must all be overwritten below, since their state pointers lead into
    // the previous controller. Triggers already set are kept and can match the new transitions.
    m_Controller =
        _Controller != nullptr ? std::move(_Controller) : std::make_shared<const AnimatorController>();
    // Every layer there is (at least the first) restarts.
    const Layer start{m_Controller->StartState(), 0.f};
    m_LayerCount = std::max(m_LayerCount, 1);
    m_BaseLayer = start;
    std::fill(m_UpperLayers.begin(), m_UpperLayers.end(), start);
}

const AnimatorController& Animator::GetController() const {
    static const AnimatorController c_NoController;
    return m_Controller != nullptr ? *m_Controller : c_NoController;
}

void Animator::SetTrigger(std::string_view _Trigger) {
    m_Triggers.emplace(_Trigger);
    m_AnyTrigger = true;
}

void Animator::ResetTrigger(std::string_view _Trigger) {
    if (const auto found = m_Triggers.find(_Trigger); found != m_Triggers.end()) {
        m_Triggers.erase(found);
        m_AnyTrigger = !m_Triggers.empty();
    }
}

bool Animator::IsTriggerSet(std::string_view _Trigger) const {
    return m_Triggers.contains(_Trigger);
}

void Animator::Play(std::string_view _State, int _Layer, float _NormalisedTime) {
    const AnimatorState* state = GetController().FindState(_State);
    if (state == nullptr || _Layer < 0) {
        LogWarning("Animator on \"" + GetGameObject().GetName() + "\" has no state \"" + std::string(_State) +
                   "\" on layer " + std::to_string(_Layer));
        return;
    }
    LayerAt(_Layer) = Layer{state, _NormalisedTime};
}

const std::string& Animator::GetCurrentState(int _Layer) const {
    if (_Layer < 0 || _Layer >= m_LayerCount || ExistingLayer(_Layer).state == nullptr) {
        return c_NoState;
    }
    return ExistingLayer(_Layer).state->name;
}

float Animator::GetNormalisedTime(int _Layer) const {
    if (_Layer < 0 || _Layer >= m_LayerCount) {
        return 0.f;
    }
    return ExistingLayer(_Layer).normalisedTime;
}

Animator::Pose Animator::CurrentPose() const {
    Pose combined;
    for (int index = 0; index < m_LayerCount; ++index) {
        const Layer& layer = ExistingLayer(index);
        if (layer.state == nullptr) {
            continue;
        }
        // Scales multiply across layers: two layers at the peak of Punch give 1.25 * 1.25 =
        // 1.5625.
        const Pose pose = PoseFor(layer.state->motion, layer.normalisedTime, layer.state->loop);
        combined.offset += pose.offset;
        combined.scale *= pose.scale;
    }
    return combined;
}

void Animator::Update() {
    if (m_AnyTrigger) {
        TakeTriggers();
    }
    const float seconds = CurrentContext().time.GetDeltaTime();
    for (int index = 0; index < m_LayerCount; ++index) {
        Advance(ExistingLayer(index), seconds);
    }
}

// Asking for layer 2 when only layer 0 exists makes the count 3 and the vector size 2, as layer 0
// lives outside the vector. A layer created on the way has no state and adds nothing to the pose.
// The resize can move the upper layers, so references taken earlier must not be used afterwards.
// The index must not be negative; Play checks that.
Animator::Layer& Animator::LayerAt(int _Layer) {
    if (_Layer >= m_LayerCount) {
        m_LayerCount = _Layer + 1;
        m_UpperLayers.resize(static_cast<size_t>(_Layer));
    }
    return ExistingLayer(_Layer);
}

// Goes through the transitions once, in their listed order. A trigger is removed by the first
// transition that fits, so a later one with the same trigger is passed over. A later transition
// with another trigger sees the state just entered: with A to B listed before B to C, both can
// happen in one Update; listed the other way round, the second trigger waits for the next Update.
void Animator::TakeTriggers() {
    for (const AnimatorTransition& transition : GetController().transitions) {
        if (!m_Triggers.contains(transition.trigger)) {
            continue;
        }
        if (!transition.from.empty() && GetCurrentState(transition.layer) != transition.from) {
            continue;
        }
        m_Triggers.erase(m_Triggers.find(transition.trigger));
        m_AnyTrigger = !m_Triggers.empty();
        Play(transition.to, transition.layer, 0.f);
    }
}

void Animator::Advance(Layer& _Layer, float _Seconds) {
    if (_Layer.state == nullptr) {
        return;
    }
    _Layer.normalisedTime += _Seconds / _Layer.state->duration;
    if (_Layer.state->loop || _Layer.normalisedTime < 1.f) {
        return;
    }
    const AnimatorState* next = GetController().FindState(_Layer.state->next);
    // The empty check matters even when a state was found, since a state with an empty name would
    // match an empty next.
    if (_Layer.state->next.empty() || next == nullptr) {
        _Layer.normalisedTime = 1.f;
        return;
    }
    // The time past the end of this play carries into the next state.
    const float overSeconds = (_Layer.normalisedTime - 1.f) * _Layer.state->duration;
    // With a duration of 2 seconds, a play reaching 1.15 is 0.3 seconds over; a next state lasting
    // 0.5 seconds then starts at 0.6. Only one change happens per call, so a leftover longer than
    // the next state is dealt with on the following Update.
    _Layer = Layer{next, overSeconds / next->duration};
}

Animator::Pose PoseFor(AnimatorMotion _Motion, float _NormalisedTime, bool _Loop) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float t = PlayFraction(_NormalisedTime, _Loop);
    // The wave makes a full swing and is back at 0 when the play ends; the arch rises to 1 at
    // half-way and returns to 0. Motions built on them therefore start and end at rest, while Sink
    // ends at scale 0 and stays there when the play does not repeat.
    const float wave = std::sin(2.f * pi * t);
    const float arch = std::sin(pi * t);
    Animator::Pose pose;
    switch (_Motion) {
    case AnimatorMotion::Still:
        break;
    case AnimatorMotion::Bob:
        pose.offset.y = 0.06f * wave;
        break;
    case AnimatorMotion::Hop:
        pose.offset.y = 0.25f * arch;
        pose.scale = {1.f - 0.06f * arch, 1.f + 0.1f * arch, 1.f - 0.06f * arch};
        break;
    case AnimatorMotion::Punch:
        pose.scale = glm::vec3(1.f + 0.25f * arch);
        break;
    case AnimatorMotion::Squash:
        pose.scale = {1.f + 0.15f * arch, 1.f - 0.3f * arch, 1.f + 0.15f * arch};
        break;
    case AnimatorMotion::Sink:
        pose.scale = glm::vec3(1.f - t);
        pose.offset.y = -0.5f * t;
        break;
    }
    return pose;
}

} // namespace engine
