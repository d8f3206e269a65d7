#pragma once

#include <glm/glm.hpp>

namespace game {

class ShardableData;

/// Shards of one kind handed out by the end-of-chapter chest.
struct ChestShardableReward {
    /// The kind that received the shards; a loaded data asset, which outlives every scene.
    const ShardableData* m_ShardableData = nullptr;
    /// A copy of the kind's background colour.
    glm::vec4 m_BackColor{1.f};
    int m_Amount = 0;
};

} // namespace game
