#include "game/enemies/EnemyLayoutData.h"

namespace game {

EnemyLayoutData::EnemySpot EnemyLayoutData::EnemySpot::Read(const engine::JsonReader& _Reader) {
    EnemySpot spot;
    spot.m_Count = _Reader.Required<int>("m_Count");
    spot.m_EnemyName = _Reader.Required<std::string>("m_EnemyData");
    return spot;
}

EnemyLayoutData EnemyLayoutData::Read(const engine::JsonReader& _Reader) {
    EnemyLayoutData data;
    data.m_Name = _Reader.AssetName();
    data.m_EnemySpots = _Reader.Required<std::vector<EnemySpot>>("m_EnemySpots");
    if (data.EnemyCount() <= 0) {
        _Reader.Child("m_EnemySpots").Fail("at least one enemy (a wave ends only on a death)");
    }
    return data;
}

int EnemyLayoutData::EnemyCount() const {
    int count = 0;
    for (const EnemySpot& spot : m_EnemySpots) {
        count += spot.m_Count > 0 ? spot.m_Count : 0;
    }
    return count;
}

} // namespace game
