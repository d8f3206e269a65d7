/*
 * Takes the icon and name from the ally unit kind the step points to and, on purchase, passes that
 * kind to the ally unit manager; without one Buy does nothing.
 */
#include "game/progression/SkillTreeStepData_UnlockAllyUnit.h"

#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"

namespace game {

std::string SkillTreeStepData_UnlockAllyUnit::GetIcon() const {
    return m_AllyUnit->m_Icon;
}

std::string SkillTreeStepData_UnlockAllyUnit::GetDisplayName() const {
    return m_AllyUnit->m_DisplayName;
}

void SkillTreeStepData_UnlockAllyUnit::Buy() const {
    if (AllyUnitManager* allies = AllyUnitManager::Instance()) {
        allies->UnlockAllyUnit(*m_AllyUnit);
    }
}

} // namespace game
