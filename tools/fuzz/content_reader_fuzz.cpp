// A fuzz target for the content reader: any bytes, read as a content file of every kind the game loads.
// Nothing may crash, throw, hang or read out of bounds; every problem is to be recorded instead.
#include "engine/core/Engine.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/JsonReader.h"
#include "game/combat/AttackDataAsset.h"
#include "game/combat/CombatEffectData.h"
#include "game/combat/CombatUnitTemplateData.h"
#include "game/combat/DamagerTemplateData.h"
#include "game/combat/UnitModelData.h"
#include "game/content/GameSceneValues.h"
#include "game/enemies/EnemyLayoutData.h"
#include "game/enemies/EnemyLevelData.h"
#include "game/enemies/EnemyUnitData.h"
#include "game/grid/GridGPNewSlotData.h"
#include "game/grid/RaftSlotData.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/SkillTreeStatData.h"
#include "game/world/EnviroChunkData.h"
#include "game/world/EnviroData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

template <class T>
void ReadAs(const nlohmann::json& _Json) {
    engine::ContentErrors errors;
    const engine::JsonReader reader(_Json, "fuzz.json", errors, "fuzz");
    [[maybe_unused]] const T asset = T::Read(reader);
    for (const engine::ContentError& error : errors) {
        [[maybe_unused]] const std::string line = error.Describe();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _Data, std::size_t _Size) {
    static engine::Engine engine; // the readers may intern stat names in the engine's context
    const std::string_view text(reinterpret_cast<const char*>(_Data), _Size);
    engine::ContentErrors errors;
    const std::optional<nlohmann::json> json = engine::ParseJsonText(text, "fuzz.json", errors);
    if (!json) {
        return 0;
    }
    ReadAs<game::EnemyLevelData>(*json);
    ReadAs<game::EnemyLayoutData>(*json);
    ReadAs<game::EnemyUnitData>(*json);
    ReadAs<game::AllyUnitData>(*json);
    ReadAs<game::GridGPNewSlotData>(*json);
    ReadAs<game::SkillTreeStatData>(*json);
    ReadAs<game::EnviroData>(*json);
    ReadAs<game::EnviroChunkData>(*json);
    ReadAs<game::RaftSlotData>(*json);
    ReadAs<game::GameSceneValues>(*json);
    ReadAs<game::AttackDataAsset>(*json);
    ReadAs<game::CombatEffectData>(*json);
    ReadAs<game::CombatUnitTemplateData>(*json);
    ReadAs<game::DamagerTemplateData>(*json);
    ReadAs<game::UnitModelData>(*json);
    return 0;
}
