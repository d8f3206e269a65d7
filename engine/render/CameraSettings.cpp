/*
 * Reads a camera's description from JSON and builds a scene object with a Camera from it. Read
 * checks each value against its own range and then the lens values together; Create copies the
 * values without checking them again. A new lens setting has to be carried over in both places, or
 * the check and the finished camera would differ.
 */
#include "engine/render/CameraSettings.h"
#include "engine/resources/CommonRanges.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshModel.h"

namespace engine {

CameraSettings CameraSettings::Read(const JsonReader& _Reader) {
    CameraSettings camera;
    camera.name = _Reader.Required<std::string>("name");
    camera.position = _Reader.Required<glm::vec3>("position", ranges::c_Position);
    // Passing the member's current value as the fallback keeps the defaults in one place, the
    // struct itself.
    camera.rotation = _Reader.Optional<glm::vec3>("rotation", camera.rotation, ranges::c_Angle);
    camera.orthographic = _Reader.Optional<bool>("orthographic", false);
    // The range stays clear of 0 and 180 degrees, where the tangent of half the angle, on which a
    // perspective view rests, is 0 or unbounded.
    camera.fieldOfView =
        _Reader.Optional<float>("fieldOfView", camera.fieldOfView, ContentRange<float>{1.f, 179.f});
    camera.orthographicSize = _Reader.Optional<float>("orthographicSize", camera.orthographicSize,
                                                      ContentRange<float>{0.01f, 10000.f});
    // The part of the screen drawn, as fractions of its width and height.
    camera.viewport = _Reader.Optional<glm::vec4>("viewport", camera.viewport, ranges::c_Fraction);
    // Cameras draw in the order of their depth; a few are ever used.
    camera.depth = _Reader.Optional<float>("depth", 0.f, ContentRange<float>{-100.f, 100.f});
    camera.background = _Reader.Optional<glm::vec4>("background", camera.background, ranges::c_Colour);
    camera.main = _Reader.Optional<bool>("main", false);
    // A temporary lens is filled only for this check, because values that are each in range may
    // still not work together. The problem is reported on the whole camera object rather than on
    // one field.
    CameraLens lens;
    lens.orthographic = camera.orthographic;
    lens.verticalFovDegrees = camera.fieldOfView;
    lens.orthographicSize = camera.orthographicSize;
    lens.viewportRect = camera.viewport;
    if (const auto problem = DescribeLensProblem(lens)) {
        _Reader.Fail("a usable camera lens (" + *problem + ")");
    }
    return camera;
}

Camera& CameraSettings::Create(Scene& _Scene, Transform* _Parent) const {
    GameObject& object = _Scene.CreateGameObject(name, _Parent);
    object.GetTransform().SetPosition(position);
    // The rotation is authored in degrees per axis and converted here to the form the transform
    // takes.
    object.GetTransform().SetRotation(RotationFromDegrees(rotation));
    Camera& camera = object.AddComponent<Camera>();
    camera.Lens().orthographic = orthographic;
    camera.Lens().verticalFovDegrees = fieldOfView;
    camera.Lens().orthographicSize = orthographicSize;
    camera.Lens().viewportRect = viewport;
    camera.SetDepth(depth);
    camera.SetBackgroundColor(background);
    // SetMain takes the flag from the other cameras it finds, so among cameras created in the
    // current scene the last one marked main keeps it. Without the mark, the present main camera
    // is left as it is.
    if (main) {
        camera.SetMain();
    }
    return camera;
}

} // namespace engine
