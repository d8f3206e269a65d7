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
    /// The saved bonus as a percentage: the value × 100 rounded half to even, then "%", with a "+" in
    /// front when above 0 (0 gives 0%, 0.15 gives +15%, -0.02 gives -2%).
    std::string GetFormatedValue() const;
    /// The text of a bonus as GetFormatedValue shows it.
    static std::string FormatValue(float _Value);

    static SkillTreeStatData Read(const engine::JsonReader& _Reader);
};

} // namespace game
