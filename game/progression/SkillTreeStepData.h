#pragma once

#include <string>

namespace game {

/// One step of the skill tree, bought with soft currency in the preparation screen: it raises a skill
/// tree stat or unlocks an ally unit kind. Content of "SkillTree/Steps.json".
class SkillTreeStepData {
public:
    virtual ~SkillTreeStepData() = default;

    /// What the step row shows: the icon, the name and the value text of the step.
    virtual std::string GetIcon() const = 0;
    virtual std::string GetDisplayName() const = 0;
    virtual std::string GetDisplayValue() const = 0;
    /// Gives the step's effect; the purchase spends the price and flushes around it.
    virtual void Buy() const = 0;

protected:
    SkillTreeStepData() = default;
    SkillTreeStepData(const SkillTreeStepData&) = default;
    SkillTreeStepData& operator=(const SkillTreeStepData&) = default;
};

} // namespace game
