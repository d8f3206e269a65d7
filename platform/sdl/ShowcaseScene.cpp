/*
 * Turns a JSON content file into a scene that can be built on request. The Read functions fill
 * plain settings structs and report bad fields to a shared error list, and a file with errors is
 * never registered. The registered callback carries its own copy of the settings and creates the
 * sun, cameras, sea, listed objects and the optional trail and bursts from it. The order of the
 * object list matters: a parent has to come before its children, which is checked at load time so
 * that building can look names up without checks.
 */
#include "platform/sdl/ShowcaseScene.h"

#include "engine/render/CameraSettings.h"
#include "engine/render/MeshModel.h"
#include "engine/resources/CommonRanges.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/JsonReader.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

/// Moves its object round a circle at a steady pace (scaled time).
class Orbit : public engine::Component {
public:
    Orbit(engine::GameObject& _Owner, const ShowcaseTrail& _Settings)
        : Component(_Owner), m_Settings(_Settings) {}

protected:
    void Update() override {
        constexpr double tau = 2.0 * std::numbers::pi;
        // The angle comes from absolute time rather than from summed steps, so uneven frames cause
        // no drift.
        const double turns = engine::CurrentContext().time.GetTime() / m_Settings.secondsPerTurn;
        // Whole turns are dropped while still in double, so precision holds however long the game
        // runs. With 8 seconds per turn at time 18, turns is 2.25, the rest 0.25, and the angle a
        // quarter circle, which puts the object at centre plus radius along z.
        const float angle = static_cast<float>(std::fmod(turns, 1.0) * tau);
        GetTransform().SetPosition(m_Settings.centre +
                                   m_Settings.radius * glm::vec3(std::cos(angle), 0.f, std::sin(angle)));
    }

private:
    // Held by value, so the component does not depend on the lifetime of the settings it was made
    // from.
    ShowcaseTrail m_Settings;
};

/// Sets off a particle burst at its object every few seconds of scaled time.
class BurstSpawner : public engine::Component {
public:
    BurstSpawner(engine::GameObject& _Owner, const ShowcaseBursts& _Settings)
        : Component(_Owner), m_Settings(_Settings) {}

protected:
    void Update() override {
        m_Wait -= engine::CurrentContext().time.GetDeltaTime();
        if (m_Wait > 0.f) {
            return;
        }
        // Adding the period instead of assigning it carries the overshoot into the next wait: with
        // a period of 2, a wait of -0.2 becomes 1.8. An update starts at most one burst, so after
        // a very long frame the wait stays negative and the following updates catch up one by one.
        m_Wait += m_Settings.every;
        engine::GameObject& effect = GetScene().CreateGameObject("Burst");
        // The place comes from the settings, whatever the spawner's own transform is.
        effect.GetTransform().SetPosition(m_Settings.position);
        auto& burst = effect.AddComponent<engine::ParticleBurst>();
        burst.SetColor(m_Settings.color);
        burst.SetCount(m_Settings.count);
        burst.SetSpeed(m_Settings.speed);
        burst.SetLifetime(m_Settings.lifetime);
    }

private:
    ShowcaseBursts m_Settings;
    // Starts at zero, so the first update already sets off a burst.
    float m_Wait = 0.f;
};

// Creates one listed object and records its transform by name, so that later entries can hang
// under it.
void AddObject(engine::Scene& _Scene, const ShowcaseSettings& _Settings, const ShowcaseObject& _Object,
               std::map<std::string, engine::Transform*>& _Named) {
    // For an unknown name the map would insert a null pointer and the object would silently become
    // a root; CheckReferences has ruled that out before the scene is registered.
    engine::Transform* parent = _Object.parent.empty() ? nullptr : _Named[_Object.parent];
    engine::GameObject& object = _Scene.CreateGameObject(_Object.name, parent);
    object.GetTransform().SetLocalPosition(_Object.position);
    object.GetTransform().SetLocalRotation(engine::RotationFromDegrees(_Object.rotation));
    // When a name occurs twice the later object replaces the earlier one here, so children listed
    // after it attach to the later one.
    _Named[_Object.name] = &object.GetTransform();
    // An object without a shape gets no mesh and can still serve as a parent that moves or groups
    // others.
    if (_Object.shape) {
        auto& mesh = object.AddComponent<engine::MeshRenderer>();
        mesh.SetShape(*_Object.shape);
        mesh.SetColor(_Object.color);
        mesh.SetSize(_Object.size);
        mesh.SetSides(_Object.sides);
    }
    if (!_Object.animator.empty()) {
        auto& animator = object.AddComponent<engine::Animator>();
        // The lookup throws on a missing key, so it too relies on CheckReferences.
        animator.SetController(_Settings.animators.at(_Object.animator));
    }
}

void BuildShowcase(engine::Scene& _Scene, const ShowcaseSettings& _Settings) {
    // The fog colour is kept in the engine context and not in the scene, so each build has to set
    // it.
    engine::CurrentContext().fogColor = _Settings.fogColor;
    engine::GameObject& sun = _Scene.CreateGameObject("Sun");
    sun.GetTransform().SetRotation(engine::RotationFromDegrees(_Settings.sunRotation));
    auto& light = sun.AddComponent<engine::Light>();
    light.SetColor(_Settings.sunColor);
    light.SetIntensity(_Settings.sunIntensity);

    for (const engine::CameraSettings& camera : _Settings.cameras) {
        camera.Create(_Scene);
    }
    auto& water = _Scene.CreateGameObject("Sea").AddComponent<engine::WaterSurface>();
    water.SetSize(_Settings.waterSize);
    water.SetColor(_Settings.waterColor);
    water.SetSwellAmplitude(_Settings.swellAmplitude);
    water.SetSwellPeriod(_Settings.swellPeriod);
    water.SetSwellLength(_Settings.swellLength);

    // Lives just for this build; it resolves parent names while the list is walked once from front
    // to back.
    std::map<std::string, engine::Transform*> named;
    for (const ShowcaseObject& object : _Settings.objects) {
        AddObject(_Scene, _Settings, object, named);
    }
    if (_Settings.trail) {
        engine::GameObject& flyer = _Scene.CreateGameObject("Flyer");
        flyer.AddComponent<Orbit>(*_Settings.trail);
        auto& marker = flyer.AddComponent<engine::MeshRenderer>();
        marker.SetColor(_Settings.trail->color);
        marker.SetSize(glm::vec3(_Settings.trail->markerSize));
        auto& trail = flyer.AddComponent<engine::TrailRenderer>();
        trail.SetColor(_Settings.trail->color);
        trail.SetWidth(_Settings.trail->width);
        trail.SetTime(_Settings.trail->time);
    }
    if (_Settings.bursts) {
        _Scene.CreateGameObject("Bursts").AddComponent<BurstSpawner>(*_Settings.bursts);
    }
}

/// Records every object whose parent or animator names nothing defined before it.
void CheckReferences(const engine::JsonReader& _Reader, const ShowcaseSettings& _Settings) {
    std::map<std::string, bool> seen;
    for (std::size_t index = 0; index < _Settings.objects.size(); ++index) {
        const ShowcaseObject& object = _Settings.objects[index];
        const engine::JsonReader field = _Reader.Child("objects").Element(index);
        // Names count from their own entry onwards, so a child listed before its parent is
        // reported under the child's index.
        if (!object.parent.empty() && !seen.contains(object.parent)) {
            field.Child("parent").Fail("the name of an object listed before this one");
        }
        if (!object.animator.empty() && !_Settings.animators.contains(object.animator)) {
            field.Child("animator").Fail("the name of an animator in \"animators\"");
        }
        // Recorded after the checks above, so an object that names itself as its parent is
        // reported too.
        seen[object.name] = true;
    }
}

} // namespace

ShowcaseObject ShowcaseObject::Read(const engine::JsonReader& _Reader) {
    ShowcaseObject object;
    object.name = _Reader.Required<std::string>("name");
    object.parent = _Reader.Optional<std::string>("parent", "");
    // An empty name stands for no parent, the same test that AddObject and CheckReferences make.
    object.position = _Reader.Optional<glm::vec3>("position", object.position, engine::ranges::c_Position);
    object.rotation = _Reader.Optional<glm::vec3>("rotation", object.rotation, engine::ranges::c_Angle);
    if (_Reader.Has("shape")) {
        object.shape = engine::MeshShapeFromName(_Reader.Required<std::string>("shape"));
        if (!object.shape) {
            _Reader.Child("shape").Fail("one of box, cylinder, cone, plane");
        }
        // A colour is demanded just for objects that have a shape, since nothing else would use
        // it.
        object.color = _Reader.Required<glm::vec4>("color", engine::ranges::c_Colour);
    }
    // Size and sides are read and range-checked even without a shape, though AddObject then leaves
    // them unused.
    object.size = _Reader.Optional<glm::vec3>("size", object.size, engine::ranges::c_Size);
    // A round shape needs at least three sides.
    object.sides = _Reader.Optional<int>("sides", object.sides, engine::ContentRange<int>{3, 64});
    object.animator = _Reader.Optional<std::string>("animator", "");
    return object;
}

ShowcaseTrail ShowcaseTrail::Read(const engine::JsonReader& _Reader) {
    ShowcaseTrail trail;
    trail.centre = _Reader.Required<glm::vec3>("centre", engine::ranges::c_Position);
    trail.radius = _Reader.Required<float>("radius", engine::ranges::c_Size);
    // Orbit divides by this value, so the range has to keep zero out.
    trail.secondsPerTurn = _Reader.Required<float>("secondsPerTurn", engine::ranges::c_Duration);
    trail.color = _Reader.Required<glm::vec4>("color", engine::ranges::c_Colour);
    trail.width = _Reader.Required<float>("width", engine::ContentRange<float>{0.001f, 100.f});
    trail.time = _Reader.Required<float>("time", engine::ranges::c_Duration);
    trail.markerSize = _Reader.Optional<float>("markerSize", trail.markerSize, engine::ranges::c_Size);
    return trail;
}

ShowcaseBursts ShowcaseBursts::Read(const engine::JsonReader& _Reader) {
    ShowcaseBursts bursts;
    bursts.position = _Reader.Required<glm::vec3>("position", engine::ranges::c_Position);
    // A burst is started in a loop of this period; each particle is an object of its own.
    bursts.every = _Reader.Required<float>("every", engine::ContentRange<float>{0.05f, 3600.f});
    bursts.color = _Reader.Required<glm::vec4>("color", engine::ranges::c_Colour);
    // At both limits, 500 particles every 0.05 seconds, this comes to 10,000 new objects per
    // second.
    bursts.count = _Reader.Required<int>("count", engine::ContentRange<int>{1, 500});
    bursts.speed = _Reader.Required<float>("speed", engine::ranges::c_Speed);
    bursts.lifetime = _Reader.Required<float>("lifetime", engine::ranges::c_Duration);
    return bursts;
}

ShowcaseSettings ShowcaseSettings::Read(const engine::JsonReader& _Reader) {
    ShowcaseSettings settings;
    settings.fogColor = _Reader.Required<glm::vec4>("fogColor", engine::ranges::c_Colour);
    const engine::JsonReader sun = _Reader.Child("sun");
    // Read as four components like the other colours; the alpha is then dropped.
    settings.sunColor = glm::vec3(sun.Required<glm::vec4>("color", engine::ranges::c_Colour));
    settings.sunIntensity = sun.Required<float>("intensity", engine::ContentRange<float>{0.f, 10.f});
    settings.sunRotation = sun.Required<glm::vec3>("rotation", engine::ranges::c_Angle);
    const engine::JsonReader water = _Reader.Child("water");
    settings.waterSize = water.Required<glm::vec2>("size", engine::ranges::c_Size);
    settings.waterColor = water.Required<glm::vec4>("color", engine::ranges::c_Colour);
    settings.swellAmplitude = water.Required<float>("swellAmplitude", engine::ranges::c_Size);
    // The swell's phase divides by its period and its length.
    settings.swellPeriod = water.Required<float>("swellPeriod", engine::ranges::c_Duration);
    settings.swellLength = water.Required<float>("swellLength", engine::ContentRange<float>{0.01f, 10000.f});
    settings.cameras = _Reader.Required<std::vector<engine::CameraSettings>>("cameras");
    const engine::JsonReader animators = _Reader.Child("animators");
    // The animators are optional: if the value is absent or not an object the map stays empty, and
    // an object that names one is reported by CheckReferences.
    if (const nlohmann::json* value = animators.Value(); value != nullptr && value->is_object()) {
        for (const auto& [name, controller] : value->items()) {
            settings.animators[name] = animators.Required<engine::AnimatorController>(name);
        }
    }
    settings.objects = _Reader.Required<std::vector<ShowcaseObject>>("objects");
    if (_Reader.Has("trail")) {
        settings.trail = _Reader.Required<ShowcaseTrail>("trail");
    }
    if (_Reader.Has("bursts")) {
        settings.bursts = _Reader.Required<ShowcaseBursts>("bursts");
    }
    // Has to follow the reading of both the objects and the animators, because it compares one
    // with the other.
    CheckReferences(_Reader, settings);
    return settings;
}

void RegisterShowcaseScene(engine::EngineContext& _Context, engine::ContentErrors& _Errors) {
    const std::filesystem::path file = _Context.contentRoot / c_ShowcaseFile;
    std::error_code error;
    // A missing file is no error, the scene is just not offered. The overload with an error code
    // does not throw, and a failed query counts as missing.
    if (!std::filesystem::exists(file, error)) {
        return;
    }
    const std::optional<nlohmann::json> json = engine::ParseJsonFile(file, _Errors);
    if (!json) {
        return;
    }
    const engine::JsonReader reader(*json, file, _Errors, file.stem().string());
    const ShowcaseSettings settings = ShowcaseSettings::Read(reader);
    // Reading carries on past bad fields, so the settings may be incomplete here. Errors that
    // other files left in the shared list do not block this scene.
    if (_Errors.HasErrorsIn(file)) {
        return;
    }
    // The settings are captured by copy because the callback outlives this function, along with
    // its JSON and reader; each build starts from the same values.
    _Context.scenes.Register(c_ShowcaseSceneName,
                             [settings](engine::Scene& _Scene) { BuildShowcase(_Scene, settings); });
}

} // namespace platform
