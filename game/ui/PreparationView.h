#pragma once

#include "game/ui/View.h"

namespace game {

/// The screen before a fight. Here it is the view the phase binding shows and hides; its panels (upgrade,
/// combat, skill tree) come with the preparation screen's own work.
class PreparationView : public View<PreparationView> {
public:
    using View::View;
};

} // namespace game
