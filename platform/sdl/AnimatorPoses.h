#pragma once

#include <glm/glm.hpp>

#include <unordered_map>

namespace engine {
class Scene;
class Transform;
} // namespace engine

namespace platform {

/// The moves of a scene's active animators for one frame, gathered once from the scene's list of
/// animators, so that each mesh and sprite below an animated object finds its move by walking up its
/// parents instead of searching every one of them for an animator.
class AnimatorPoses {
public:
    /// Forgets the last frame's moves and keeps those of the animators active now.
    void Gather(const engine::Scene& _Scene);

    /// A world matrix of something on or below an animated object, moved by the pose of the nearest
    /// active animator on the object or above it: the pose's offset and scale apply in the animated
    /// object's own space. Unchanged when no active animator was gathered there.
    glm::mat4 Apply(const engine::Transform& _Transform, const glm::mat4& _World) const;

private:
    /// By the animated object's transform: its pose carried into world space.
    std::unordered_map<const engine::Transform*, glm::mat4> m_Moves;
};

} // namespace platform
