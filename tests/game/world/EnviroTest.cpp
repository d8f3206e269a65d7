/*
 * Tests how the environment lays out its scenery and water pieces along z and extends them as the
 * raft moves. The fixture registers four piece templates, builds a scene with the phase machine,
 * raft and environment, and calls Init with three scenery names. Tests then set a phase, move the
 * raft, step a frame and read back the pieces' positions and names.
 */
#include "game/world/Enviro.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/FSMManager.h"
#include "game/grid/Raft.h"
#include "game/world/EnviroChunkData.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

/// A scene with the phase machine, a raft to follow and the environment, with pieces 30 long.
class EnviroTest : public testing::Test {
protected:
    EnviroTest() {
        std::vector<game::EnviroChunkData> chunks;
        for (const char* name : {"A", "B", "C", "water"}) {
            game::EnviroChunkData chunk;
            chunk.m_Name = name;
            chunk.m_Distance = 30.f;
            chunks.push_back(chunk);
        }
        game::RegisterEnviroChunkTemplates(m_Engine.Context().templates, chunks);
        m_Engine.Context().scenes.Register("World", [this](engine::Scene& _Scene) {
            m_Fsm = &_Scene.CreateGameObject("FSMManager").AddComponent<game::FSMManager>();
            m_Raft = &_Scene.CreateGameObject("Raft").AddComponent<game::Raft>();
            m_Enviro = &_Scene.CreateGameObject("Enviro").AddComponent<game::Enviro>();
            m_Enviro->SetWaterChunk("water");
            m_Enviro->SetEnviroStartZ(0.f);
            m_Enviro->SetEnviroDistance(100.f);
        });
        // Runs the builder above, which fills the three pointers; Init can only be called after
        // that. The templates are registered earlier because pieces are named after them.
        m_Engine.Context().LoadSceneNow("World");
        game::EnviroData data;
        data.m_Chunks = {"A", "B", "C"};
        m_Enviro->Init(data);
    }

    std::vector<float> SceneryStarts() const {
        std::vector<float> starts;
        for (const auto& chunk : m_Enviro->GetEnviroChunks()) {
            starts.push_back(chunk->GetTransform().GetPosition().z);
        }
        return starts;
    }
    std::vector<std::string> SceneryNames() const {
        std::vector<std::string> names;
        for (const auto& chunk : m_Enviro->GetEnviroChunks()) {
            names.push_back(chunk->GetGameObject().GetName());
        }
        return names;
    }
    // Steps one frame after the move, since the environment reacts during its update and not to
    // the position change itself.
    void MoveRaft(float _Z) {
        m_Raft->GetTransform().SetPosition({0.f, 0.f, _Z});
        m_Engine.StepFrames(1);
    }

    engine::Engine m_Engine;
    game::FSMManager* m_Fsm = nullptr;
    game::Raft* m_Raft = nullptr;
    game::Enviro* m_Enviro = nullptr;
};

TEST_F(EnviroTest, InitLaysOutTheVisibleStretch) {
    // Pieces start every 30 up to the distance of 100: 90 still fits, 120 doesn't.
    EXPECT_THAT(SceneryStarts(), ElementsAre(0.f, 30.f, 60.f, 90.f));
    EXPECT_EQ(m_Enviro->GetWaterChunks().size(), 4u);
}

TEST_F(EnviroTest, StreamsFollowTheRaftDuringTheFight) {
    m_Fsm->ChangePhase(game::GamePhase::GAME);
    // The reach moves to 31 + 100 = 131, so a piece at 120 joins. The one at 0 ends at 30, behind
    // the raft, but is still kept.
    MoveRaft(31.f);
    EXPECT_THAT(SceneryStarts(), ElementsAre(0.f, 30.f, 60.f, 90.f, 120.f));
    // The reach is now 201: 150 and 180 join, 210 would be too far, and the piece at 0 is gone.
    MoveRaft(101.f);
    EXPECT_THAT(SceneryStarts(), ElementsAre(30.f, 60.f, 90.f, 120.f, 150.f, 180.f));
    EXPECT_EQ(m_Enviro->GetWaterChunks().size(), 6u);
}

TEST_F(EnviroTest, SceneryPiecesCycleInOrder) {
    m_Fsm->ChangePhase(game::GamePhase::GAME);
    MoveRaft(101.f);
    // From z 0 the order was A, B, C, A, B, C, A. With the first dropped, B leads, and new pieces
    // continue the cycle instead of restarting it.
    EXPECT_THAT(SceneryNames(), ElementsAre("B", "C", "A", "B", "C", "A"));
}

TEST_F(EnviroTest, OutsideTheFightNothingChanges) {
    for (const game::GamePhase phase :
         {game::GamePhase::PREPARATION, game::GamePhase::SUCCESS, game::GamePhase::FAILURE}) {
        m_Fsm->ChangePhase(phase);
        // 300 lies far beyond the laid-out stretch, so streaming in these phases would show at
        // once.
        MoveRaft(300.f);
        EXPECT_THAT(SceneryStarts(), ElementsAre(0.f, 30.f, 60.f, 90.f));
    }
}

TEST_F(EnviroTest, AnEnvironmentWithoutPiecesLeavesTheStreamEmpty) {
    // A second Init replaces the scenery of the first; the water doesn't depend on the data's
    // pieces and is laid out as before.
    m_Enviro->Init(game::EnviroData{});
    EXPECT_TRUE(m_Enviro->GetEnviroChunks().empty());
    EXPECT_EQ(m_Enviro->GetWaterChunks().size(), 4u);
}

} // namespace
