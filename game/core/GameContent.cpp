/*
 * Fills the caller's GameContent from the files under the content root and returns the problems
 * found. One error list is handed through each load in turn, so a single run can report faults
 * from several folders. Content() gives the instance kept by the current engine context, which
 * loading fills only if it is the one passed in.
 */
#include "game/core/GameContent.h"

#include "engine/core/EngineContext.h"
#include "engine/resources/ContentFolder.h"

namespace game {

namespace {

/// Reads one file that holds a single record, such as a scene's authored values.
template <class T>
T LoadSingle(const std::filesystem::path& _File, engine::ContentErrors& _Errors) {
    const std::optional<nlohmann::json> json = engine::ParseJsonFile(_File, _Errors);
    if (!json) {
        // Without parsed JSON the caller gets a default-made T, so the result alone does not show
        // the failure.
        return T{};
    }
    const engine::JsonReader reader(*json, _File, _Errors, _File.stem().string());
    return T::Read(reader);
}

void CheckEnviros(const std::filesystem::path& _Root, const std::vector<EnviroData>& _Enviros,
                  engine::ContentErrors& _Errors) {
    // An empty list is reported against the folder, since there is no file to point at.
    if (_Enviros.empty()) {
        _Errors.Add({_Root / "Enviros", "", "at least one environment", "none"});
    }
}

} // namespace

engine::ContentErrors LoadGameContent(const std::filesystem::path& _Root, GameContent& _Content) {
    engine::ContentErrors errors;
    _Content.enviros = engine::LoadAll<EnviroData>(_Root, "Enviros", errors);
    CheckEnviros(_Root, _Content.enviros, errors);
    _Content.skillTreeStats = engine::LoadAll<SkillTreeStatData>(_Root, "SkillTree/Stats", errors);
    LoadCombatContent(_Root, _Content.combat, errors);
    _Content.gameScene = LoadSingle<GameSceneValues>(_Root / "scenes" / "Game.json", errors);
    return errors;
}

GameContent& Content() {
    return engine::CurrentContext().ClassWide<GameContent>();
}

} // namespace game
