#pragma once

#include "game/core/SingletonMB.h"

namespace game {

/// The sound's switches and volumes as the settings screens see them. The sound manager (game/world) is
/// the one set of switches of a scene; a screen turns them through this class without including the
/// manager. Each stores its setting (not flushed) and applies it at once.
class SoundSwitches : public SingletonMB<SoundSwitches> {
public:
    using SingletonMB::SingletonMB;

    virtual void EnableSoundEffects(bool _Enable) = 0;
    virtual void EnableMusic(bool _Enable) = 0;
    /// A volume from 0 (silent) to 1 (full).
    virtual void SetSoundEffectsVolume(float _Volume) = 0;
    virtual void SetMusicVolume(float _Volume) = 0;
};

} // namespace game
