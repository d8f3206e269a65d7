#pragma once

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

#include <glm/glm.hpp>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Plays the states of an animator controller on one or more layers. Each layer has a current state and
/// a normalised time that advances by scaled time over the state's duration: 0 at its start, 1 at the end
/// of one play; a looping state keeps counting (2.5 is half-way through its third play). A trigger stays
/// set until a transition of the controller takes it, on the next Update. The window draws the animated
/// object and everything below it with the pose of its layers (PoseFor); nothing else reads the pose.
class Animator : public Component {
public:
    explicit Animator(GameObject& _Owner) : Component(_Owner) {}

    /// Gives the animator its states; every layer restarts in the controller's start state.
    void SetController(AnimatorController _Controller);
    /// The same with states shared by many animators (a template's), which nobody changes afterwards.
    void SetController(std::shared_ptr<const AnimatorController> _Controller);
    const AnimatorController& GetController() const;

    /// Sets a trigger; the next Update follows the first transition it matches.
    void SetTrigger(std::string_view _Trigger);
    void ResetTrigger(std::string_view _Trigger);
    bool IsTriggerSet(std::string_view _Trigger) const;

    /// Plays the named state on a layer from the given normalised time. A state the controller does not
    /// have is reported in the log and ignored.
    void Play(std::string_view _State, int _Layer = 0, float _NormalisedTime = 0.f);

    /// The current state of a layer; empty when the layer plays nothing.
    const std::string& GetCurrentState(int _Layer = 0) const;
    /// The normalised time of the layer's current state; 0 when it plays nothing.
    float GetNormalisedTime(int _Layer = 0) const;
    bool IsInState(std::string_view _State, int _Layer = 0) const {
        return GetCurrentState(_Layer) == _State;
    }
    int GetLayerCount() const { return m_LayerCount; }

    /// The pose of all layers combined: offset added, scales multiplied.
    struct Pose {
        glm::vec3 offset{0.f};
        glm::vec3 scale{1.f};
    };
    Pose CurrentPose() const;

protected:
    void Update() override;

private:
    /// What one layer is playing.
    struct Layer {
        const AnimatorState* state = nullptr;
        float normalisedTime = 0.f;
    };

    /// The layer, made (with those below it) when missing.
    Layer& LayerAt(int _Layer);
    /// A layer there is.
    Layer& ExistingLayer(int _Layer) {
        return _Layer == 0 ? m_BaseLayer : m_UpperLayers[static_cast<std::size_t>(_Layer) - 1];
    }
    const Layer& ExistingLayer(int _Layer) const {
        return _Layer == 0 ? m_BaseLayer : m_UpperLayers[static_cast<std::size_t>(_Layer) - 1];
    }
    void TakeTriggers();
    void Advance(Layer& _Layer, float _Seconds);

    // What every frame reads comes first: nearly every animator plays one layer, kept in the animator
    // itself, and most frames have no trigger to take.
    int m_LayerCount = 0;
    /// m_Triggers is not empty.
    bool m_AnyTrigger = false;
    Layer m_BaseLayer;
    /// Never null once a controller was given; until then the animator has no states.
    std::shared_ptr<const AnimatorController> m_Controller;
    /// The layers from 1 on.
    std::vector<Layer> m_UpperLayers;
    std::set<std::string, std::less<>> m_Triggers;
};

/// The offset and scale a motion gives its object at a normalised time (its fraction within a play).
Animator::Pose PoseFor(AnimatorMotion _Motion, float _NormalisedTime, bool _Loop);

} // namespace engine
