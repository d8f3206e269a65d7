#pragma once

#include "game/ui/PanelUI.h"

namespace game {

/// The skill tree panel of the preparation screen.
class PanelUI_SkillTree : public PanelUI {
public:
    using PanelUI::PanelUI;
};

} // namespace game
