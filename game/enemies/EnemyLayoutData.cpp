#include "game/enemies/EnemyLayoutData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

namespace {

/// Enemies of one spot; every one is a unit with its own float, model and attack.
constexpr engine::ContentRange<int> c_SpotCount{0, 200};
/// Enemies of a whole wave at once.
constexpr int c_LargestWave = 500;

} // namespace

EnemyLayoutData::EnemySpot EnemyLayoutData::EnemySpot::Read(const engine::JsonReader& _Reader) {
    EnemySpot spot;
    spot.m_Count = _Reader.Required<int>("m_Count", c_SpotCount);
    spot.m_EnemyName = _Reader.Required<std::string>("m_EnemyData");
    return spot;
}

EnemyLayoutData EnemyLayoutData::Read(const engine::JsonReader& _Reader) {
    EnemyLayoutData data;
    data.m_Name = _Reader.AssetName();
    data.m_EnemySpots = _Reader.Required<std::vector<EnemySpot>>("m_EnemySpots");
    const int count = data.EnemyCount();
    if (count <= 0) {
        _Reader.Child("m_EnemySpots").Fail("at least one enemy (a wave ends only on a death)");
    } else if (count > c_LargestWave) {
        _Reader.Child("m_EnemySpots")
            .Fail("at most " + std::to_string(c_LargestWave) + " enemies in all (" + std::to_string(count) +
                  " are written)");
    }
    return data;
}

int EnemyLayoutData::EnemyCount() const {
    // Summed in 64 bits and capped, so that any list of counts gives a count an int can hold.
    std::int64_t count = 0;
    for (const EnemySpot& spot : m_EnemySpots) {
        count = std::min<std::int64_t>(count + std::max(spot.m_Count, 0), std::numeric_limits<int>::max());
    }
    return static_cast<int>(count);
}

} // namespace game
