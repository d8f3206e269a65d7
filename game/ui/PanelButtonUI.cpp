#include "game/ui/PanelButtonUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/PanelButtonUI_Selection.h"
#include "game/ui/UIFeedbacksView.h"

namespace game {

void PanelButtonUI::SetParts(const Parts& _Parts) {
    m_Button = engine::Ref<engine::Button>(_Parts.button);
    m_ButtonImage = engine::Ref<engine::Image>(_Parts.buttonImage);
    m_Icon = engine::Ref<engine::Image>(_Parts.icon);
    m_LockedContainer = engine::Ref<engine::GameObject>(_Parts.lockedContainer);
    m_NotifContainer = engine::Ref<engine::GameObject>(_Parts.notifContainer);
    m_ButtonSelectedSprite = _Parts.buttonSelectedSprite;
    m_ButtonUnselectedSprite = _Parts.buttonUnselectedSprite;
    m_ButtonLockedSprite = _Parts.buttonLockedSprite;
    m_Selection = engine::Ref<PanelButtonUI_Selection>(_Parts.selection);
    m_Label = engine::Ref<engine::TextLabel>(_Parts.label);
}

void PanelButtonUI::SetIconAndLabel(const std::string& _IconSprite, const std::string& _Label) {
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(_IconSprite);
    }
    if (engine::TextLabel* label = m_Label.Get()) {
        label->SetText(_Label);
    }
}

void PanelButtonUI::ShowLook(const std::string& _Sprite, bool _Locked) {
    if (engine::Button* button = m_Button.Get()) {
        button->SetInteractable(!_Locked);
    }
    if (engine::Image* background = m_ButtonImage.Get()) {
        background->SetSprite(_Sprite);
    }
    if (engine::Image* icon = m_Icon.Get()) {
        icon->GetGameObject().SetActive(!_Locked);
    }
    if (engine::GameObject* lock = m_LockedContainer.Get()) {
        lock->SetActive(_Locked);
    }
}

void PanelButtonUI::SetLocked(const std::string& _LockedText) {
    m_IsLocked = true;
    ShowLook(m_ButtonLockedSprite, true);
    m_LockedText = _LockedText;
}

void PanelButtonUI::Unlock() {
    m_IsLocked = false;
    ShowLook(m_ButtonUnselectedSprite, false);
}

void PanelButtonUI::Select(bool _Select) {
    if (_Select == m_IsSelected) {
        return;
    }
    m_IsSelected = _Select;
    ShowLook(_Select ? m_ButtonSelectedSprite : m_ButtonUnselectedSprite, false);
    if (PanelButtonUI_Selection* selection = m_Selection.Get()) {
        selection->Select(_Select);
    }
}

void PanelButtonUI::EnableNotif(bool _Enable) {
    if (engine::GameObject* notif = m_NotifContainer.Get()) {
        notif->SetActive(_Enable);
    }
}

bool PanelButtonUI::IsNotifShown() const {
    const engine::GameObject* notif = m_NotifContainer.Get();
    return notif != nullptr && notif->IsActiveSelf();
}

glm::vec3 PanelButtonUI::GetButtonPos() const {
    const engine::Image* background = m_ButtonImage.Get();
    const auto* rect = background != nullptr
                           ? background->GetGameObject().GetComponent<engine::RectTransform>()
                           : GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return GetTransform().GetPosition();
    }
    return glm::vec3(rect->GetWorldRect().Center(), GetTransform().GetPosition().z);
}

void PanelButtonUI::OnLockedButton() {
    if (UIFeedbacksView* feedbacks = UIFeedbacksView::Instance()) {
        feedbacks->PlayTextFeedback(m_LockedText, glm::vec4(1.f), GetButtonPos(),
                                    glm::vec3(0.f, c_LockedTextRise, 0.f));
    }
}

} // namespace game
