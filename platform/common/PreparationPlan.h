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

/// While the upgrade tutorial runs, the tap it asks for, as a new player reads it: on the control its
/// highlight lies over, once the highlight there takes the press. None while it waits between two taps,
/// or when it is not running.
std::optional<PointerGesture> PlanUpgradeTutorialTap();
/// Whether the upgrade tutorial is running: only what it highlights can be pressed.
bool IsUpgradeTutorialPlaying();

/// The tap that leads on towards the fight from whatever the preparation screen shows: the close button
/// of a popup on top of it, the upgrade tutorial's tap while it runs, else the way to Play. None when
/// nothing there is pressable.
std::optional<PointerGesture> PlanWayIn();

/// What the bot did on the preparation screen, by kind of tap.
struct PreparationTaps {
    int upgrades = 0;
    int equips = 0;
    int purchases = 0;
    int play = 0;
    /// Taps the upgrade tutorial asked for.
    int tutorial = 0;
};

/// The bot's next tap on the preparation screen, judged afresh on every call, as a sensible player
/// would go about it: it closes an announcement ("New Unit"); while the upgrade tutorial runs it makes
/// only the taps the tutorial asks for, and its own plan waits; with the unit popup open, it upgrades the
/// kind while it can, equips it when the deck wants it, and else closes the popup; while an equip waits, it
/// taps the slot to fill (a free one, else one holding a kind the deck does not want); it opens the popup of
/// a kind that can level up or that the deck wants (the strongest unlocked kinds by level, the first loaded
/// among equals); it buys the skill tree's step when it can pay; and last it goes to the fight. None while
/// something it wants to press is not pressable yet (a fade, a slide), or when the screen is not up.
std::optional<PointerGesture> PlanPreparation(PreparationTaps& _Taps);

/// Whether the chapter is on its preparation screen: the phase is the preparation's and no fight has
/// started.
bool IsPreparing();

} // namespace platform
