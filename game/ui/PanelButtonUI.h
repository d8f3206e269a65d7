#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/PanelButtonUI_Selection.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
} // namespace engine

namespace game {

template <class Owner>
struct PanelDeclaration;

/// One button of the preparation screen's bar. It shows whether its panel is selected, can be locked
/// (a placeholder that only floats a text such as "Coming\nsoon" when pressed) and carries a
/// notification badge.
class PanelButtonUI : public engine::Component {
public:
    using engine::Component::Component;

    /// The button's parts and its selection animation's values, in content/ui/PanelButtonUI.json.
    static const PanelDeclaration<PanelButtonUI>& Declaration();
    /// What the bar says the button shows: its icon's sprite and its name.
    void SetIconAndLabel(const std::string& _IconSprite, const std::string& _Label);

    /// Locks the button: it stops reacting, shows the locked look and floats _LockedText when pressed.
    void SetLocked(const std::string& _LockedText);
    /// Unlocks it with the unselected look; the selection flag is left as it was.
    void Unlock();
    /// Selects or deselects it, with the animation; nothing when it already is in that state.
    void Select(bool _Select);
    bool IsLocked() const { return m_IsLocked; }
    bool IsSelected() const { return m_IsSelected; }
    void EnableNotif(bool _Enable);
    bool IsNotifShown() const;
    /// The world position of the centre of the button's rectangle.
    glm::vec3 GetButtonPos() const;
    /// The press on a locked button: its locked text floats up from the button.
    void OnLockedButton();

    engine::Button* GetButton() const { return m_Button.Get(); }
    engine::Image* GetButtonImage() const { return m_ButtonImage.Get(); }
    engine::Image* GetIcon() const { return m_Icon.Get(); }
    engine::GameObject* GetLockedContainer() const { return m_LockedContainer.Get(); }
    PanelButtonUI_Selection* GetSelection() const { return m_Selection.Get(); }
    const std::string& GetLockedText() const { return m_LockedText; }

    /// How far above the button the locked text floats, in interface units.
    static constexpr float c_LockedTextRise = 150.f;

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    /// The build's last step: the lock overlay and the selection animation with the button's values.
    void SetUpSelection();
    /// Shows the look: the background, the icon and the lock overlay.
    void ShowLook(const std::string& _Sprite, bool _Locked);

    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Image> m_ButtonImage;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::GameObject> m_LockedContainer;
    std::string m_ButtonSelectedSprite;
    std::string m_ButtonUnselectedSprite;
    std::string m_ButtonLockedSprite;
    engine::Ref<engine::GameObject> m_NotifContainer;
    engine::Ref<PanelButtonUI_Selection> m_Selection;
    engine::Ref<engine::TextLabel> m_Label;
    /// The lock overlay's own button, which takes the presses of a locked button.
    engine::Ref<engine::Button> m_LockedButton;
    PanelButtonUI_Selection::Settings m_SelectionSettings;
    bool m_IsSelected = false;
    bool m_IsLocked = false;
    std::string m_LockedText;
};

} // namespace game
