#pragma once

#include "engine/events/Event.h"
#include "game/core/SingletonMB.h"

namespace game {

/// The player's raft. This first form owns the event raised when the raft dies; its body, planks and
/// combat unit come with the raft work.
class Raft : public SingletonMB<Raft> {
public:
    using OnDead = engine::Event<>;

    using SingletonMB::SingletonMB;

    /// Raised once when the raft's combat unit dies.
    OnDead onDead;
};

} // namespace game
