#pragma once

#include "game/ui/PanelUI.h"

namespace game {

template <class Owner>
struct PanelDeclaration;

/// The unit upgrade panel of the preparation screen.
class PanelUI_Upgrade : public PanelUI {
public:
    using PanelUI::PanelUI;

    /// Its parts, in the preparation screen's file.
    static const PanelDeclaration<PanelUI_Upgrade>& Declaration();
};

} // namespace game
