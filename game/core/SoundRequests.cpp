/*
 * Sets flags in the one request set of the current engine context, where they stay until cleared.
 */
#include "game/core/SoundRequests.h"

#include "engine/core/EngineContext.h"

namespace game {

void RequestSound(SoundId _Sound) {
    PendingSoundRequests().requested[static_cast<std::size_t>(_Sound)] = true;
}

SoundRequests& PendingSoundRequests() {
    return engine::CurrentContext().ClassWide<SoundRequests>();
}

} // namespace game
