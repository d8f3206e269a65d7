#pragma once

#include "game/ui/UiPanels.h"

#include <vector>

namespace game {

/// Every interface panel of the game, in loading order: the views and popups of every subsystem, the
/// card screen and the tutorial overlay too. A new view or popup adds one line here.
const std::vector<UiPanel>& GamePanels();

} // namespace game
