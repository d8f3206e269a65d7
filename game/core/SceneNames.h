#pragma once

namespace game {

/// The scene loaded first: it waits for the publisher kit and then loads the scene "Game".
inline constexpr const char* c_BootstrapSceneName = "Preload";
/// The scene of one chapter, reloaded for every chapter.
inline constexpr const char* c_GameSceneName = "Game";

} // namespace game
