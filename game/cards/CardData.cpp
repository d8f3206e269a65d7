/*
 * Holds what the card kinds share: reading their common fields, limits and life condition, and
 * deciding eligibility from them. The readers report bad content against its field, and
 * IsRaftCardElligible combines the pick count kept by the card manager with the raft's current
 * life.
 */
#include "game/cards/CardData.h"

#include "engine/resources/JsonReader.h"
#include "game/cards/CardManager.h"
#include "game/combat/CombatUnit_Raft.h"
#include "game/grid/Raft.h"
#include "game/stats/UnitStatAssembly.h"

namespace game {

namespace {

/// More picks than this in one chapter would need hundreds of waves: a limit beyond it is a slip.
constexpr int c_MaxPickLimit = 1000;

} // namespace

std::string CardData::GetFormatedValue(float _Value, bool _ToPercent, bool _IsMultiplier, int _DigitCount,
                                       bool _DisplaySign) {
    return GameSystem::GetFormatedStatValue(_Value, _ToPercent, _IsMultiplier, _DigitCount, _DisplaySign);
}

void CardData::ReadCardFields(const engine::JsonReader& _Reader) {
    m_SourceFile = _Reader.File();
    m_Key = _Reader.Required<std::string>("m_Key");
    // The Has test keeps a missing key, left to Required, from being reported here as an empty
    // one.
    if (_Reader.Has("m_Key") && m_Key.empty()) {
        _Reader.Child("m_Key").Fail("a key that is not empty");
    }
    m_RawDesc = _Reader.Required<std::string>("m_RawDesc");
    m_BackColor = _Reader.Required<glm::vec4>("m_BackColor");
}

int ReadPickLimit(const engine::JsonReader& _Reader, const char* _Field) {
    const int limit = _Reader.Required<int>(_Field);
    // Accepts -1, 0 and 1000; -2 and 1001 are reported and read as no limit.
    if (_Reader.Has(_Field) && !(limit == -1 || (limit >= 0 && limit <= c_MaxPickLimit))) {
        // The text spells out the bound, so it has to change together with c_MaxPickLimit.
        _Reader.Child(_Field).Fail("-1 (no limit) or a count from 0 to 1000");
        return -1;
    }
    return limit;
}

void ReadLifeCondition(const engine::JsonReader& _Reader, bool& _HasCondition, glm::vec2& _Range) {
    _HasCondition = _Reader.Required<bool>("m_HasLifeCondition");
    _Range = _Reader.Optional("m_LifeRange", glm::vec2(0.f, 1.f));
    // Written as a negated whole so that a NaN, for which each comparison is false, is reported as
    // well. [0.2, 0.5] passes; [0.5, 0.2] fails on the order.
    if (!(_Range.x >= 0.f && _Range.x <= _Range.y && _Range.y <= 1.f)) {
        _Reader.Child("m_LifeRange").Fail("[min, max] shares of life with 0 <= min <= max <= 1");
    }
}

bool IsRaftLifeInRange(const glm::vec2& _Range) {
    const Raft* raft = Raft::Instance();
    const CombatUnit_Raft* unit = raft != nullptr ? raft->GetCombatUnit() : nullptr;
    if (unit == nullptr) {
        return false;
    }
    const float share = unit->GetLifePercent();
    return share >= _Range.x && share <= _Range.y;
}

bool IsUnderLimit(int _Count, int _Limit) {
    // With a limit of 3, counts 0 to 2 pass and 3 does not; a limit of 0 lets nothing through.
    return _Limit == -1 || _Count < _Limit;
}

bool IsRaftCardElligible(const CardData& _Card, int _MaxPickCount, bool _HasLifeCondition,
                         const glm::vec2& _LifeRange) {
    const CardManager* cards = CardManager::Instance();
    // Without a card manager there are no counts to compare, so only the life condition decides.
    if (cards != nullptr && !IsUnderLimit(cards->GetPickCount(_Card.GetPickKey()), _MaxPickCount)) {
        return false;
    }
    return !_HasLifeCondition || IsRaftLifeInRange(_LifeRange);
}

} // namespace game
