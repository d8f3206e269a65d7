#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "game/core/GamePhase.h"
#include "game/core/SingletonMB.h"
#include "game/world/EnviroChunk.h"
#include "game/world/EnviroData.h"

#include <deque>
#include <string>

namespace game {

/// The scenery around the raft: pieces laid end to end along z in two streams, the scenery of the
/// chapter's environment (cycled) and the water. While the fight runs it adds pieces ahead of the raft
/// and removes those left behind, so the world always reaches a fixed distance on both sides of it.
class Enviro : public SingletonMB<Enviro> {
public:
    using SingletonMB::SingletonMB;

    /// Authored values of the scene.
    void SetWaterChunk(std::string _Template) { m_WaterChunk = std::move(_Template); }
    void SetEnviroStartZ(float _Z) { m_EnviroStartZ = _Z; }
    void SetEnviroDistance(float _Distance) { m_EnviroDistance = _Distance; }
    void SetSun(engine::Light* _Sun) { m_Sun = _Sun; }

    /// Called once by the game manager when it is created, after it has set the fog colour: lays out the
    /// whole visible stretch of both streams.
    void Init(const EnviroData& _EnviroData);
    const EnviroData& GetEnviroData() const { return m_EnviroData; }
    bool IsPlaying() const { return m_IsPlaying; }
    const std::deque<engine::Ref<EnviroChunk>>& GetEnviroChunks() const { return m_EnviroChunks; }
    const std::deque<engine::Ref<EnviroChunk>>& GetWaterChunks() const { return m_WaterChunks; }

    void OnGamePhaseChanged(GamePhase _oldPhase, GamePhase _newPhase);

protected:
    void Awake() override;
    void Update() override;

private:
    using ChunkQueue = std::deque<engine::Ref<EnviroChunk>>;
    /// Makes the next chunk of a stream (a plain member pointer: the streams are refreshed every frame).
    using CreationMethod = EnviroChunk* (Enviro::*)(const glm::vec3&, float&);

    /// Drops the chunks left behind the raft at _RaftZ and adds chunks ahead of it.
    void RefreshStream(ChunkQueue& _ChunkQueue, CreationMethod _CreationMethod, float& _StreamZ,
                       float _RaftZ);
    EnviroChunk* CreateGenericChunk(const std::string& _ChunkPrefab, const glm::vec3& _Pos, float& _StreamZ);
    EnviroChunk* CreateEnviroChunk(const glm::vec3& _Pos, float& _StreamZ);
    EnviroChunk* CreateWaterChunk(const glm::vec3& _Pos, float& _StreamZ);
    float RaftZ() const;

    engine::Ref<engine::Light> m_Sun;
    std::string m_WaterChunk;
    float m_EnviroStartZ = 0.f;
    float m_EnviroDistance = 100.f;
    bool m_IsPlaying = false;
    EnviroData m_EnviroData;
    ChunkQueue m_EnviroChunks;
    int m_EnviroChunkIndex = 0;
    float m_EnviroStreamZ = 0.f;
    ChunkQueue m_WaterChunks;
    float m_WaterStreamZ = 0.f;
};

} // namespace game
