#pragma once

#include "game/core/SingletonMB.h"
#include "game/progression/SkillTreeStatData.h"

#include <string>
#include <vector>

namespace game {

/// The skill tree. This first form holds its stats and answers their factors; buying steps and the
/// panel come with the skill tree work.
class SkillTreeManager : public SingletonMB<SkillTreeManager> {
public:
    using SingletonMB::SingletonMB;

    /// 1 plus the saved value of the first stat with that key, or 1 when the tree has no such stat.
    float GetStatFactor(const std::string& _Key) const;
    const std::vector<SkillTreeStatData>& GetStats() const { return m_Stats; }

protected:
    void Awake() override;

private:
    std::vector<SkillTreeStatData> m_Stats;
};

} // namespace game
