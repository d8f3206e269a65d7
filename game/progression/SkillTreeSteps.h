#pragma once

#include "engine/resources/ContentErrors.h"
#include "game/progression/SkillTreeStepData.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace game {

class AllyUnitData;
struct SkillTreeStatData;

/// The skill tree's line of steps, content of "SkillTree/Steps.json": the first steps in order, then the
/// loop steps, repeated forever. Steps name their stat or ally unit kind by key.
///
///     { "m_BaseSteps": [ { "m_Type": "StatUp", "m_StatData": "AllDamage", "m_PercentOffset": 0.05 },
///                        { "m_Type": "UnlockAllyUnit", "m_AllyUnit": "wizard" } ],
///       "m_LoopSteps": [ ... at least one step ... ] }
struct SkillTreeSteps {
    using StepList = std::vector<std::shared_ptr<const SkillTreeStepData>>;

    StepList m_BaseSteps;
    StepList m_LoopSteps;
};

/// Reads the steps under the content root, resolving their keys against the loaded stats and kinds (which
/// must outlive the steps). Every problem is recorded with the file and the field; a step with a problem
/// is left out, and an empty loop list is refused.
SkillTreeSteps LoadSkillTreeSteps(const std::filesystem::path& _Root,
                                  const std::vector<SkillTreeStatData>& _Stats,
                                  std::vector<AllyUnitData>& _AllyUnits, engine::ContentErrors& _Errors);

} // namespace game
