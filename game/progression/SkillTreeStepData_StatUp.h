#pragma once

#include "game/progression/SkillTreeStatData.h"
#include "game/progression/SkillTreeStepData.h"

namespace game {

/// A step that adds a share to one skill tree stat (0.05 adds +5 %).
class SkillTreeStepData_StatUp : public SkillTreeStepData {
public:
    /// Largest share one step may add, in either direction: a hundred times the stat's base.
    static constexpr float c_MaxPercentOffset = 100.f;

    SkillTreeStepData_StatUp(const SkillTreeStatData& _StatData, float _PercentOffset)
        : m_StatData(&_StatData), m_PercentOffset(_PercentOffset) {}

    std::string GetIcon() const override { return m_StatData->m_Icon; }
    std::string GetDisplayName() const override { return m_StatData->m_DisplayName; }
    /// "+", the share in percent rounded half to even, "%": an offset of 0.05 shows +5%.
    std::string GetDisplayValue() const override;
    /// Adds the offset to the stat through the skill tree manager.
    void Buy() const override;

    const SkillTreeStatData& GetStatData() const { return *m_StatData; }
    float GetPercentOffset() const { return m_PercentOffset; }

private:
    /// A loaded stat of the same content, which outlives the step's use.
    const SkillTreeStatData* m_StatData;
    float m_PercentOffset;
};

} // namespace game
