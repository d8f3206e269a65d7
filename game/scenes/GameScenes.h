#pragma once

namespace engine {
class Scene;
}

namespace game {

/// The bootstrap scene: one object with the bootstrap component.
void BuildPreloadScene(engine::Scene& _Scene);

/// The scene of one chapter. Its objects are created in a fixed order, all switched off while they are
/// built, and switched on together afterwards, so that every manager exists before any of them runs its
/// creation step and looks the others up.
void BuildGameScene(engine::Scene& _Scene);

} // namespace game
