#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The name of the lock file inside the player's data folder.
inline constexpr std::string_view c_DataFolderLockName = "tidewake.lock";

/// Keeps a second game process away from a data folder while one plays on it: two games flushing the
/// same store would each write their own progress over the other's, and the later flush could take a
/// player back a chapter. The lock is an advisory lock on a file in the folder, held as long as this
/// object lives and given back by the system when the process ends, however it ends.
class DataFolderLock {
public:
    /// Takes the lock on `_Folder`, creating the folder and the lock file when missing. Never waits:
    /// when another process holds it, or it cannot be taken at all, IsHeld is false and Problem says why.
    explicit DataFolderLock(const std::filesystem::path& _Folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool IsHeld() const { return m_Descriptor >= 0; }
    /// Why the lock is not held: the folder is in use by another game (with its process id when known),
    /// or the lock file cannot be made. Empty while the lock is held.
    const std::string& Problem() const { return m_Problem; }

private:
    int m_Descriptor = -1;
    std::string m_Problem;
};

} // namespace engine
