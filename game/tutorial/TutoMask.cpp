#include "game/tutorial/TutoMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TutoMask::SetParts(std::vector<engine::Image*> _Images, engine::Button* _Button) {
    m_Images.clear();
    for (engine::Image* image : _Images) {
        if (image != nullptr) {
            m_Images.emplace_back(image);
        }
    }
    m_Button = _Button;
}

void TutoMask::SetTarget(engine::RectTransform* _Target) { m_Target = _Target; }

void TutoMask::EnableButton(bool _Enable, std::optional<MaskCallback> _Callback, int _CallbackParam) {
    for (const engine::Ref<engine::Image>& image : m_Images) {
        if (image) {
            image->SetRaycastTarget(_Enable);
        }
    }
    if (engine::Button* button = m_Button.Get()) {
        button->SetInteractable(_Enable);
    }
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
        GetTransform().SetPosition(glm::vec3(target->GetWorldRect().Center(), 0.f));
    }
}

} // namespace game
