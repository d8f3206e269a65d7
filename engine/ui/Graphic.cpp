#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRect() const {
    return RectOf(GetGameObject());
}

float Graphic::GetDrawAlpha() const {
    return m_Color.w * CanvasGroup::EffectiveAlpha(GetGameObject());
}

bool Graphic::CatchesRayAt(const glm::vec2& _ScreenPoint) const {
    if (!m_RaycastTarget || !IsActiveAndEnabled()) {
        return false;
    }
    // The groups above are asked last: most graphics lie away from the point.
    const RectTransform* rect = GetRect();
    return rect != nullptr && rect->GetWorldRect().Contains(_ScreenPoint) &&
           CanvasGroup::AllowsRaycasts(GetGameObject());
}

} // namespace engine
