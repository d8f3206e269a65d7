#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class TextLabel;
} // namespace engine

namespace game {

/// The content of the info popup that announces a newly unlocked unit: its name and its icon.
class NewShardableUI : public engine::Component {
public:
    using engine::Component::Component;

    void SetParts(engine::TextLabel* _NameText, engine::Image* _Icon);
    void Init(const std::string& _Name, const std::string& _Icon);

private:
    engine::Ref<engine::TextLabel> m_NameText;
    engine::Ref<engine::Image> m_Icon;
};

} // namespace game
