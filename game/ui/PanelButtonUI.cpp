/*
 * Drives one bar button through three looks: selected, unselected and locked. The declaration
 * binds the parts and values from the layout, and its last step adds the selection component and
 * hands it those values. From then on each change of state passes through ShowLook, which sets the
 * background, icon, lock overlay and interactability together, while the change of size is left to
 * the selection component. The selected and locked flags are stored separately, and setting one
 * does not update the other.
 */
#include "game/ui/PanelButtonUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include "game/ui/PanelButtonUI_Selection.h"
#include "game/ui/PanelParts.h"
#include "game/ui/UIFeedbacksView.h"
#include <limits>

namespace game {

const PanelDeclaration<PanelButtonUI>& PanelButtonUI::Declaration() {
    using D = PanelDeclaration<PanelButtonUI>;
    using Self = PanelButtonUI;
    // Still a bound, not infinity: a field that uses it is declared with an upper limit of 1e6.
    constexpr float c_NoMax = c_LayoutNumberLimit;
    // The smallest pixels-per-unit multiplier an image keeps.
    constexpr float c_MinPixelMult = 0.01f;
    // Parts are applied in list order, so the step that calls SetUpSelection has to stay last. It
    // copies m_SelectionSettings and reads the image, icon and lock references, and a row placed
    // after it would fill its member too late to reach the selection component.
    static const D declaration{
        "PanelButtonUI",
        PanelRole::Part,
        {D::Element("m_Button", &Self::m_Button), D::Element("m_ButtonImage", &Self::m_ButtonImage),
         D::Element("m_Icon", &Self::m_Icon), D::Element("m_Label", &Self::m_Label),
         D::Button<&Self::OnLockedButton>("m_LockedContainer", &Self::m_LockedButton),
         D::Element("m_NotifContainer", &Self::m_NotifContainer),
         D::String("m_ButtonSelectedSprite", &Self::m_ButtonSelectedSprite),
         D::String("m_ButtonUnselectedSprite", &Self::m_ButtonUnselectedSprite),
         D::String("m_ButtonLockedSprite", &Self::m_ButtonLockedSprite),
         D::Number(
             "m_ButtonSpacing",
             [](Self& _Self) -> float& { return _Self.m_SelectionSettings.m_ButtonSpacing; }, 0.f, c_NoMax),
         D::Vector("m_SelectionIconScale",
                   [](Self& _Self) -> glm::vec2& { return _Self.m_SelectionSettings.m_SelectionIconScale; }),
         D::Vector("m_SelectionIconY",
                   [](Self& _Self) -> glm::vec2& { return _Self.m_SelectionSettings.m_SelectionIconY; }),
         D::Number(
             "m_SelectionWidthPercent",
             [](Self& _Self) -> float& { return _Self.m_SelectionSettings.m_SelectionWidthPercent; }, 0.f,
             1.f),
         D::Vector("m_SelectionHeight",
                   [](Self& _Self) -> glm::vec2& { return _Self.m_SelectionSettings.m_SelectionHeight; }),
         D::Number(
             "m_SelectionDuration",
             [](Self& _Self) -> float& { return _Self.m_SelectionSettings.m_SelectionDuration; }, 0.f,
             c_NoMax),
         D::CurveField(
             "m_SelectionCurve",
             [](Self& _Self) -> engine::Curve& { return _Self.m_SelectionSettings.m_SelectionCurve; }),
         D::Number(
             "m_UnselectedPixelMult",
             [](Self& _Self) -> float& { return _Self.m_SelectionSettings.m_UnselectedPixelMult; },
             c_MinPixelMult, c_NoMax),
         D::Number(
             "m_SelectedPixelMult",
             [](Self& _Self) -> float& { return _Self.m_SelectionSettings.m_SelectedPixelMult; },
             c_MinPixelMult, c_NoMax),
         D::Step([](Self& _Self, const BuiltPanel&) { _Self.SetUpSelection(); })}};
    return declaration;
}

void PanelButtonUI::SetUpSelection() {
    // The layout field is bound as a Button so that its click can be joined. The object that
    // carries this button is also what ShowLook switches on and off, so it is taken from the
    // button here, and stays null if there is none.
    m_LockedContainer =
        engine::Ref<engine::GameObject>(m_LockedButton ? &m_LockedButton->GetGameObject() : nullptr);
    auto& selection = GetGameObject().AddComponent<PanelButtonUI_Selection>();
    engine::Image* icon = m_Icon.Get();
    // SetUp keeps its own copy of the settings, so a later change to m_SelectionSettings does not
    // reach the animation.
    selection.SetUp(m_ButtonImage.Get(),
                    icon != nullptr ? &engine::EnsureRectTransform(icon->GetGameObject()) : nullptr,
                    m_SelectionSettings);
    m_Selection = engine::Ref<PanelButtonUI_Selection>(&selection);
    // The badge starts hidden, whatever active state the layout gave it.
    EnableNotif(false);
}

void PanelButtonUI::SetIconAndLabel(const std::string& _IconSprite, const std::string& _Label) {
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(_IconSprite);
    }
    if (engine::TextLabel* label = m_Label.Get()) {
        label->SetText(_Label);
    }
}

// The main button and the lock overlay swap roles: when locked, the main button stops being
// interactable and the overlay, with its own button, becomes active to take the press. The icon is
// active only in the unlocked looks. Each part is optional and is skipped when absent.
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
    // Without this return, a repeated call would restart the animation from its beginning on a
    // button that already sits in its final state.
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

// A button without a badge counts as not showing one.
bool PanelButtonUI::IsNotifShown() const {
    const engine::GameObject* notif = m_NotifContainer.Get();
    return notif != nullptr && notif->IsActiveSelf();
}

// Takes x and y from the centre of the background's rectangle, or of this object's own rectangle
// when there is no background. The depth comes from this object's transform in both cases. Without
// a rectangle, the transform's position is returned as it is.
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

// Joined by the declaration to the click of the lock overlay's button. It shows the text last
// given to SetLocked in opaque white, with an offset of 150 units straight up from the button's
// centre. With no feedback view present, the press has no effect.
void PanelButtonUI::OnLockedButton() {
    if (UIFeedbacksView* feedbacks = UIFeedbacksView::Instance()) {
        feedbacks->PlayTextFeedback(m_LockedText, glm::vec4(1.f), GetButtonPos(),
                                    glm::vec3(0.f, c_LockedTextRise, 0.f));
    }
}

} // namespace game
