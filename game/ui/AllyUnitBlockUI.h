#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class TextLabel;
} // namespace engine

namespace game {

class AllyUnitData;
template <class Owner>
struct PanelDeclaration;
class AllyUnitUI;

/// A block of kind entries in the upgrade panel, with or without a header ("Locked"). The block's
/// layout sizes it to its header and its entries.
class AllyUnitBlockUI : public engine::Component {
public:
    using engine::Component::Component;

    /// The block's parts, in content/ui/AllyUnitBlockUI.json.
    static const PanelDeclaration<AllyUnitBlockUI>& Declaration();

    /// Shows the header with its text, or no header at all.
    void Init(bool _HasHeader, const std::string& _HeaderStr);
    /// Adds an entry for the kind.
    void RegisterAllyUnit(AllyUnitData& _AllyUnitData);
    void Refresh();
    /// The first entry of the kind, or nullptr.
    AllyUnitUI* GetAllyUnitUI(const AllyUnitData& _AllyUnitData) const;

    const std::vector<engine::Ref<AllyUnitUI>>& GetAllyUnitUIs() const { return m_AllyUnitUIs; }
    bool HasHeader() const;

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    engine::Ref<engine::GameObject> m_ContentSizeFitter;
    float m_HeaderSize = 80.f;
    engine::Ref<engine::GameObject> m_HeaderContainer;
    engine::Ref<engine::TextLabel> m_HeaderText;
    std::string m_AllyUnitUIPrefab;
    engine::Ref<engine::RectTransform> m_Container;
    std::vector<engine::Ref<AllyUnitUI>> m_AllyUnitUIs;
};

} // namespace game
