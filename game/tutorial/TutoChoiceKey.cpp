/*
 * Turns authored offers into the offers the tutorial's boards use. Read takes a choice type and a
 * key from JSON; the resolve functions then search the list belonging to that type for the key and
 * store the address of the match. A failed search leaves that address null, which HasChoiceData
 * detects afterwards.
 */
#include "game/tutorial/TutoChoiceKey.h"

#include <algorithm>

namespace game {

TutoChoiceKey TutoChoiceKey::Read(const engine::JsonReader& _Reader) {
    TutoChoiceKey choice;
    const engine::JsonReader type = _Reader.Child("m_ChoiceType");
    const std::optional<ChoiceType> parsed = ChoiceTypeFromName(type.As<std::string>());
    if (parsed) {
        choice.m_ChoiceType = *parsed;
    } else if (type.Value() != nullptr && type.Value()->is_string()) {
        // Only a string that names no type gets here; the choice then keeps its default,
        // ALLY_UNIT.
        type.Fail("ALLY_UNIT, BONUS or NEW_SLOT");
    }
    choice.m_Key = _Reader.Required<std::string>("m_Key");
    return choice;
}

TutoManager::TutoChoice ResolveTutoChoice(const TutoChoiceKey& _Key, const TutoChoiceKinds& _Kinds) {
    TutoManager::TutoChoice choice;
    choice.m_ChoiceType = _Key.m_ChoiceType;
    switch (_Key.m_ChoiceType) {
    case ChoiceType::ALLY_UNIT: {
        const auto kind = std::find_if(_Kinds.allyUnits.begin(), _Kinds.allyUnits.end(),
                                       [&](const AllyUnitData& _Kind) { return _Kind.m_Key == _Key.m_Key; });
        // Points into the vector behind _Kinds, so that vector must outlive the choice and not
        // reallocate.
        choice.m_UnitData = kind != _Kinds.allyUnits.end() ? &*kind : nullptr;
        break;
    }
    case ChoiceType::NEW_SLOT: {
        const auto piece =
            std::find_if(_Kinds.newSlots.begin(), _Kinds.newSlots.end(),
                         [&](const GridGPNewSlotData& _Piece) { return _Piece.m_Key == _Key.m_Key; });
        choice.m_EntityData = piece != _Kinds.newSlots.end() ? &*piece : nullptr;
        break;
    }
    case ChoiceType::BONUS: {
        const auto bonus =
            std::find_if(_Kinds.objectBonuses.begin(), _Kinds.objectBonuses.end(),
                         [&](const ObjectBonusAsset& _Bonus) { return _Bonus.m_Data->m_Key == _Key.m_Key; });
        // m_Data keeps the ownership; the choice gets just the address.
        choice.m_EntityData = bonus != _Kinds.objectBonuses.end() ? bonus->m_Data.get() : nullptr;
        break;
    }
    }
    return choice;
}

TutoManager::ChoiceList ResolveTutoChoices(const std::vector<TutoChoiceKey>& _Keys,
                                           const TutoChoiceKinds& _Kinds) {
    TutoManager::ChoiceList choices;
    for (const TutoChoiceKey& key : _Keys) {
        // An unmatched key still adds an entry, so board positions stay those of the keys.
        choices.push_back(ResolveTutoChoice(key, _Kinds));
    }
    return choices;
}

bool HasChoiceData(const TutoManager::TutoChoice& _Choice) {
    return _Choice.m_ChoiceType == ChoiceType::ALLY_UNIT ? _Choice.m_UnitData != nullptr
                                                         : _Choice.m_EntityData != nullptr;
}

} // namespace game
