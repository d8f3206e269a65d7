#pragma once

#include "engine/events/Event.h"

namespace game {

/// The loaded chapter's "game finished" event, on which every unit stops; nullptr while the scene has
/// no game manager.
engine::Event<>* FindGameFinishedEvent();

} // namespace game
