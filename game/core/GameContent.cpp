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
        return T{};
    }
    const engine::JsonReader reader(*json, _File, _Errors, _File.stem().string());
    return T::Read(reader);
}

void CheckEnviros(const std::filesystem::path& _Root, const std::vector<EnviroData>& _Enviros,
                  engine::ContentErrors& _Errors) {
    if (_Enviros.empty()) {
        _Errors.Add({_Root / "Enviros", "", "at least one environment", "none"});
    }
}

/// Records, against its file, every kind whose key an earlier kind of the same folder already uses.
template <class T, class FileOf>
void CheckUniqueKeys(const std::vector<T>& _Kinds, FileOf&& _FileOf, engine::ContentErrors& _Errors) {
    for (std::size_t index = 0; index < _Kinds.size(); ++index) {
        for (std::size_t earlier = 0; earlier < index; ++earlier) {
            if (_Kinds[earlier].m_Key == _Kinds[index].m_Key) {
                _Errors.Add(
                    {_FileOf(_Kinds[index]), "/m_Key", "a key no other file of the folder uses",
                     "\"" + _Kinds[index].m_Key + "\", the key of " + _FileOf(_Kinds[earlier]).string()});
            }
        }
    }
}

} // namespace

engine::ContentErrors LoadGameContent(const std::filesystem::path& _Root, GameContent& _Content) {
    engine::ContentErrors errors;
    _Content.enviros = engine::LoadAll<EnviroData>(_Root, "Enviros", errors);
    CheckEnviros(_Root, _Content.enviros, errors);
    _Content.skillTreeStats = engine::LoadAll<SkillTreeStatData>(_Root, "SkillTree/Stats", errors);
    _Content.gameScene = LoadSingle<GameSceneValues>(_Root / "scenes" / "Game.json", errors);
    _Content.allyUnits = engine::LoadAll<AllyUnitData>(_Root, "AllyUnits", errors);
    CheckUniqueKeys(
        _Content.allyUnits, [](const AllyUnitData& _Kind) { return _Kind.m_GridObjectData.m_SourceFile; },
        errors);
    _Content.newSlots = engine::LoadAll<GridGPNewSlotData>(_Root, "Grid/NewSlots", errors);
    CheckUniqueKeys(
        _Content.newSlots, [](const GridGPNewSlotData& _Piece) { return _Piece.m_SourceFile; }, errors);
    return errors;
}

GameContent& Content() {
    return engine::CurrentContext().ClassWide<GameContent>();
}

} // namespace game
