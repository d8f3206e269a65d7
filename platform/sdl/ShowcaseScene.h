#pragma once

#include "engine/render/AnimatorController.h"
#include "engine/render/CameraSettings.h"
#include "engine/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ContentErrors;
class EngineContext;
class JsonReader;
} // namespace engine

namespace platform {

/// The name of the small demo scene that shows what the window draws.
inline constexpr const char* c_ShowcaseSceneName = "Showcase";
/// Where its authored values live, under the content folder.
inline constexpr const char* c_ShowcaseFile = "scenes/showcase.json";

/// One object of the showcase; a shape and an animator are optional, a parent is named.
struct ShowcaseObject {
    std::string name;
    std::string parent;
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f};
    std::optional<engine::MeshShape> shape;
    glm::vec4 color{1.f};
    glm::vec3 size{1.f};
    int sides = 8;
    std::string animator;

    static ShowcaseObject Read(const engine::JsonReader& _Reader);
};

/// An object that circles a centre leaving a trail.
struct ShowcaseTrail {
    glm::vec3 centre{0.f};
    float radius = 3.f;
    float secondsPerTurn = 3.f;
    glm::vec4 color{1.f};
    float width = 0.2f;
    float time = 0.5f;
    float markerSize = 0.2f;

    static ShowcaseTrail Read(const engine::JsonReader& _Reader);
};

/// Particle bursts set off over and over at a point.
struct ShowcaseBursts {
    glm::vec3 position{0.f};
    float every = 1.f;
    glm::vec4 color{1.f};
    int count = 12;
    float speed = 3.f;
    float lifetime = 0.6f;

    static ShowcaseBursts Read(const engine::JsonReader& _Reader);
};

/// The whole showcase as authored in content/scenes/showcase.json.
struct ShowcaseSettings {
    glm::vec4 fogColor{0.8f, 0.88f, 0.92f, 1.f};
    glm::vec3 sunColor{1.f};
    float sunIntensity = 1.f;
    glm::vec3 sunRotation{50.f, -30.f, 0.f};
    glm::vec2 waterSize{60.f, 120.f};
    glm::vec4 waterColor{0.3f, 0.6f, 0.8f, 1.f};
    float swellAmplitude = 0.15f;
    float swellPeriod = 4.f;
    float swellLength = 9.f;
    std::vector<engine::CameraSettings> cameras;
    std::vector<ShowcaseObject> objects;
    std::map<std::string, engine::AnimatorController> animators;
    std::optional<ShowcaseTrail> trail;
    std::optional<ShowcaseBursts> bursts;

    static ShowcaseSettings Read(const engine::JsonReader& _Reader);
};

/// Registers the showcase scene when the content folder has its file; problems in the file are added to
/// _Errors (naming the file and the field) and the scene is then not registered.
void RegisterShowcaseScene(engine::EngineContext& _Context, engine::ContentErrors& _Errors);

/// A rotation from pitch (about x, positive looks down), yaw (about y) and roll (about z), in degrees.

} // namespace platform
