#pragma once

#include "game/core/SingletonMB.h"
#include "game/world/EnviroData.h"

namespace game {

/// The scenery around the raft. This first form only takes the chapter's environment; the streaming of
/// scenery and water pieces past the raft comes with the environment work.
class Enviro : public SingletonMB<Enviro> {
public:
    using SingletonMB::SingletonMB;

    /// Called once by the game manager when it is created, after it has set the fog colour.
    void Init(const EnviroData& _EnviroData);
    const EnviroData& GetEnviroData() const { return m_EnviroData; }

private:
    EnviroData m_EnviroData;
};

} // namespace game
