#pragma once

#include "platform/common/PointerGesture.h"

#include <optional>

namespace engine {
class Selectable;
}

namespace platform {

/// A tap on the element's centre, when it is switched on, pressable and what the pointer would press
/// there (nothing covers it).
std::optional<PointerGesture> TapIfPressable(const engine::Selectable* _Target);

/// On the preparation screen, the tap that leads into the fight: on the combat panel's button when
/// another panel is open, else on Play. None when the screen is not up or nothing there is pressable.
std::optional<PointerGesture> PlanPlayTap();

/// Whether the chapter is on its preparation screen: the phase is the preparation's and no fight has
/// started.
bool IsPreparing();

} // namespace platform
