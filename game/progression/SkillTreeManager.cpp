#include "game/progression/SkillTreeManager.h"

#include "game/core/GameContent.h"

#include <algorithm>

namespace game {

void SkillTreeManager::Awake() {
    m_Stats = Content().skillTreeStats;
    std::sort(m_Stats.begin(), m_Stats.end(), [](const SkillTreeStatData& _A, const SkillTreeStatData& _B) {
        return _A.m_Order < _B.m_Order;
    });
}

float SkillTreeManager::GetStatFactor(const std::string& _Key) const {
    for (const SkillTreeStatData& stat : m_Stats) {
        if (stat.m_Key == _Key) {
            return 1.f + stat.GetValue();
        }
    }
    return 1.f;
}

} // namespace game
