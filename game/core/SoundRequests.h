#pragma once

#include "game/core/SoundId.h"

#include <array>

namespace game {

/// The sounds asked for since the last frame was served, one flag per sound (several requests of one
/// sound in a frame make one sound). Any part of the game asks
/// through RequestSound, beside its haptic request, without knowing who plays it; the sound manager
/// serves and clears the requests after all per-frame calls of the frame, as the haptics are served.
struct SoundRequests {
    std::array<bool, c_SoundCount> requested{};

    void Clear() { requested.fill(false); }
};

/// Asks for the sound to play at the end of this frame.
void RequestSound(SoundId _Sound);
/// The requests of this engine context.
SoundRequests& PendingSoundRequests();

} // namespace game
