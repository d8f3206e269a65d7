#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonReader.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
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
    /// The rotation as a quaternion, made once when the part is read.
    glm::quat localRotation = glm::identity<glm::quat>();

    static MeshPart Read(const JsonReader& _Reader);
};

/// A small low-poly model authored in content as a list of shapes, each under the root or under an
/// earlier part. Planks, units, enemies and scenery are all built this way. A model is read once and
/// then only built, many times: what building needs is worked out when it is read.
struct MeshModel {
    std::vector<MeshPart> parts;

    /// Reads the parts and checks that every parent names an earlier part.
    static MeshModel Read(const JsonReader& _Reader);
    /// Creates the parts as children of _Root, in order.
    void Build(GameObject& _Root) const;
    /// How many of the parts hang right under the root, for a builder that makes room for its children.
    std::size_t RootPartCount() const;

private:
    /// For each part, the index of the part it hangs under (the last earlier part of that name), or
    /// c_OnRoot; and how many parts hang under the root and under each part.
    struct Links {
        std::vector<std::size_t> parentOf;
        std::vector<std::size_t> childCounts;
        std::size_t rootChildCount = 0;
    };
    static constexpr std::size_t c_OnRoot = static_cast<std::size_t>(-1);
    /// Parts a model of usual size has at most: their transforms are noted on the stack while it is built.
    static constexpr std::size_t c_ShortModel = 32;
    static Links LinksOf(const std::vector<MeshPart>& _Parts);

    /// Made by Read, so that a build searches nothing; a model put together in code has none and works
    /// them out on each build.
    std::optional<Links> m_Links;
};

/// A rotation from pitch, yaw and roll in degrees (applied yaw, then pitch, then roll).
glm::quat RotationFromDegrees(const glm::vec3& _Degrees);

} // namespace engine
