/*
 * Builds a bar of buttons from the layout and uses it to switch between three panels. The
 * declaration's custom entry runs BuildBar, which creates the buttons and stores them by panel
 * name; Start then locks the unmatched ones and opens the combat panel. ChangePanel derives the
 * state of all three button and panel pairs from one value and raises onPanelChanged. The
 * remaining methods pass requests to a stored button and do nothing while its reference is empty,
 * so the bar has to be built before them.
 */
#include "game/ui/PreparationView.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PanelButtonUI_Selection.h"
#include "game/ui/PanelParts.h"
#include "game/ui/PanelUI_Combat.h"
#include "game/ui/PanelUI_SkillTree.h"
#include "game/ui/PanelUI_Upgrade.h"

namespace game {

namespace {

/// Selects a button that is not locked when its panel is the selected one, and shows exactly the
/// selected panel (a locked button's panel too).
void ShowSelection(PanelButtonUI* _Button, PanelUI* _Panel, bool _Selected) {
    // A locked button is neither selected nor deselected here, so this call leaves its look alone.
    if (_Button != nullptr && !_Button->IsLocked()) {
        _Button->Select(_Selected);
    }
    if (_Panel != nullptr) {
        // Deactivating the skill tree panel during a slide makes its OnDisable finish the slide at
        // once.
        _Panel->GetGameObject().SetActive(_Selected);
    }
}

void ShowButton(PanelButtonUI* _Button, bool _Enable) {
    if (_Button != nullptr) {
        _Button->GetGameObject().SetActive(_Enable);
    }
}

/// Joins the bar button's click to the view's handler.
template <auto Handler>
void JoinClick(PanelButtonUI& _Button, PreparationView& _View) {
    // The handler is a template argument, so the callback is bound with just the view's address. A
    // bar button that has no engine button gets no click handler.
    if (engine::Button* pressable = _Button.GetButton()) {
        pressable->onClick.Join(engine::Callback<>::Bind<Handler>(&_View));
    }
}

/// Calls the button's operation when the button still exists.
template <auto Operation, class... Args>
void Forward(const engine::Ref<PanelButtonUI>& _Button, const Args&... _Args) {
    // Operation is a pointer to a PanelButtonUI method, so this one helper serves SetLocked,
    // Unlock and EnableNotif.
    if (PanelButtonUI* button = _Button.Get()) {
        (button->*Operation)(_Args...);
    }
}

} // namespace

const PanelDeclaration<PreparationView>& PreparationView::Declaration() {
    using D = PanelDeclaration<PreparationView>;
    // The bar is a custom entry because the layout decides how many buttons there are. BuildBar
    // reads m_ButtonContainerTr and m_PanelButtonPrefab, so both must be filled before it runs.
    static const D declaration{
        "PreparationView",
        PanelRole::View,
        {D::SubPanel<PanelUI_Upgrade>("m_UpgradePanel", &PreparationView::m_UpgradePanel),
         D::SubPanel<PanelUI_Combat>("m_CombatPanel", &PreparationView::m_CombatPanel),
         D::SubPanel<PanelUI_SkillTree>("m_SkillTreePanel", &PreparationView::m_SkillTreePanel),
         D::Element("m_ButtonContainerTr", &PreparationView::m_ButtonContainerTr),
         D::Template("m_PanelButtonPrefab", "PanelButtonUI", &PreparationView::m_PanelButtonPrefab),
         D::Custom("m_BarButtons", FieldKind::BarButtons,
                   [](PreparationView& _View, const BuiltPanel& _Built) { _View.BuildBar(_Built); })}};
    return declaration;
}

void PreparationView::BuildBar(const BuiltPanel& _Built) {
    engine::RectTransform* bar = m_ButtonContainerTr.Get();
    if (bar == nullptr) {
        return;
    }
    const engine::TemplateRegistry& templates = engine::CurrentContext().templates;
    const std::vector<UiBarButtonDesc>& buttons = _Built.Layout().barButtons;
    for (const UiBarButtonDesc& desc : buttons) {
        auto* button =
            templates.Instantiate<PanelButtonUI>(GetScene(), m_PanelButtonPrefab, &bar->GetTransform());
        if (button == nullptr) {
            // Skips this button only; the rest of the bar is still built.
            continue;
        }
        button->GetGameObject().SetName(desc.panel + "Button");
        button->SetIconAndLabel(desc.icon, desc.label);
        if (PanelButtonUI_Selection* selection = button->GetSelection()) {
            // The size is that of the layout's list, not of the buttons created so far, so each
            // button gets the same count from the first one on.
            selection->SetBar(bar, static_cast<int>(buttons.size()));
        }
        // The names must match exactly, including case. If two descriptions name the same panel,
        // both buttons get the click handler but the reference keeps the later one.
        if (desc.panel == "UPGRADE") {
            m_UpgradeButton = button;
            JoinClick<&PreparationView::OnUpgradeButton>(*button, *this);
        } else if (desc.panel == "COMBAT") {
            m_CombatButton = button;
            JoinClick<&PreparationView::OnCombatButton>(*button, *this);
        } else if (desc.panel == "SKILL_TREE") {
            m_SkillTreeButton = button;
            JoinClick<&PreparationView::OnSkillTreeButton>(*button, *this);
        } else {
            // Other panel names get no click handler; Start locks these buttons.
            m_FakeButtons.emplace_back(button);
        }
    }
}

void PreparationView::Start() {
    for (const engine::Ref<PanelButtonUI>& fake : m_FakeButtons) {
        if (PanelButtonUI* button = fake.Get()) {
            button->SetLocked(c_ComingSoonText);
        }
    }
    // Also hides the other two panels, so exactly one is active from here on whatever their state
    // was before. Listeners that have already joined onPanelChanged are told of this first
    // selection.
    ChangePanel(Panel::COMBAT);
}

// Does not check for a change: choosing the panel that is already open repeats the selection and
// raises the event again. The event comes last, so listeners find m_CurrentPanel and the three
// panels already updated.
void PreparationView::ChangePanel(Panel _SelectedPanel) {
    m_CurrentPanel = _SelectedPanel;
    ShowSelection(m_UpgradeButton.Get(), m_UpgradePanel.Get(), _SelectedPanel == Panel::UPGRADE);
    ShowSelection(m_CombatButton.Get(), m_CombatPanel.Get(), _SelectedPanel == Panel::COMBAT);
    ShowSelection(m_SkillTreeButton.Get(), m_SkillTreePanel.Get(), _SelectedPanel == Panel::SKILL_TREE);
    onPanelChanged.Raise(_SelectedPanel);
}

// Hides or shows the button alone; the upgrade panel and the current selection stay as they are.
void PreparationView::EnableUpgradeButton(bool _Enable) {
    ShowButton(m_UpgradeButton.Get(), _Enable);
}
void PreparationView::LockUpgradeButton(const std::string& _Text) {
    Forward<&PanelButtonUI::SetLocked>(m_UpgradeButton, _Text);
}
// Does not call Select: a button that ChangePanel passed over while it was locked is next
// considered at the following ChangePanel.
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
// The flag goes straight to the button and is not stored in the view, so a call made before
// BuildBar has no effect later.
void PreparationView::EnableSkillTreeNotif(bool _Enable) {
    Forward<&PanelButtonUI::EnableNotif>(m_SkillTreeButton, _Enable);
}

} // namespace game
