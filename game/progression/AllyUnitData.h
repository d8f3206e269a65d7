#pragma once

#include "game/grid/GridGPObjectData.h"
#include "game/progression/ShardableData.h"
#include "game/stats/AllyUnitStat.h"
#include "game/stats/InGameStatModifier.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// An ally unit kind (archer, brute ...): its templates, its look, its stats with their growth by level,
/// and the stat modifiers that cards gave the kind during the current chapter. Content of "AllyUnits".
class AllyUnitData : public ShardableData {
public:
    /// Key of the modifiers that ally-unit cards add.
    static constexpr const char* c_CardModifierKey = "AllyUnitStat";

    bool m_UnlockAtStart = false;
    int m_Order = 0;
    /// Colour of the kind's grid entity, and background colour in the unit screens and chests.
    glm::vec4 m_BlockColor{1.f};
    glm::vec4 m_BgColor{1.f};
    std::string m_GreyIcon;
    /// Icon drawn on the kind's grid entity.
    std::string m_BlockIcon;
    std::string m_Desc;
    /// Templates of the combat unit and of its model.
    std::string m_UnitPrefab;
    std::string m_ModelPrefab;
    /// The grid entity that stands for the kind on the merge grid.
    GridGPObjectData m_GridObjectData;
    /// The kind's stats, in order.
    std::vector<AllyUnitStat> m_Stats;

    bool IsUnlocked() const override;
    void Unlock() override;

    /// The stat's display text at the kind's saved level.
    std::string GetDisplayStat(int _StatIndex) const;

    void AddInGameStatModifier(const std::string& _Key, const std::string& _StatKey, float _Value,
                               ModifierType _Type);
    /// Removes every modifier with that key.
    void RemoveInGameStatModifier(const std::string& _Key);
    /// The modifiers in the order they were added; empty before the first addition.
    const std::vector<InGameStatModifier>& GetInGameStatModifiers() const;
    void ClearInGameStatModifiers();

    static AllyUnitData Read(const engine::JsonReader& _Reader);

private:
    /// Runtime state of the loaded kind, never saved; created on the first addition.
    std::optional<std::vector<InGameStatModifier>> m_InGameStatModifiers;
};

} // namespace game
