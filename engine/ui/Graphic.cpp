#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRect() const {
    return GetGameObject().GetComponent<RectTransform>();
}

float Graphic::GetDrawAlpha() const {
    return m_Color.w * CanvasGroup::EffectiveAlpha(GetGameObject());
}

bool Graphic::CatchesRayAt(const glm::vec2& _ScreenPoint) const {
    const RectTransform* rect = GetRect();
    return rect != nullptr && m_RaycastTarget && IsActiveAndEnabled() &&
           CanvasGroup::AllowsRaycasts(GetGameObject()) && rect->GetWorldRect().Contains(_ScreenPoint);
}

} // namespace engine
