/*
 * Shows the step's share as a percentage and, on purchase, hands it with the stat's key to the
 * skill tree manager; without a manager Buy does nothing.
 */
#include "game/progression/SkillTreeStepData_StatUp.h"

#include "engine/math/Rounding.h"
#include "game/progression/SkillTreeManager.h"

namespace game {

std::string SkillTreeStepData_StatUp::GetDisplayValue() const {
    return "+" + std::to_string(engine::RoundHalfToEven(static_cast<double>(m_PercentOffset) * 100.0)) + "%";
}

void SkillTreeStepData_StatUp::Buy() const {
    if (SkillTreeManager* skillTree = SkillTreeManager::Instance()) {
        skillTree->AddStatOffset(m_StatData->m_Key, m_PercentOffset);
    }
}

} // namespace game
