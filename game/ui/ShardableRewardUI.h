#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/PanelParts.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Image;
class TextLabel;
} // namespace engine

namespace game {

class ShardableData;

/// One reward card of the chest show: the kind's name and icon on its colour, the shards won ("x10")
/// and the kind's shards toward its next level as a fill and a text ("12/15").
class ShardableRewardUI : public engine::Component {
public:
    using engine::Component::Component;

    /// The card's parts, from its layout file.
    static const PanelDeclaration<ShardableRewardUI>& Declaration();

    /// Shows the kind with its saved shards, which already include this reward.
    void Init(const ShardableData& _ShardableData, const glm::vec4& _BackColor, int _Amount);

    const ShardableData* GetShardableData() const { return m_ShardableData; }
    engine::TextLabel* GetAmountText() const { return m_AmountText.Get(); }
    engine::TextLabel* GetShardText() const { return m_ShardText.Get(); }
    engine::Image* GetShardFill() const { return m_ShardFill.Get(); }

private:
    engine::Ref<engine::Image> m_Background;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::TextLabel> m_NameText;
    engine::Ref<engine::TextLabel> m_AmountText;
    engine::Ref<engine::Image> m_ShardFill;
    engine::Ref<engine::TextLabel> m_ShardText;
    const ShardableData* m_ShardableData = nullptr;
};

} // namespace game
