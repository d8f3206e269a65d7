#pragma once

#include "game/cards/CardData.h"

namespace game {

/// A card that heals the raft by a share of its total life; it may ask that the raft's life lie in a
/// range (a heal offered only to a hurt raft).
class CardData_BaseHeal : public CardData {
public:
    int m_MaxPickCount = -1;
    std::string m_Icon;
    bool m_HasLifeCondition = false;
    /// (minimum, maximum) share of the raft's life, both included.
    glm::vec2 m_LifeRange{0.f, 1.f};
    /// Heal as a share of the raft's total life.
    float m_HealPercent = 0.f;

    /// Under its limit and, with the condition, the raft's life share in the range.
    bool IsElligible() const override;
    /// Heals the raft's combat unit, with no source.
    void Select() override;
    int GetMaxPickCount() const override { return m_MaxPickCount; }
    std::string GetIcon() const override { return m_Icon; }
    /// "{HealAmount}" becomes the share in percent, rounded half to even, and "%".
    std::string GetDesc() const override;

    static CardData_BaseHeal Read(const engine::JsonReader& _Reader);
};

} // namespace game
