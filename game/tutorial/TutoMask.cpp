/*
 * Holds the mask over a target rectangle and forwards taps on its button. SetTarget picks the
 * rectangle LateUpdate follows, and EnableButton arms or disarms the tap together with the
 * callback OnButtonTap runs.
 */
#include "game/tutorial/TutoMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<TutoMask>& TutoMask::Declaration() {
    using D = PanelDeclaration<TutoMask>;
    static const D declaration{"TutoMask",
                               PanelRole::Part,
                               {D::Element("m_Image", &TutoMask::m_Image),
                                D::Button<&TutoMask::OnButtonTap>("m_Button", &TutoMask::m_Button)}};
    return declaration;
}

void TutoMask::SetTarget(engine::RectTransform* _Target) {
    m_Target = _Target;
}

void TutoMask::EnableButton(bool _Enable, std::optional<MaskCallback> _Callback, int _CallbackParam) {
    if (engine::Image* image = m_Image.Get()) {
        image->SetRaycastTarget(_Enable);
    }
    if (engine::Button* button = m_Button.Get()) {
        button->SetInteractable(_Enable);
    }
    // Replaced on every call, so passing no callback drops the earlier one and a tap then does
    // nothing.
    m_Callback = std::move(_Callback);
    m_CallbackParam = _CallbackParam;
}

void TutoMask::OnButtonTap() {
    if (m_Callback) {
        (*m_Callback)(m_CallbackParam);
    }
}

void TutoMask::LateUpdate() {
    if (const engine::RectTransform* target = m_Target.Get()) {
        // Only the position follows the target's centre; the mask's size is left as it is.
        GetTransform().SetPosition(glm::vec3(target->GetWorldRect().Center(), 0.f));
    }
}

} // namespace game
