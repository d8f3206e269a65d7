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

/// The content of the info popup that announces a newly unlocked unit: its name and its icon.
class NewShardableUI : public engine::Component {
public:
    using engine::Component::Component;

    /// The content's parts in content/ui/NewShardableUI.json.
    static const PanelDeclaration<NewShardableUI>& Declaration();
    void Init(const std::string& _Name, const std::string& _Icon);

private:
    engine::Ref<engine::TextLabel> m_NameText;
    engine::Ref<engine::Image> m_Icon;
};

} // namespace game
