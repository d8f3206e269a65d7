#pragma once

#include "engine/core/Component.h"

namespace game {

/// Base of the three panels of the preparation screen (upgrade, combat, skill tree); the screen shows
/// exactly one of them at a time.
class PanelUI : public engine::Component {
public:
    using engine::Component::Component;

protected:
    bool WantsFrameCalls() const override { return false; }
};

} // namespace game
