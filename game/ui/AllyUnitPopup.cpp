/*
 * Shows one unit kind in detail. Init stores the kind, fills in what stays fixed and builds a row
 * for each displayed stat; Refresh then redraws what can change, such as level, stat values,
 * shards and buttons. Equip and upgrade taps are handed to the AllyUnitManager with the stored
 * kind, and nothing is redrawn in those handlers, so a change shows at the next Refresh. Before
 * Init there is no kind, and both Refresh and these taps do nothing.
 */
#include "game/ui/AllyUnitPopup.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"
#include "game/ui/AllyUnitUI.h"
#include "game/ui/PanelParts.h"
#include "game/ui/ShardableStatUI.h"

#include <string>

namespace game {

namespace {

void SetText(const engine::Ref<engine::TextLabel>& _Label, const std::string& _Text) {
    if (engine::TextLabel* label = _Label.Get()) {
        label->SetText(_Text);
    }
}

} // namespace

const PanelDeclaration<AllyUnitPopup>& AllyUnitPopup::Declaration() {
    using D = PanelDeclaration<AllyUnitPopup>;
    using Self = AllyUnitPopup;
    static const D declaration{
        "AllyUnitPopup",
        PanelRole::View,
        {D::Element("m_NameText", &Self::m_NameText), D::Element("m_DescText", &Self::m_DescText),
         D::Element("m_Icon", &Self::m_Icon), D::Element("m_LevelText", &Self::m_LevelText),
         D::Element("m_Background", &Self::m_Background),
         D::Template("m_StatUIPrefab", "ShardableStatUI", &Self::m_StatUIPrefab),
         D::Element("m_StatContainer", &Self::m_StatContainer),
         D::Element("m_ShardContainer", &Self::m_ShardContainer),
         D::Element("m_ShardFill", &Self::m_ShardFill), D::Element("m_ShardText", &Self::m_ShardText),
         D::Color("m_ShardFillColor", &Self::m_ShardFillColor),
         D::Color("m_ShardCompleteColor", &Self::m_ShardCompleteColor),
         D::Button<&Self::OnEquipButton>("m_EquipButton", &Self::m_EquipButton),
         D::Button<&Self::OnUpgradeButton>("m_UpgradeButton", &Self::m_UpgradeButton),
         D::Element("m_UpgradeNotif", &Self::m_UpgradeNotif),
         D::Button<&Self::OnCloseButton>("m_CloseButton", &Self::m_CloseButton)}};
    return declaration;
}

// Can be called again to show another kind, as the old rows are removed first. Only the address is
// kept, so the data must live for as long as the popup may use it.
void AllyUnitPopup::Init(AllyUnitData& _AllyUnitData) {
    m_AllyUnitData = &_AllyUnitData;
    SetText(m_NameText, _AllyUnitData.m_DisplayName);
    SetText(m_DescText, _AllyUnitData.m_Desc);
    if (engine::Image* icon = m_Icon.Get()) {
        // The coloured icon, also for a locked kind: the popup shows what the kind will be.
        icon->SetSprite(_AllyUnitData.m_Icon);
    }
    if (engine::Image* background = m_Background.Get()) {
        background->SetColor(_AllyUnitData.m_BgColor);
    }

    for (const engine::Ref<ShardableStatUI>& row : m_StatUIs) {
        if (ShardableStatUI* shown = row.Get()) {
            GetScene().Destroy(shown->GetGameObject());
        }
    }
    m_StatUIs.clear();
    // Cleared together with the rows: both lists are read with the same index and must keep equal
    // lengths.
    m_StatIndices.clear();
    engine::RectTransform* container = m_StatContainer.Get();
    const engine::TemplateRegistry& templates = engine::CurrentContext().templates;
    for (std::size_t index = 0; index < _AllyUnitData.m_Stats.size(); ++index) {
        const AllyUnitStat& stat = _AllyUnitData.m_Stats[index];
        // Hidden stats get no row, so row numbers and stat numbers can differ. If stats 0 and 2
        // are displayed and 1 is not, m_StatIndices becomes {0, 2} and the second row reads stat
        // 2.
        if (!stat.m_IsDisplayed) {
            continue;
        }
        auto* row = templates.Instantiate<ShardableStatUI>(
            GetScene(), m_StatUIPrefab, container != nullptr ? &container->GetTransform() : &GetTransform());
        // A row that could not be built enters neither list, which keeps the later rows paired
        // with their stats.
        if (row == nullptr) {
            continue;
        }
        row->Init(stat.m_DisplayName, stat.m_Icon);
        m_StatUIs.emplace_back(row);
        m_StatIndices.push_back(static_cast<int>(index));
    }
    // The new rows have only a name and an icon so far; this gives them their values.
    Refresh();
}

void AllyUnitPopup::Refresh() {
    if (m_AllyUnitData == nullptr) {
        return;
    }
    const AllyUnitData& kind = *m_AllyUnitData;
    // Levels count from 0 in the data and from 1 on screen, so level 0 reads "1".
    SetText(m_LevelText, std::to_string(kind.GetLevel() + 1));
    // A row that has been destroyed is passed over while the index still advances, so the
    // remaining rows keep their own stats.
    for (std::size_t row = 0; row < m_StatUIs.size(); ++row) {
        if (ShardableStatUI* shown = m_StatUIs[row].Get()) {
            shown->Refresh(kind.GetDisplayStat(m_StatIndices[row]));
        }
    }
    const bool upgradable = kind.IsUpgradable();
    if (engine::Button* upgrade = m_UpgradeButton.Get()) {
        // The upgrade button stays visible even when the kind cannot level up; it only stops
        // reacting. The notification beside it is hidden in that case.
        upgrade->GetGameObject().SetActive(true);
        upgrade->SetInteractable(upgradable);
    }
    if (engine::GameObject* notif = m_UpgradeNotif.Get()) {
        notif->SetActive(upgradable);
    }
    if (engine::GameObject* shards = m_ShardContainer.Get()) {
        shards->SetActive(true);
    }
    ShowShards(kind, m_ShardFill.Get(), m_ShardText.Get(), m_ShardFillColor, m_ShardCompleteColor);
    const AllyUnitManager* manager = AllyUnitManager::Instance();
    // Without a manager the kind counts as not equipped, so the equip button depends on the unlock
    // alone.
    const bool equiped = manager != nullptr && manager->IsAllyUnitEquiped(kind);
    if (engine::Button* equip = m_EquipButton.Get()) {
        // The button is offered only where equipping would change something: a locked kind and one
        // already equipped both hide it.
        equip->GetGameObject().SetActive(kind.IsUnlocked() && !equiped);
    }
}

void AllyUnitPopup::OnEquipButton() {
    AllyUnitManager* manager = AllyUnitManager::Instance();
    if (manager != nullptr && m_AllyUnitData != nullptr) {
        manager->OnAllyUnitEquipButton(*m_AllyUnitData);
    }
}

// Whether the upgrade is possible is not tested here; Refresh keeps the button from reacting when
// it is not, and the manager receives whatever tap arrives.
void AllyUnitPopup::OnUpgradeButton() {
    AllyUnitManager* manager = AllyUnitManager::Instance();
    if (manager != nullptr && m_AllyUnitData != nullptr) {
        manager->OnAllyUnitUpgradeButton(*m_AllyUnitData);
    }
}

// The stored kind is not cleared here, so a Refresh after closing still has its data.
void AllyUnitPopup::OnCloseButton() {
    Hide();
}

bool AllyUnitPopup::IsUpgradeNotifShown() const {
    const engine::GameObject* notif = m_UpgradeNotif.Get();
    return notif != nullptr && notif->IsActiveSelf();
}

// Returns the text as last drawn, which is one above the kind's level at that Refresh, or an empty
// string without a label.
std::string AllyUnitPopup::GetLevelText() const {
    const engine::TextLabel* level = m_LevelText.Get();
    return level != nullptr ? level->GetText() : std::string();
}

} // namespace game
