#pragma once

namespace platform {

/// Exit codes of the game's programs.
enum ExitCode : int {
    c_ExitOk = 0,
    c_ExitFailure = 1,
    c_ExitBadFlag = 2,
    c_ExitContentError = 3,
    /// A chapter's end screen offered nothing pressable that leads on (see ChapterRunner).
    c_ExitStuck = 4,
};

} // namespace platform
