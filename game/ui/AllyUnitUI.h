#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
} // namespace engine

namespace game {

class AllyUnitData;
template <class Owner>
struct PanelDeclaration;

/// One ally unit kind's entry in the upgrade panel, in a block or on a deck slot: its icon on its
/// colour, and, once unlocked, its level, its shard bar towards the next level and a badge when it can
/// be upgraded. Pressing it opens the kind's popup.
class AllyUnitUI : public engine::Component {
public:
    using engine::Component::Component;

    /// The entry's parts and colours, in content/ui/AllyUnitUI.json.
    static const PanelDeclaration<AllyUnitUI>& Declaration();

    /// Shows the kind on its background colour.
    void Init(AllyUnitData& _AllyUnitData);
    /// Reads the kind again: locked or unlocked, level, shards and badge.
    void Refresh();
    /// The press on the entry: the collection opens the kind's popup.
    void OnButtonTap();

    const AllyUnitData* GetAllyUnitData() const { return m_AllyUnitData; }
    /// The entry's button, for players that press it through the pointer.
    engine::Button* GetButton() const { return m_Button.Get(); }
    bool IsNotifShown() const;

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    engine::Ref<engine::TextLabel> m_LevelText;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Image> m_Background;
    engine::Ref<engine::GameObject> m_UnlockedContainer;
    engine::Ref<engine::GameObject> m_LockedContainer;
    engine::Ref<engine::GameObject> m_Notif;
    engine::Ref<engine::Image> m_ShardFill;
    engine::Ref<engine::TextLabel> m_ShardText;
    glm::vec4 m_ShardFillColor{1.f};
    glm::vec4 m_ShardCompleteColor{1.f};
    engine::Ref<engine::TextLabel> m_NameText;
    engine::Ref<engine::Button> m_Button;
    AllyUnitData* m_AllyUnitData = nullptr;
};

/// The shard bar of a kind as the entry and the popup show it: the fill is shards over goal, the text
/// "count/goal", and the colour the complete one once the goal is reached.
void ShowShards(const AllyUnitData& _AllyUnitData, engine::Image* _Fill, engine::TextLabel* _Text,
                const glm::vec4& _FillColor, const glm::vec4& _CompleteColor);

} // namespace game
