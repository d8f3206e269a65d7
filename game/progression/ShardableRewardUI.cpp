/*
 * Fills a reward card from one shardable item: its icon, name, amount won and progress toward the
 * next level. SetParts must run first to hand over the widgets; Init then reads the saved shards
 * and goal once and skips a widget that is not there.
 */
#include "game/progression/ShardableRewardUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/ShardableData.h"

namespace game {

void ShardableRewardUI::SetParts(const Parts& _Parts) {
    m_Background = engine::Ref<engine::Image>(_Parts.background);
    m_Icon = engine::Ref<engine::Image>(_Parts.icon);
    m_NameText = engine::Ref<engine::TextLabel>(_Parts.nameText);
    m_AmountText = engine::Ref<engine::TextLabel>(_Parts.amountText);
    m_ShardFill = engine::Ref<engine::Image>(_Parts.shardFill);
    m_ShardText = engine::Ref<engine::TextLabel>(_Parts.shardText);
}

// Keeps the address of the item, not a copy. The card does not follow later changes of the save
// until Init runs again.
void ShardableRewardUI::Init(const ShardableData& _ShardableData, const glm::vec4& _BackColor, int _Amount) {
    m_ShardableData = &_ShardableData;
    const int count = _ShardableData.GetShardCount();
    const int goal = _ShardableData.GetShardGoal();
    if (engine::Image* background = m_Background.Get()) {
        background->SetColor(_BackColor);
    }
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(_ShardableData.m_Icon);
    }
    if (engine::TextLabel* name = m_NameText.Get()) {
        name->SetText(_ShardableData.m_DisplayName);
    }
    if (engine::TextLabel* amount = m_AmountText.Get()) {
        amount->SetText("x" + std::to_string(_Amount));
    }
    // The casts matter: 3 shards of 4 fill 0.75, where integer division would give 0.
    if (engine::Image* fill = m_ShardFill.Get()) {
        // Content keeps every goal at 1 or more; the fill amount itself is clamped to 0..1.
        fill->SetFillAmount(goal > 0 ? static_cast<float>(count) / static_cast<float>(goal) : 1.f);
    }
    // The text is not clamped: 7 shards for a goal of 5 show "7/5" beside a full bar.
    if (engine::TextLabel* shards = m_ShardText.Get()) {
        shards->SetText(std::to_string(count) + "/" + std::to_string(goal));
    }
}

} // namespace game
