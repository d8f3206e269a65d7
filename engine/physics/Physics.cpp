#include "engine/physics/Physics.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/geometry/RayBox.h"
#include "engine/physics/BoxCollider.h"

#include <glm/glm.hpp>

namespace engine {

namespace {

/// Allowances for rounding in the sphere test below, relative and in world units: generous, as the test
/// only spares the exact one the boxes that lie far from the ray.
constexpr float c_RelativeSlack = 1e-3f;
constexpr float c_AbsoluteSlack = 1e-2f;

/// False when the ray surely misses the sphere around the box, or meets it only beyond _MaxDistance: then
/// it misses the box too. It needs no rotation, which is the dear part of placing a box in the world; the
/// boxes the ray may meet get the exact test. Anything not finite is left to the exact test.
bool MayHitBoxAround(const Ray& _Ray, const glm::vec3& _Center, const glm::vec3& _HalfExtents,
                     float _MaxDistance) {
    const float directionLength = glm::length(_Ray.direction);
    if (!(directionLength > 0.f)) {
        return true;
    }
    const glm::vec3 direction = _Ray.direction / directionLength;
    const float radius = glm::length(_HalfExtents) * (1.f + c_RelativeSlack) + c_AbsoluteSlack;
    const glm::vec3 toCenter = _Center - _Ray.origin;
    // The centre's distance along the ray and off it, in world units.
    const float along = glm::dot(toCenter, direction);
    const glm::vec3 off = toCenter - direction * along;
    const bool besideIt = glm::dot(off, off) > radius * radius;
    const bool behindIt = along + radius < 0.f;
    // The exact test measures in lengths of the ray's direction.
    const float reach = _MaxDistance * directionLength;
    const bool beyondReach = along - radius > reach * (1.f + c_RelativeSlack) + c_AbsoluteSlack;
    return !(besideIt || behindIt || beyondReach);
}

} // namespace

std::optional<RaycastHit> Raycast(const Ray& _Ray, unsigned _LayerMask, float _MaxDistance) {
    const Scene* scene = CurrentContext().GetScene();
    if (scene == nullptr) {
        return std::nullopt;
    }
    // Only the colliders on the asked-for layers are visited; among equally near ones the first created
    // wins, whichever layers they are on.
    const auto& byLayer = scene->ComponentsByLayer<BoxCollider>();
    std::optional<RaycastHit> nearest;
    for (int layer = 0; layer < c_LayerCount; ++layer) {
        if ((_LayerMask & (1u << static_cast<unsigned>(layer))) == 0) {
            continue;
        }
        for (Component* member : byLayer[static_cast<std::size_t>(layer)]) {
            if (!member->IsAlive() || !member->IsEnabled() ||
                !member->GetGameObject().IsActiveInHierarchy()) {
                continue;
            }
            BoxCollider* collider = GameObject::CastTo<BoxCollider>(*member);
            const glm::vec3 center = collider->WorldCenter();
            const glm::vec3 halfExtents = collider->WorldHalfExtents();
            if (!MayHitBoxAround(_Ray, center, halfExtents, _MaxDistance)) {
                continue;
            }
            const OrientedBox box{center, halfExtents, collider->GetTransform().GetRotation()};
            const std::optional<float> distance = IntersectRayOrientedBox(_Ray, box);
            if (!distance || *distance > _MaxDistance) {
                continue;
            }
            const bool nearer = !nearest || *distance < nearest->distance ||
                                (*distance == nearest->distance &&
                                 collider->GetCreationOrder() < nearest->collider->GetCreationOrder());
            if (nearer) {
                nearest = RaycastHit{collider, _Ray.At(*distance), *distance};
            }
        }
    }
    return nearest;
}

} // namespace engine
