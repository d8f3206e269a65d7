#pragma once

#include "game/ui/PanelUI.h"

namespace game {

/// The unit upgrade panel of the preparation screen.
class PanelUI_Upgrade : public PanelUI {
public:
    using PanelUI::PanelUI;
};

} // namespace game
