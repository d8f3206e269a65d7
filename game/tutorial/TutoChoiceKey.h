#pragma once

#include "engine/resources/JsonReader.h"
#include "game/grid/ChoiceType.h"
#include "game/grid/GridGPNewSlotData.h"
#include "game/grid/ObjectBonusAsset.h"
#include "game/progression/AllyUnitData.h"
#include "game/tutorial/TutoManager.h"

#include <string>
#include <vector>

namespace game {

/// One offer of the intro's scripted boards as authored: its type and the key of its kind (an ally
/// unit kind for ALLY_UNIT, a new-slot piece for NEW_SLOT, a bonus object for BONUS).
struct TutoChoiceKey {
    ChoiceType m_ChoiceType = ChoiceType::ALLY_UNIT;
    std::string m_Key;

    static TutoChoiceKey Read(const engine::JsonReader& _Reader);
};

/// The kinds of the content a scripted offer may name.
struct TutoChoiceKinds {
    std::vector<AllyUnitData>& allyUnits;
    const std::vector<GridGPNewSlotData>& newSlots;
    const std::vector<ObjectBonusAsset>& objectBonuses;
};

/// The authored offer with its kind looked up among _Kinds; the data it names stays empty when the key
/// matches no kind of its type.
TutoManager::TutoChoice ResolveTutoChoice(const TutoChoiceKey& _Key, const TutoChoiceKinds& _Kinds);
TutoManager::ChoiceList ResolveTutoChoices(const std::vector<TutoChoiceKey>& _Keys,
                                           const TutoChoiceKinds& _Kinds);

/// Whether the resolved offer has the data its type needs.
bool HasChoiceData(const TutoManager::TutoChoice& _Choice);

} // namespace game
