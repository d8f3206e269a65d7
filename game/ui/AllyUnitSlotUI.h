#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Button;
class RectTransform;
} // namespace engine

namespace game {

class AllyUnitData;
template <class Owner>
struct PanelDeclaration;
class AllyUnitUI;

/// One of the four deck slots at the top of the upgrade panel: the kind on it (or nothing), and an
/// equip button shown while the player chooses the slot for a kind.
class AllyUnitSlotUI : public engine::Component {
public:
    using engine::Component::Component;

    /// The slot's parts, in content/ui/AllyUnitSlotUI.json.
    static const PanelDeclaration<AllyUnitSlotUI>& Declaration();

    /// Gives the slot its deck index and hides its equip button.
    void Init(int _Index);
    /// Shows the kind on the slot (a new entry when the slot had none), or frees the slot (nullptr).
    void SetAllyUnit(AllyUnitData* _AllyUnitData);
    void EnableEquipButton(bool _Enable);
    /// The equip button: the pending kind goes on this slot.
    void OnEquipButton();

    int GetIndex() const { return m_Index; }
    const AllyUnitData* GetAllyUnitData() const { return m_AllyUnitData; }
    AllyUnitUI* GetAllyUnitUI() const { return m_AllyUnitUI.Get(); }
    engine::Button* GetEquipButton() const { return m_EquipButton.Get(); }

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    std::string m_AllyUnitUIPrefab;
    engine::Ref<engine::RectTransform> m_Container;
    engine::Ref<engine::Button> m_EquipButton;
    int m_Index = 0;
    AllyUnitData* m_AllyUnitData = nullptr;
    engine::Ref<AllyUnitUI> m_AllyUnitUI;
};

} // namespace game
