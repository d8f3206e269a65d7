/*
 * Turns the pose of each active animator into a world-space matrix, kept by transform, which Apply
 * puts in front of a world matrix. The moves are a snapshot, so Gather must run again before Apply
 * once objects or poses have changed.
 */
#include "platform/sdl/AnimatorPoses.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

void AnimatorPoses::Gather(const engine::Scene& _Scene) {
    m_Moves.clear();
    for (const engine::Animator* animator : _Scene.FindObjectsOfType<engine::Animator>()) {
        // An object's first animator speaks for it: when that one is off, the object is not animated.
        const engine::GameObject& object = animator->GetGameObject();
        if (!animator->IsEnabled() || object.GetComponent<engine::Animator>() != animator) {
            continue;
        }
        const engine::Animator::Pose pose = animator->CurrentPose();
        const glm::mat4 animated = object.GetTransform().GetLocalToWorldMatrix();
        const glm::mat4 moved = glm::scale(glm::translate(glm::mat4(1.f), pose.offset), pose.scale);
        // Read from the right: into the object's own space, scale and then offset there, and back
        // out. On an unrotated object scaled by 2, an offset of (0, 1, 0) lifts things by 2 world
        // units.
        m_Moves.emplace(&object.GetTransform(), animated * moved * glm::inverse(animated));
    }
}

glm::mat4 AnimatorPoses::Apply(const engine::Transform& _Transform, const glm::mat4& _World) const {
    if (m_Moves.empty()) {
        return _World;
    }
    for (const engine::Transform* node = &_Transform; node != nullptr; node = node->GetParent()) {
        if (const auto found = m_Moves.find(node); found != m_Moves.end()) {
            // The nearest move wins; those further up are not combined with it.
            return found->second * _World;
        }
    }
    return _World;
}

} // namespace platform
