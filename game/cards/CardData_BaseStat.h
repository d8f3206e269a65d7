#pragma once

#include "game/cards/CardData.h"
#include "game/cards/CardStatModifier.h"

#include <vector>

namespace game {

/// A card that changes the raft's stats; like the heal card it may ask for the raft's life in a range.
class CardData_BaseStat : public CardData {
public:
    int m_MaxPickCount = -1;
    std::string m_Icon;
    std::vector<CardStatModifier> m_StatModifiers;
    bool m_HasLifeCondition = false;
    glm::vec2 m_LifeRange{0.f, 1.f};

    /// Under its limit and, with the condition, the raft's life share in the range.
    bool IsElligible() const override;
    /// Applies each modifier, in order, to the raft's combat unit.
    void Select() override;
    int GetMaxPickCount() const override { return m_MaxPickCount; }
    std::string GetIcon() const override { return m_Icon; }
    /// Each "{stat}" becomes its modifier's value.
    std::string GetDesc() const override;

    static CardData_BaseStat Read(const engine::JsonReader& _Reader);
};

/// Reads a card's "m_StatModifiers": at least one.
std::vector<CardStatModifier> ReadCardStatModifiers(const engine::JsonReader& _Reader);
/// The text passed through each modifier's placeholder, in order.
std::string FormatCardStats(std::string _Str, const std::vector<CardStatModifier>& _Modifiers);

} // namespace game
