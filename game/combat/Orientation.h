#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

/// The world up axis.
inline constexpr glm::vec3 c_WorldUp{0.f, 1.f, 0.f};

/// The rotation that turns the forward axis (+z) along _Forward with _Up kept up as well as it can be.
/// A direction along _Up itself turns with +z as the up hint instead; a zero direction gives the identity.
glm::quat LookRotation(const glm::vec3& _Forward, const glm::vec3& _Up = c_WorldUp);

} // namespace game
