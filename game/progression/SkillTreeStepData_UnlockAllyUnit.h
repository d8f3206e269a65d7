#pragma once

#include "game/progression/SkillTreeStepData.h"

namespace game {

class AllyUnitData;

/// A step that unlocks an ally unit kind.
class SkillTreeStepData_UnlockAllyUnit : public SkillTreeStepData {
public:
    explicit SkillTreeStepData_UnlockAllyUnit(AllyUnitData& _AllyUnit) : m_AllyUnit(&_AllyUnit) {}

    std::string GetIcon() const override;
    std::string GetDisplayName() const override;
    /// Nothing: the name says it all.
    std::string GetDisplayValue() const override { return {}; }
    /// Unlocks the kind through the ally unit manager.
    void Buy() const override;

    AllyUnitData& GetAllyUnit() const { return *m_AllyUnit; }

private:
    /// A loaded kind of the same content, which outlives the step's use.
    AllyUnitData* m_AllyUnit;
};

} // namespace game
