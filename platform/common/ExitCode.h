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
    /// The run ended but the player's progress could not be written to the store.
    c_ExitNotSaved = 5,
    /// Another game plays on the same data folder.
    c_ExitDataFolderInUse = 6,
};

} // namespace platform
