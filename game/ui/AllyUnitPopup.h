#pragma once

#include "engine/core/Ref.h"
#include "game/ui/View.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class TextLabel;
} // namespace engine

namespace game {

class AllyUnitData;
class ShardableStatUI;
template <class Owner>
struct PanelDeclaration;

/// The details of one ally unit kind: name, description, icon, level, shard bar, the stats the kind
/// shows at its level, and the upgrade and equip buttons, which the collection answers.
class AllyUnitPopup : public View<AllyUnitPopup> {
public:
    using View::View;
    /// Keeps the base's Init() (the hidden state) next to Init(kind).
    using View::Init;

    /// The popup's parts and colours, in content/ui/AllyUnitPopup.json.
    static const PanelDeclaration<AllyUnitPopup>& Declaration();

    /// Fills the popup with the kind: its texts and icon, one stat row per displayed stat, then Refresh.
    void Init(AllyUnitData& _AllyUnitData);
    /// Reads the kind again: level, stat values, shards, and which buttons apply.
    void Refresh();

    void OnEquipButton();
    void OnUpgradeButton();
    void OnCloseButton();

    const AllyUnitData* GetAllyUnitData() const { return m_AllyUnitData; }
    const std::vector<engine::Ref<ShardableStatUI>>& GetStatUIs() const { return m_StatUIs; }
    engine::Button* GetEquipButton() const { return m_EquipButton.Get(); }
    engine::Button* GetUpgradeButton() const { return m_UpgradeButton.Get(); }
    engine::Button* GetCloseButton() const { return m_CloseButton.Get(); }
    bool IsUpgradeNotifShown() const;
    std::string GetLevelText() const;

private:
    engine::Ref<engine::TextLabel> m_NameText;
    engine::Ref<engine::TextLabel> m_DescText;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::TextLabel> m_LevelText;
    engine::Ref<engine::Image> m_Background;
    std::string m_StatUIPrefab;
    engine::Ref<engine::RectTransform> m_StatContainer;
    engine::Ref<engine::GameObject> m_ShardContainer;
    engine::Ref<engine::Image> m_ShardFill;
    engine::Ref<engine::TextLabel> m_ShardText;
    glm::vec4 m_ShardFillColor{1.f};
    glm::vec4 m_ShardCompleteColor{1.f};
    engine::Ref<engine::Button> m_EquipButton;
    engine::Ref<engine::Button> m_UpgradeButton;
    engine::Ref<engine::GameObject> m_UpgradeNotif;
    engine::Ref<engine::Button> m_CloseButton;
    AllyUnitData* m_AllyUnitData = nullptr;
    std::vector<engine::Ref<ShardableStatUI>> m_StatUIs;
    /// The index in the kind's stats of each row's stat.
    std::vector<int> m_StatIndices;
};

} // namespace game
