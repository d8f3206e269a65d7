#pragma once

#include "engine/resources/JsonReader.h"

#include <string>

namespace game {

/// A global stat of the skill tree ("AllDamage", "RaftLife", "SCReward" ...). Its accumulated bonus is
/// saved as a fraction: 0.05 means +5 %. Content of the folder "SkillTree/Stats".
struct SkillTreeStatData {
    int m_Order = 0;
    std::string m_Key;
    std::string m_DisplayName;
    std::string m_Icon;

    /// The saved bonus; 0 when none is saved.
    float GetValue() const;
    void SetValue(float _Value) const;

    static SkillTreeStatData Read(const engine::JsonReader& _Reader);
};

} // namespace game
