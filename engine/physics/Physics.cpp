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
    std::optional<RaycastHit> nearest;
    for (BoxCollider* collider : scene->FindObjectsOfType<BoxCollider>()) {
        const int layer = collider->GetGameObject().GetLayer();
        if (!collider->IsEnabled() || (_LayerMask & (1u << layer)) == 0) {
            continue;
        }
        const std::optional<float> distance = IntersectRayOrientedBox(_Ray, collider->WorldBox());
        if (distance && *distance <= _MaxDistance && (!nearest || *distance < nearest->distance)) {
            nearest = RaycastHit{collider, _Ray.At(*distance), *distance};
        }
    }
    return nearest;
}

} // namespace engine
