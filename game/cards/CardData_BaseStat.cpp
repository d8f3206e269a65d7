/*
 * Loads a card that carries a list of stat modifiers, shows their values in its text and applies
 * them to the raft's combat unit. The list reader and the text formatter are free functions, so
 * other cards with modifiers can share them. A pick without a raft or combat unit changes nothing.
 */
#include "game/cards/CardData_BaseStat.h"

#include "engine/resources/JsonReader.h"
#include "game/combat/CombatUnit_Raft.h"
#include "game/grid/Raft.h"

namespace game {

std::vector<CardStatModifier> ReadCardStatModifiers(const engine::JsonReader& _Reader) {
    auto modifiers = _Reader.Required<std::vector<CardStatModifier>>("m_StatModifiers");
    // The Has test limits this message to a list that is present but empty.
    if (_Reader.Has("m_StatModifiers") && modifiers.empty()) {
        _Reader.Child("m_StatModifiers").Fail("at least one stat modifier");
    }
    return modifiers;
}

std::string FormatCardStats(std::string _Str, const std::vector<CardStatModifier>& _Modifiers) {
    // Each pass works on the result of the one before. Of two modifiers on the same stat the first
    // replaces every matching placeholder, so the text shows the first one's value.
    for (const CardStatModifier& modifier : _Modifiers) {
        _Str = modifier.FormatStat(_Str);
    }
    return _Str;
}

bool CardData_BaseStat::IsElligible() const {
    return IsRaftCardElligible(*this, m_MaxPickCount, m_HasLifeCondition, m_LifeRange);
}

void CardData_BaseStat::Select() {
    const Raft* raft = Raft::Instance();
    CombatUnit_Raft* unit = raft != nullptr ? raft->GetCombatUnit() : nullptr;
    if (unit == nullptr) {
        return;
    }
    for (const CardStatModifier& modifier : m_StatModifiers) {
        modifier.Apply(*unit);
    }
}

std::string CardData_BaseStat::GetDesc() const {
    return FormatCardStats(m_RawDesc, m_StatModifiers);
}

CardData_BaseStat CardData_BaseStat::Read(const engine::JsonReader& _Reader) {
    CardData_BaseStat card;
    card.ReadCardFields(_Reader);
    card.m_MaxPickCount = ReadPickLimit(_Reader, "m_MaxPickCount");
    card.m_Icon = _Reader.Required<std::string>("m_Icon");
    card.m_StatModifiers = ReadCardStatModifiers(_Reader);
    ReadLifeCondition(_Reader, card.m_HasLifeCondition, card.m_LifeRange);
    return card;
}

} // namespace game
