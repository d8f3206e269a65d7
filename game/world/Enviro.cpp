/*
 * Keeps scenery and water laid out along z around the raft, as two queues of chunks that share
 * RefreshStream. Each stream has a z where its next chunk starts; creating a chunk moves it on by
 * the chunk's length. Init restarts both streams and fills them at once, and Update continues them
 * while the game phase is GAME.
 */
#include "game/world/Enviro.h"

#include "engine/render/Light.h"
#include "engine/render/WaterSurface.h"
#include "game/core/FSMManager.h"
#include "game/grid/Raft.h"

namespace game {

namespace {
FSMManager::OnGamePhaseChangedCallback PhaseHandler(Enviro* _Enviro) {
    return FSMManager::OnGamePhaseChangedCallback::Bind<&Enviro::OnGamePhaseChanged>(_Enviro);
}
} // namespace

void Enviro::Awake() {
    Subscribe(FSMManager::onGamePhaseChanged(), PhaseHandler(this));
}

void Enviro::Init(const EnviroData& _EnviroData) {
    m_EnviroData = _EnviroData;
    if (engine::Light* sun = m_Sun.Get()) {
        sun->SetColor(glm::vec3(_EnviroData.m_SunColor));
    }
    // The start position has to be set before the refresh, which places the first chunk there.
    m_EnviroStreamZ = m_EnviroStartZ;
    m_EnviroChunks.clear();
    const float raftZ = RaftZ();
    RefreshStream(m_EnviroChunks, &Enviro::CreateEnviroChunk, m_EnviroStreamZ, raftZ);
    m_WaterStreamZ = m_EnviroStartZ;
    m_WaterChunks.clear();
    RefreshStream(m_WaterChunks, &Enviro::CreateWaterChunk, m_WaterStreamZ, raftZ);
}

void Enviro::OnGamePhaseChanged(GamePhase /*_oldPhase*/, GamePhase _newPhase) {
    m_IsPlaying = _newPhase == GamePhase::GAME;
}

void Enviro::Update() {
    if (!m_IsPlaying) {
        return;
    }
    // Both streams follow the raft where it is this frame.
    const float raftZ = RaftZ();
    RefreshStream(m_EnviroChunks, &Enviro::CreateEnviroChunk, m_EnviroStreamZ, raftZ);
    RefreshStream(m_WaterChunks, &Enviro::CreateWaterChunk, m_WaterStreamZ, raftZ);
}

// Without a raft the streams are laid out around z 0.
float Enviro::RaftZ() const {
    const Raft* raft = Raft::Instance();
    return raft != nullptr ? raft->GetTransform().GetPosition().z : 0.f;
}

void Enviro::RefreshStream(ChunkQueue& _ChunkQueue, CreationMethod _CreationMethod, float& _StreamZ,
                           float _RaftZ) {
    // Chunks are queued in order of rising z, so the search can stop at the first one still within
    // the distance. A reference whose chunk is already gone is popped with nothing to destroy.
    while (!_ChunkQueue.empty() &&
           (!_ChunkQueue.front() ||
            _ChunkQueue.front()->GetTransform().GetPosition().z < _RaftZ - m_EnviroDistance)) {
        if (EnviroChunk* oldest = _ChunkQueue.front().Get()) {
            GetScene().Destroy(oldest->GetGameObject());
        }
        _ChunkQueue.pop_front();
    }
    // Fills up to the distance ahead of the raft. With a distance of 100, the raft at 50 and the
    // stream at 120, chunks of length 20 are placed at 120 and 140; the stream then stands at 160,
    // past the limit of 150.
    while (_StreamZ < _RaftZ + m_EnviroDistance) {
        const float before = _StreamZ;
        // The position is built from the stream's z before the call advances it, so the chunk
        // starts where the previous one ended.
        EnviroChunk* chunk = (this->*_CreationMethod)({0.f, 0.f, _StreamZ}, _StreamZ);
        if (chunk == nullptr || !(_StreamZ > before)) {
            // Content without pieces or with a piece of no length cannot fill the stream.
            return;
        }
        _ChunkQueue.emplace_back(chunk);
    }
}

EnviroChunk* Enviro::CreateGenericChunk(const std::string& _ChunkPrefab, const glm::vec3& _Pos,
                                        float& _StreamZ) {
    EnviroChunk* chunk = engine::CurrentContext().templates.Instantiate<EnviroChunk>(GetScene(), _ChunkPrefab,
                                                                                     &GetTransform());
    if (chunk == nullptr) {
        return nullptr;
    }
    chunk->GetTransform().SetPosition(_Pos);
    chunk->GetTransform().SetRotation(glm::identity<glm::quat>());
    // Moves on only after a successful creation; a failed one leaves the z unchanged for the next
    // attempt.
    _StreamZ += chunk->GetDistance();
    return chunk;
}

EnviroChunk* Enviro::CreateEnviroChunk(const glm::vec3& _Pos, float& _StreamZ) {
    const std::vector<std::string>& chunks = m_EnviroData.m_Chunks;
    if (chunks.empty()) {
        return nullptr;
    }
    EnviroChunk* chunk = CreateGenericChunk(chunks[static_cast<size_t>(m_EnviroChunkIndex)], _Pos, _StreamZ);
    // Takes the pieces in turn and wraps around: with 3 pieces, index 2 is followed by 0. The
    // index also advances when creation failed, so the next refresh tries the following piece.
    m_EnviroChunkIndex = (m_EnviroChunkIndex + 1) % static_cast<int>(chunks.size());
    return chunk;
}

EnviroChunk* Enviro::CreateWaterChunk(const glm::vec3& _Pos, float& _StreamZ) {
    EnviroChunk* chunk = CreateGenericChunk(m_WaterChunk, _Pos, _StreamZ);
    if (chunk == nullptr) {
        return nullptr;
    }
    // The water colour is applied to each new chunk as it is created; a chunk without a water
    // surface is still used.
    if (auto* water = chunk->GetGameObject().GetComponentInChildren<engine::WaterSurface>(true)) {
        water->SetColor(m_EnviroData.m_WaterMaterial);
    }
    return chunk;
}

} // namespace game
