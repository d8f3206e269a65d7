/*
 * Works out what the canvas groups on an object and its ancestors mean for that object. The three
 * static queries share one walk up the parents, which ignores disabled groups and ends at the
 * first group that fails the test.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {

/// True when every enabled group on the object and above it passes the test.
template <class Test>
bool EveryGroup(const GameObject& _Object, Test&& _Test) {
    for (const Transform* current = &_Object.GetTransform(); current != nullptr;
         current = current->GetParent()) {
        for (const CanvasGroup* group : current->GetGameObject().GetComponents<CanvasGroup>()) {
            if (group->IsEnabled() && !_Test(*group)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

void CanvasGroup::SetAlpha(float _Alpha) {
    m_Alpha = std::clamp(_Alpha, 0.f, 1.f);
}

float CanvasGroup::EffectiveAlpha(const GameObject& _Object) {
    float alpha = 1.f;
    // The test returns true for each group so that the walk reaches the root and multiplies in
    // every alpha: 0.5 below 0.5 gives 0.25, and no group leaves 1.
    EveryGroup(_Object, [&alpha](const CanvasGroup& _Group) {
        alpha *= _Group.GetAlpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& _Object) {
    return EveryGroup(_Object, [](const CanvasGroup& _Group) { return _Group.IsInteractable(); });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& _Object) {
    return EveryGroup(_Object, [](const CanvasGroup& _Group) { return _Group.BlocksRaycasts(); });
}

} // namespace engine
