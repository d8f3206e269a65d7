/*
 * Keeps no bonus of its own: reading and writing go to the save manager under m_Key, so copies
 * with the same key share one value. Without a save manager a read gives 0 and a write does
 * nothing.
 */
#include "game/progression/SkillTreeStatData.h"

#include "engine/math/Rounding.h"
#include "engine/resources/CommonRanges.h"
#include "game/progression/SaveManager.h"
#include "game/stats/StatRange.h"

namespace game {

float SkillTreeStatData::GetValue() const {
    const SaveManager* save = SaveManager::Instance();
    return save != nullptr ? save->GetSkillTreeValue(m_Key) : 0.f;
}

void SkillTreeStatData::SetValue(float _Value) const {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetSkillTreeValue(m_Key, _Value);
    }
}

std::string SkillTreeStatData::GetFormatedValue() const {
    return FormatValue(GetValue());
}

std::string SkillTreeStatData::FormatValue(float _Value) {
    // The sign is chosen from the rounded number, so 0.004 becomes 0 and shows "0%" without a
    // plus.
    const int percent = engine::RoundHalfToEven(static_cast<double>(_Value) * 100.0);
    return (percent > 0 ? "+" : "") + std::to_string(percent) + "%";
}

SkillTreeStatData SkillTreeStatData::Read(const engine::JsonReader& _Reader) {
    SkillTreeStatData data;
    data.m_Order = _Reader.Required<int>("m_Order", engine::ranges::c_Order);
    data.m_Key = _Reader.Required<std::string>("m_Key");
    // A step raises the stat of this name, which the game reads under that name.
    if (_Reader.Has("m_Key") && !FindStatRange(data.m_Key)) {
        _Reader.Child("m_Key").Fail(DescribeKnownStatNames());
    }
    // The key stands in for a missing name, so it has to be read before this line.
    data.m_DisplayName = _Reader.Optional<std::string>("m_DisplayName", data.m_Key);
    data.m_Icon = _Reader.Optional<std::string>("m_Icon", "");
    return data;
}

} // namespace game
