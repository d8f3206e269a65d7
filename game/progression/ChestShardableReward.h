#pragma once

#include <glm/glm.hpp>
#include <string>

namespace game {

/// Shards of one ally unit kind handed out by the end-of-chapter chest.
struct ChestShardableReward {
    /// The key of the kind that received the shards.
    std::string m_ShardableKey;
    glm::vec4 m_BackColor{1.f};
    int m_Amount = 0;
};

} // namespace game
