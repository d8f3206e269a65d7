#pragma once

#include "game/core/SingletonMB.h"

namespace game {

/// The haptics' on/off switch as the settings screens see it. The vibration manager (game/world) is the
/// one switch of a scene; a screen turns it through this class without including the manager.
class HapticsSwitch : public SingletonMB<HapticsSwitch> {
public:
    using SingletonMB::SingletonMB;

    /// Stores the setting (not flushed) and switches haptics on or off.
    virtual void EnableVibrations(bool _Enable) = 0;
};

} // namespace game
