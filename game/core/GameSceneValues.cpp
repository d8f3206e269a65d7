#include "game/core/GameSceneValues.h"

namespace game {

GameSceneValues GameSceneValues::Read(const engine::JsonReader& _Reader) {
    GameSceneValues values;
    const engine::JsonReader enemies = _Reader.Child("EnemyUnitManager");
    values.m_WaveCount = enemies.Required<int>("m_WaveCount");
    if (values.m_WaveCount < 1) {
        enemies.Child("m_WaveCount").Fail("at least one wave");
    }
    values.m_IntroSaveKey = _Reader.Child("TutoManager").Required<std::string>("m_IntroSaveKey");
    return values;
}

} // namespace game
