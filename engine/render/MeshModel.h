#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonReader.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// One shape of a model: where it sits under its parent part (or the model's root), and how it looks.
struct MeshPart {
    std::string name;
    /// The part it hangs under; empty for the model's root.
    std::string parent;
    glm::vec3 position{0.f};
    /// Pitch, yaw and roll in degrees.
    glm::vec3 rotation{0.f};
    MeshShape shape = MeshShape::Box;
    glm::vec4 color{1.f};
    glm::vec3 size{1.f};
    int sides = 8;

    static MeshPart Read(const JsonReader& _Reader);
};

/// A small low-poly model authored in content as a list of shapes, each under the root or under an
/// earlier part. Planks, units, enemies and scenery are all built this way.
struct MeshModel {
    std::vector<MeshPart> parts;

    /// Reads the parts and checks that every parent names an earlier part.
    static MeshModel Read(const JsonReader& _Reader);
    /// Creates the parts as children of _Root, in order; returns the created objects.
    std::vector<GameObject*> Build(GameObject& _Root) const;
};

/// A rotation from pitch, yaw and roll in degrees (applied yaw, then pitch, then roll).
glm::quat RotationFromDegrees(const glm::vec3& _Degrees);

} // namespace engine
