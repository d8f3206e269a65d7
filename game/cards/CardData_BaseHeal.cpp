/*
 * Loads a healing card from JSON and applies it to the raft. Read fills the fields and reports a
 * heal share outside its range through the reader; IsElligible hands the stored limit and life
 * range to the check for raft cards; Select turns the share into life points only at the moment of
 * the pick.
 */
#include "game/cards/CardData_BaseHeal.h"

#include "engine/math/Rounding.h"
#include "engine/resources/JsonReader.h"
#include "game/cards/CardStatModifier.h"
#include "game/combat/CombatUnit_Raft.h"
#include "game/grid/Raft.h"

namespace game {

namespace {

/// A heal of more than ten times the raft's life is a slip.
constexpr float c_MaxHealPercent = 10.f;

} // namespace

bool CardData_BaseHeal::IsElligible() const {
    return IsRaftCardElligible(*this, m_MaxPickCount, m_HasLifeCondition, m_LifeRange);
}

void CardData_BaseHeal::Select() {
    const Raft* raft = Raft::Instance();
    if (CombatUnit_Raft* unit = raft != nullptr ? raft->GetCombatUnit() : nullptr) {
        // The raft's total life is looked up now, not at load: a total of 200 and a share of 0.25
        // ask for 50 points.
        unit->Heal(nullptr, unit->GetStat(Stats::c_TotalLife) * m_HealPercent);
    }
}

std::string CardData_BaseHeal::GetDesc() const {
    // A share of 0.125 is 12.5 percent and shows as 12%.
    const int percent = engine::RoundHalfToEven(static_cast<double>(m_HealPercent) * 100.0);
    return ReplaceAll(m_RawDesc, "{HealAmount}", std::to_string(percent) + "%");
}

CardData_BaseHeal CardData_BaseHeal::Read(const engine::JsonReader& _Reader) {
    CardData_BaseHeal card;
    card.ReadCardFields(_Reader);
    card.m_MaxPickCount = ReadPickLimit(_Reader, "m_MaxPickCount");
    card.m_Icon = _Reader.Required<std::string>("m_Icon");
    ReadLifeCondition(_Reader, card.m_HasLifeCondition, card.m_LifeRange);
    card.m_HealPercent = _Reader.Required<float>("m_HealPercent");
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (_Reader.Has("m_HealPercent") &&
        !(card.m_HealPercent > 0.f && card.m_HealPercent <= c_MaxHealPercent)) {
        _Reader.Child("m_HealPercent").Fail("a share of the raft's life above 0 and at most 10");
    }
    return card;
}

} // namespace game
