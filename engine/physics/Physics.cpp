#include "engine/physics/Physics.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/geometry/RayBox.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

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
            const std::optional<float> distance = IntersectRayOrientedBox(_Ray, collider->WorldBox());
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
