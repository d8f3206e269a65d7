/*
 * Draws one ally unit kind's entry and passes a press on it to AllyUnitManager. Init stores a
 * pointer to the kind and sets what stays fixed, the background colour and the name, then Refresh
 * reads everything that changes with progress. The kind is not copied, so it must outlive the
 * entry, and Refresh has to be called again after its level or shards change. ShowShards is a free
 * function because the bar is drawn from a kind and the widgets it is given, without an entry.
 */
#include "game/ui/AllyUnitUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"
#include "game/ui/PanelParts.h"

#include <string>

namespace game {

// Either widget may be null and is then skipped. With 5 shards of 20 the fill is 0.25 and the text
// "5/20"; with 25 of 20 the ratio is handed over unclamped as 1.25 and the text reads "25/20".
void ShowShards(const AllyUnitData& _AllyUnitData, engine::Image* _Fill, engine::TextLabel* _Text,
                const glm::vec4& _FillColor, const glm::vec4& _CompleteColor) {
    const int count = _AllyUnitData.GetShardCount();
    const int goal = _AllyUnitData.GetShardGoal();
    if (_Fill != nullptr) {
        // A goal of 0 (refused by the content check) shows a full bar rather than dividing by zero.
        _Fill->SetFillAmount(goal > 0 ? static_cast<float>(count) / static_cast<float>(goal) : 1.f);
        // Reaching the goal exactly already counts as complete. A goal of 0 also lands on the
        // complete colour, which matches the full bar above.
        _Fill->SetColor(count < goal ? _FillColor : _CompleteColor);
    }
    if (_Text != nullptr) {
        _Text->SetText(std::to_string(count) + "/" + std::to_string(goal));
    }
}

const PanelDeclaration<AllyUnitUI>& AllyUnitUI::Declaration() {
    using D = PanelDeclaration<AllyUnitUI>;
    using Self = AllyUnitUI;
    static const D declaration{
        "AllyUnitUI",
        PanelRole::Part,
        {D::Element("m_LevelText", &Self::m_LevelText), D::Element("m_Icon", &Self::m_Icon),
         D::Element("m_Background", &Self::m_Background),
         D::Element("m_UnlockedContainer", &Self::m_UnlockedContainer),
         D::Element("m_LockedContainer", &Self::m_LockedContainer), D::Element("m_Notif", &Self::m_Notif),
         D::Element("m_ShardFill", &Self::m_ShardFill), D::Element("m_ShardText", &Self::m_ShardText),
         D::Color("m_ShardFillColor", &Self::m_ShardFillColor),
         D::Color("m_ShardCompleteColor", &Self::m_ShardCompleteColor),
         D::Element("m_NameText", &Self::m_NameText),
         D::Button<&Self::OnButtonTap>("m_Button", &Self::m_Button)}};
    return declaration;
}

void AllyUnitUI::Init(AllyUnitData& _AllyUnitData) {
    m_AllyUnitData = &_AllyUnitData;
    if (engine::Image* background = m_Background.Get()) {
        background->SetColor(_AllyUnitData.m_BgColor);
    }
    if (engine::TextLabel* name = m_NameText.Get()) {
        name->SetText(_AllyUnitData.m_DisplayName);
    }
    Refresh();
}

void AllyUnitUI::Refresh() {
    // A refresh before Init has no kind to read and changes nothing.
    if (m_AllyUnitData == nullptr) {
        return;
    }
    const AllyUnitData& kind = *m_AllyUnitData;
    const bool unlocked = kind.IsUnlocked();
    // The two containers are switched as opposites, so one kind's state shows at most one of them.
    if (engine::GameObject* container = m_UnlockedContainer.Get()) {
        container->SetActive(unlocked);
    }
    if (engine::GameObject* container = m_LockedContainer.Get()) {
        container->SetActive(!unlocked);
    }
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(unlocked ? kind.m_Icon : kind.m_GreyIcon);
    }
    // Fetched ahead of the locked branch because both outcomes set the badge.
    engine::GameObject* notif = m_Notif.Get();
    if (!unlocked) {
        // The level and the bar keep what they showed; a locked kind has no badge.
        if (notif != nullptr) {
            notif->SetActive(false);
        }
        return;
    }
    if (engine::TextLabel* level = m_LevelText.Get()) {
        // Levels are stored from zero and shown from one: a stored level of 0 reads "LVL 1".
        level->SetText("LVL " + std::to_string(kind.GetLevel() + 1));
    }
    ShowShards(kind, m_ShardFill.Get(), m_ShardText.Get(), m_ShardFillColor, m_ShardCompleteColor);
    if (notif != nullptr) {
        notif->SetActive(kind.IsUpgradable());
    }
}

// A press does nothing while there is no manager or before Init has given the entry a kind.
void AllyUnitUI::OnButtonTap() {
    AllyUnitManager* manager = AllyUnitManager::Instance();
    if (manager != nullptr && m_AllyUnitData != nullptr) {
        manager->OnAllyUnitButton(*m_AllyUnitData);
    }
}

// Reads the badge's own active flag, so the answer does not say whether the objects above it are
// active.
bool AllyUnitUI::IsNotifShown() const {
    const engine::GameObject* notif = m_Notif.Get();
    return notif != nullptr && notif->IsActiveSelf();
}

} // namespace game
