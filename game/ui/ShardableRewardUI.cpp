/*
 * Fills a reward card in one pass from a kind's data, a background colour and the amount won.
 * Count and goal are read once at the start, so the fill and the text agree. The card does not
 * follow the data afterwards: a later change of shards shows only after another Init.
 */
#include "game/ui/ShardableRewardUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/ShardableData.h"

namespace game {

const PanelDeclaration<ShardableRewardUI>& ShardableRewardUI::Declaration() {
    using D = PanelDeclaration<ShardableRewardUI>;
    static const D declaration{"ShardableRewardUI",
                               PanelRole::Part,
                               {D::Element("m_Background", &ShardableRewardUI::m_Background),
                                D::Element("m_Icon", &ShardableRewardUI::m_Icon),
                                D::Element("m_NameText", &ShardableRewardUI::m_NameText),
                                D::Element("m_AmountText", &ShardableRewardUI::m_AmountText),
                                D::Element("m_ShardFill", &ShardableRewardUI::m_ShardFill),
                                D::Element("m_ShardText", &ShardableRewardUI::m_ShardText)}};
    return declaration;
}

void ShardableRewardUI::Init(const ShardableData& _ShardableData, const glm::vec4& _BackColor, int _Amount) {
    // Keeps a pointer, not a copy, so the data must outlive the card or at least the use of
    // GetShardableData.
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
    // The amount is only displayed; it is not added to the count, which already contains it.
    if (engine::TextLabel* amount = m_AmountText.Get()) {
        amount->SetText("x" + std::to_string(_Amount));
    }
    // The casts matter: 12 of 15 gives 0.8, while integer division would give 0.
    if (engine::Image* fill = m_ShardFill.Get()) {
        // Content keeps every goal at 1 or more; the fill amount itself is clamped to 0..1.
        fill->SetFillAmount(goal > 0 ? static_cast<float>(count) / static_cast<float>(goal) : 1.f);
    }
    // The text has no upper limit, so 18 of 15 reads "18/15" beside a full bar.
    if (engine::TextLabel* shards = m_ShardText.Get()) {
        shards->SetText(std::to_string(count) + "/" + std::to_string(goal));
    }
}

} // namespace game
