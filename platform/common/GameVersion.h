#pragma once

namespace platform {

/// The game's version, written into replays: a replay made by another version is refused, since the
/// same pointer events may play differently there. Raise it with every change to play.
inline constexpr const char* c_GameVersion = "0.22.0";

} // namespace platform
