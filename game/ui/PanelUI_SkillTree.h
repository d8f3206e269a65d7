#pragma once

#include "game/ui/PanelUI.h"

namespace game {

template <class Owner>
struct PanelDeclaration;

/// The skill tree panel of the preparation screen.
class PanelUI_SkillTree : public PanelUI {
public:
    using PanelUI::PanelUI;

    /// Its parts, in the preparation screen's file.
    static const PanelDeclaration<PanelUI_SkillTree>& Declaration();
};

} // namespace game
