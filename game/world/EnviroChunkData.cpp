#include "game/world/EnviroChunkData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/WaterSurface.h"
#include "engine/resources/CommonRanges.h"
#include "engine/templates/TemplateRegistry.h"
#include "game/world/EnviroChunk.h"

namespace game {

EnviroChunkData::Water EnviroChunkData::Water::Read(const engine::JsonReader& _Reader) {
    Water water;
    water.m_Width = _Reader.Optional<float>("m_Width", water.m_Width, engine::ranges::c_Size);
    water.m_SwellAmplitude =
        _Reader.Optional<float>("m_SwellAmplitude", water.m_SwellAmplitude, engine::ranges::c_Size);
    // The swell's phase divides by its period and its length.
    water.m_SwellPeriod =
        _Reader.Optional<float>("m_SwellPeriod", water.m_SwellPeriod, engine::ranges::c_Duration);
    water.m_SwellLength = _Reader.Optional<float>("m_SwellLength", water.m_SwellLength,
                                                  engine::ContentRange<float>{0.01f, 10000.f});
    return water;
}

EnviroChunkData EnviroChunkData::Read(const engine::JsonReader& _Reader) {
    EnviroChunkData data;
    data.m_Name = _Reader.AssetName();
    // The stream lays pieces one after the other to cover the view: a piece shorter than a world unit
    // would need thousands of them.
    data.m_Distance = _Reader.Required<float>("m_Distance", engine::ContentRange<float>{1.f, 10000.f});
    if (_Reader.Has("m_Model")) {
        data.m_Model = engine::MeshModel::Read(_Reader.Child("m_Model"));
    }
    if (_Reader.Has("m_Water")) {
        data.m_Water = Water::Read(_Reader.Child("m_Water"));
    }
    return data;
}

void RegisterEnviroChunkTemplates(engine::TemplateRegistry& _Templates,
                                  const std::vector<EnviroChunkData>& _Chunks) {
    for (const EnviroChunkData& chunk : _Chunks) {
        _Templates.Register(chunk.m_Name, [chunk](engine::GameObject& _Root) -> engine::Component& {
            EnviroChunk& piece = _Root.AddComponent<EnviroChunk>();
            piece.SetDistance(chunk.m_Distance);
            chunk.m_Model.Build(_Root);
            if (chunk.m_Water) {
                // The surface is centred on its object: put it in the middle of the piece's length.
                engine::GameObject& surface =
                    _Root.GetScene().CreateGameObject("Water", &_Root.GetTransform());
                surface.GetTransform().SetLocalPosition({0.f, 0.f, chunk.m_Distance * 0.5f});
                engine::WaterSurface& water = surface.AddComponent<engine::WaterSurface>();
                water.SetSize({chunk.m_Water->m_Width, chunk.m_Distance});
                water.SetSwellAmplitude(chunk.m_Water->m_SwellAmplitude);
                water.SetSwellPeriod(chunk.m_Water->m_SwellPeriod);
                water.SetSwellLength(chunk.m_Water->m_SwellLength);
            }
            return piece;
        });
    }
}

} // namespace game
