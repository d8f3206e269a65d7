#include "game/ui/PreparationView.h"

#include "engine/core/GameObject.h"
#include "game/progression/PanelUI_Upgrade.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PanelUI_Combat.h"
#include "game/ui/PanelUI_SkillTree.h"

namespace game {

namespace {

/// Selects a button that is not locked when its panel is the selected one, and shows exactly the
/// selected panel (a locked button's panel too).
void ShowSelection(PanelButtonUI* _Button, PanelUI* _Panel, bool _Selected) {
    if (_Button != nullptr && !_Button->IsLocked()) {
        _Button->Select(_Selected);
    }
    if (_Panel != nullptr) {
        _Panel->GetGameObject().SetActive(_Selected);
    }
}

void ShowButton(PanelButtonUI* _Button, bool _Enable) {
    if (_Button != nullptr) {
        _Button->GetGameObject().SetActive(_Enable);
    }
}

/// Calls the button's operation when the button still exists.
template <auto Operation, class... Args>
void Forward(const engine::Ref<PanelButtonUI>& _Button, const Args&... _Args) {
    if (PanelButtonUI* button = _Button.Get()) {
        (button->*Operation)(_Args...);
    }
}

} // namespace

void PreparationView::SetParts(const Parts& _Parts) {
    m_UpgradeButton = engine::Ref<PanelButtonUI>(_Parts.upgradeButton);
    m_UpgradePanel = engine::Ref<PanelUI_Upgrade>(_Parts.upgradePanel);
    m_CombatButton = engine::Ref<PanelButtonUI>(_Parts.combatButton);
    m_CombatPanel = engine::Ref<PanelUI_Combat>(_Parts.combatPanel);
    m_SkillTreeButton = engine::Ref<PanelButtonUI>(_Parts.skillTreeButton);
    m_SkillTreePanel = engine::Ref<PanelUI_SkillTree>(_Parts.skillTreePanel);
    m_FakeButtons.clear();
    for (PanelButtonUI* fake : _Parts.fakeButtons) {
        m_FakeButtons.emplace_back(fake);
    }
}

void PreparationView::Start() {
    for (const engine::Ref<PanelButtonUI>& fake : m_FakeButtons) {
        if (PanelButtonUI* button = fake.Get()) {
            button->SetLocked(c_ComingSoonText);
        }
    }
    ChangePanel(Panel::COMBAT);
}

void PreparationView::ChangePanel(Panel _SelectedPanel) {
    m_CurrentPanel = _SelectedPanel;
    ShowSelection(m_UpgradeButton.Get(), m_UpgradePanel.Get(), _SelectedPanel == Panel::UPGRADE);
    ShowSelection(m_CombatButton.Get(), m_CombatPanel.Get(), _SelectedPanel == Panel::COMBAT);
    ShowSelection(m_SkillTreeButton.Get(), m_SkillTreePanel.Get(), _SelectedPanel == Panel::SKILL_TREE);
    onPanelChanged.Raise(_SelectedPanel);
}

void PreparationView::EnableUpgradeButton(bool _Enable) {
    ShowButton(m_UpgradeButton.Get(), _Enable);
}
void PreparationView::LockUpgradeButton(const std::string& _Text) {
    Forward<&PanelButtonUI::SetLocked>(m_UpgradeButton, _Text);
}
void PreparationView::UnlockUpgradeButton() {
    Forward<&PanelButtonUI::Unlock>(m_UpgradeButton);
}
void PreparationView::EnableUpgradeNotif(bool _Enable) {
    Forward<&PanelButtonUI::EnableNotif>(m_UpgradeButton, _Enable);
}
void PreparationView::LockCombatButton(const std::string& _Text) {
    Forward<&PanelButtonUI::SetLocked>(m_CombatButton, _Text);
}
void PreparationView::UnlockCombatButton() {
    Forward<&PanelButtonUI::Unlock>(m_CombatButton);
}
void PreparationView::EnableSkillTreeButton(bool _Enable) {
    ShowButton(m_SkillTreeButton.Get(), _Enable);
}
void PreparationView::LockSkillTreeButton(const std::string& _Text) {
    Forward<&PanelButtonUI::SetLocked>(m_SkillTreeButton, _Text);
}
void PreparationView::UnlockSkillTreeButton() {
    Forward<&PanelButtonUI::Unlock>(m_SkillTreeButton);
}
void PreparationView::EnableSkillTreeNotif(bool _Enable) {
    Forward<&PanelButtonUI::EnableNotif>(m_SkillTreeButton, _Enable);
}

} // namespace game
