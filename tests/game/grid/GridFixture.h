#pragma once

#include "engine/core/Scene.h"
#include "game/combat/CombatManager.h"
#include "game/content/GameContent.h"
#include "game/grid/GridGP.h"
#include "game/grid/GridGPObject.h"
#include "game/grid/GridGPSlot.h"
#include "game/grid/GridManager.h"
#include "game/grid/GridTemplates.h"
#include "game/grid/Raft.h"
#include "game/grid/RaftValues.h"
#include "game/progression/AllyUnitManager.h"
#include "support/GameFixture.h"

#include <glm/glm.hpp>
#include <glm/gtx/io.hpp>
#include <string>
#include <vector>

namespace testing_support {

/// A small scene with the raft and the grid manager, the game's grid templates, and helpers that build
/// boards and shapes of any size.
class GridFixture : public GameFixture {
protected:
    static constexpr const char* c_SceneName = "GridTest";
    static constexpr glm::vec2 c_Pitch{1.f, 1.f};

    GridFixture() {
        m_Engine.Context().scenes.Register(c_SceneName, [](engine::Scene& _Scene) {
            // The game's own raft, with its planks from the content.
            game::CreateRaft(_Scene, game::Content().gameScene.m_Raft).GetGameObject().SetActive(true);
            _Scene.CreateGameObject("GridManager").AddComponent<game::GridManager>();
            _Scene.CreateGameObject("CombatManager").AddComponent<game::CombatManager>();
            // The ally unit kinds are handed over before the manager wakes up, as the game scene does.
            engine::GameObject& allies = _Scene.CreateGameObject("AllyUnitManager");
            allies.SetActive(false);
            std::vector<game::AllyUnitData*> kinds;
            for (game::AllyUnitData& kind : game::Content().allyUnits) {
                kinds.push_back(&kind);
            }
            allies.AddComponent<game::AllyUnitManager>().SetAllyUnits(std::move(kinds));
            allies.SetActive(true);
        });
        m_Engine.Context().LoadSceneNow(c_SceneName);
    }

    engine::Scene& Scene() { return *m_Engine.GetScene(); }
    game::Raft& Raft() { return *game::Raft::Instance(); }
    game::GridManager& Manager() { return *game::GridManager::Instance(); }

    /// A generated board of that size, with the start rectangle given by its column and row ranges.
    game::GridGP& MakeGrid(glm::ivec2 _Size, glm::ivec2 _XRange, glm::ivec2 _YRange) {
        game::GridGPValues values;
        values.m_Size = _Size;
        values.m_SlotSize = c_Pitch;
        values.m_UnlockedXRange = _XRange;
        values.m_UnlockedYRange = _YRange;
        engine::GameObject& object = Scene().CreateGameObject("Grid");
        game::GridGP& grid = object.AddComponent<game::GridGP>();
        grid.Configure(values);
        grid.Generate();
        return grid;
    }

    /// Starts the fight on a board of that size: the manager creates it from a test template.
    game::GridGP& StartFightOnBoard(glm::ivec2 _Size, glm::ivec2 _XRange, glm::ivec2 _YRange) {
        game::GridGPValues values;
        values.m_Size = _Size;
        values.m_SlotSize = c_Pitch;
        values.m_UnlockedXRange = _XRange;
        values.m_UnlockedYRange = _YRange;
        m_Engine.Context().templates.Register("TestBoard",
                                              [values](engine::GameObject& _Root) -> engine::Component& {
                                                  game::GridGP& grid = _Root.AddComponent<game::GridGP>();
                                                  grid.Configure(values);
                                                  return grid;
                                              });
        Manager().SetGridPrefab("TestBoard", glm::vec3(0.f));
        Manager().OnGameStarted();
        return *Manager().GetGrid();
    }

    /// An entity of class T whose shape has those cell offsets (the first is the main block).
    template <class T>
    T& MakeShape(const std::vector<glm::ivec2>& _Cells, const char* _Layer = game::c_GridObjectLayer) {
        engine::GameObject& object = Scene().CreateGameObject("Entity");
        object.SetActive(false);
        T& entity = object.AddComponent<T>();
        game::BuildEntityBlocks(entity, _Cells, c_Pitch, _Layer);
        object.SetActive(true);
        return entity;
    }

    /// A grid object of that kind and merge level.
    game::GridGPObject& MakeObject(const game::GridGPObjectData& _Kind, int _MergeLevel = 0,
                                   const std::vector<glm::ivec2>& _Cells = {{0, 0}}) {
        game::GridGPObject& object = MakeShape<game::GridGPObject>(_Cells);
        object.SetData(&_Kind);
        object.SetMergeLevel(false, _MergeLevel);
        return object;
    }

    static std::vector<glm::ivec2> CoordsOf(const game::GridSlotList& _Slots) {
        std::vector<glm::ivec2> coords;
        for (const engine::Ref<game::GridGPSlot>& slot : _Slots) {
            coords.push_back(slot->GetCoords());
        }
        return coords;
    }
};

/// A grid object kind made in a test.
inline game::GridGPObjectData ObjectKind(const std::string& _Key) {
    const nlohmann::json json = {{"m_Key", _Key}, {"m_EntityPrefab", "Test_" + _Key}, {"m_Shape", {{0, 0}}}};
    engine::ContentErrors errors;
    return game::GridGPObjectData::Read(engine::JsonReader(json, "test.json", errors));
}

} // namespace testing_support
