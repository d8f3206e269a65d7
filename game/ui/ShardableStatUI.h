#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class TextLabel;
} // namespace engine

namespace game {

template <class Owner>
struct PanelDeclaration;

/// One stat row of the unit popup: name, icon and the value at the kind's level.
class ShardableStatUI : public engine::Component {
public:
    using engine::Component::Component;

    /// The row's parts, in content/ui/ShardableStatUI.json.
    static const PanelDeclaration<ShardableStatUI>& Declaration();

    void Init(const std::string& _NameStr, const std::string& _Icon);
    void Refresh(const std::string& _ValueStr);

    std::string GetName() const;
    std::string GetValue() const;

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    engine::Ref<engine::TextLabel> m_NameText;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::TextLabel> m_ValueText;
};

} // namespace game
