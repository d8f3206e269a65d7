#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/ui/View.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

namespace game {

class PanelButtonUI;
class PanelUI;
class PanelUI_Combat;
class PanelUI_SkillTree;
class PanelUI_Upgrade;
template <class Owner>
struct PanelDeclaration;
class BuiltPanel;

/// The screen between fights: a bar of panel buttons at the bottom (unit upgrades, combat, skill tree,
/// and locked placeholders) and the selected button's panel above it. Every load of the game scene
/// starts on the combat panel.
class PreparationView : public View<PreparationView> {
public:
    enum class Panel : std::int32_t {
        UPGRADE = 0,
        COMBAT = 1,
        SKILL_TREE = 2,
    };
    using OnPanelChanged = engine::Event<Panel>;

    /// The text a placeholder button floats when pressed.
    static constexpr const char* c_ComingSoonText = "Coming\nsoon";

    using View::View;

    /// Raised after every panel change, also when the panel was already selected.
    OnPanelChanged onPanelChanged;

    /// The screen's parts in content/ui/PreparationView.json: the three panels with their own parts, the
    /// bar and its buttons, built from the button template in the bar's order.
    static const PanelDeclaration<PreparationView>& Declaration();

    /// Selects the panel: its button shows selected and the others not (locked ones keep their look),
    /// exactly its panel is shown, and onPanelChanged is raised.
    void ChangePanel(Panel _SelectedPanel);
    Panel GetCurrentPanel() const { return m_CurrentPanel; }

    // The buttons of the three panels.
    void OnUpgradeButton() { ChangePanel(Panel::UPGRADE); }
    void OnCombatButton() { ChangePanel(Panel::COMBAT); }
    void OnSkillTreeButton() { ChangePanel(Panel::SKILL_TREE); }

    void EnableUpgradeButton(bool _Enable);
    void LockUpgradeButton(const std::string& _LockedText);
    void UnlockUpgradeButton();
    void EnableUpgradeNotif(bool _Enable);
    void LockCombatButton(const std::string& _LockedText);
    void UnlockCombatButton();
    void EnableSkillTreeButton(bool _Enable);
    void LockSkillTreeButton(const std::string& _LockedText);
    void UnlockSkillTreeButton();
    void EnableSkillTreeNotif(bool _Enable);

    PanelButtonUI* GetUpgradeButton() const { return m_UpgradeButton.Get(); }
    PanelUI_Upgrade* GetUpgradePanel() const { return m_UpgradePanel.Get(); }
    PanelButtonUI* GetCombatButton() const { return m_CombatButton.Get(); }
    PanelUI_Combat* GetCombatPanel() const { return m_CombatPanel.Get(); }
    PanelButtonUI* GetSkillTreeButton() const { return m_SkillTreeButton.Get(); }
    PanelUI_SkillTree* GetSkillTreePanel() const { return m_SkillTreePanel.Get(); }
    const std::vector<engine::Ref<PanelButtonUI>>& GetFakeButtons() const { return m_FakeButtons; }

protected:
    /// Locks the placeholders and opens the combat panel.
    void Start() override;
    bool WantsFrameCalls() const override { return true; }

private:
    /// Creates the bar's buttons from the layout's list and hands each its panel.
    void BuildBar(const BuiltPanel& _Built);

    engine::Ref<PanelButtonUI> m_UpgradeButton;
    engine::Ref<PanelUI_Upgrade> m_UpgradePanel;
    engine::Ref<PanelButtonUI> m_CombatButton;
    engine::Ref<PanelUI_Combat> m_CombatPanel;
    engine::Ref<PanelButtonUI> m_SkillTreeButton;
    engine::Ref<PanelUI_SkillTree> m_SkillTreePanel;
    std::vector<engine::Ref<PanelButtonUI>> m_FakeButtons;
    Panel m_CurrentPanel = Panel::COMBAT;
    engine::Ref<engine::RectTransform> m_ButtonContainerTr;
    std::string m_PanelButtonPrefab;
};

} // namespace game
