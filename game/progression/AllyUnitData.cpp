/*
 * Describes one kind of ally unit: its authored look and stats, its unlocked state and the stat
 * modifiers it gains during a game. The unlocked state is not kept here but asked of and written
 * to the SaveManager under the unit's key. In-game modifiers do live in this object, in a list
 * created by the first addition, so they last until they are removed or cleared.
 */
#include "game/progression/AllyUnitData.h"

#include "engine/resources/CommonRanges.h"
#include "game/core/Constants.h"
#include "game/progression/SaveManager.h"
#include "game/stats/StatRange.h"

#include <algorithm>

namespace game {

bool AllyUnitData::IsUnlocked() const {
    const SaveManager* save = SaveManager::Instance();
    // Without a save manager the unit counts as locked.
    return save != nullptr && save->IsAllyUnitUnlocked(m_Key);
}

void AllyUnitData::Unlock() {
    if (SaveManager* save = SaveManager::Instance()) {
        save->UnlockAllyUnit(m_Key);
    }
}

std::string AllyUnitData::GetDisplayStat(int _StatIndex) const {
    // at() throws std::out_of_range for a bad index. A negative one is caught too, since the cast
    // turns it into a huge number.
    return m_Stats.at(static_cast<std::size_t>(_StatIndex)).GetDisplayStat(GetLevel());
}

void AllyUnitData::AddInGameStatModifier(const std::string& _Key, const std::string& _StatKey, float _Value,
                                         ModifierType _Type) {
    if (!m_InGameStatModifiers) {
        m_InGameStatModifiers.emplace();
    }
    // Keys are not checked for duplicates: adding "a" twice keeps two modifiers, and one removal
    // of "a" drops both.
    m_InGameStatModifiers->push_back(InGameStatModifier{_Key, _StatKey, _Type, _Value});
}

void AllyUnitData::RemoveInGameStatModifier(const std::string& _Key) {
    if (m_InGameStatModifiers) {
        std::erase_if(*m_InGameStatModifiers,
                      [&](const InGameStatModifier& _Modifier) { return _Modifier.m_Key == _Key; });
    }
}

const std::vector<InGameStatModifier>& AllyUnitData::GetInGameStatModifiers() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<InGameStatModifier> c_None;
    return m_InGameStatModifiers ? *m_InGameStatModifiers : c_None;
}

void AllyUnitData::ClearInGameStatModifiers() {
    if (m_InGameStatModifiers) {
        // Empties the list but keeps it in place; readers see the same as if nothing had ever been
        // added.
        m_InGameStatModifiers->clear();
    }
}

AllyUnitData AllyUnitData::Read(const engine::JsonReader& _Reader) {
    AllyUnitData data;
    data.ReadShardableFields(_Reader);
    data.m_UnlockAtStart = _Reader.Optional<bool>("m_UnlockAtStart", false);
    data.m_Order = _Reader.Optional<int>("m_Order", 0, engine::ranges::c_Order);
    data.m_BlockColor = _Reader.Required<glm::vec4>("m_BlockColor", engine::ranges::c_Colour);
    // Falls back to the block colour, which therefore has to be read first.
    data.m_BgColor = _Reader.Optional<glm::vec4>("m_BgColor", data.m_BlockColor, engine::ranges::c_Colour);
    data.m_GreyIcon = _Reader.Optional<std::string>("m_GreyIcon", "");
    data.m_BlockIcon = _Reader.Optional<std::string>("m_BlockIcon", "");
    data.m_Desc = _Reader.Optional<std::string>("m_Desc", "");
    data.m_UnitPrefab = _Reader.Required<std::string>("m_UnitPrefab");
    data.m_ModelPrefab = _Reader.Required<std::string>("m_ModelPrefab");
    data.m_GridObjectData = _Reader.Required<GridGPObjectData>("m_GridObjectData");
    data.m_Stats = _Reader.Required<std::vector<AllyUnitStat>>("m_Stats");
    // Gathers the stat keys present so that the check below can compare them with the four the
    // unit needs.
    std::vector<std::string> keys;
    for (const AllyUnitStat& stat : data.m_Stats) {
        keys.push_back(stat.m_Key);
    }
    // The stats its life, attack read.
    CheckNeededStats(_Reader.Child("m_Stats"), keys,
                     {Constants::c_StatTotalLife, Constants::c_StatDamage, Constants::c_StatCooldown,
                      Constants::c_StatRange});
    return data;
}

} // namespace game
