/*
 * Guards a folder with a non-blocking flock on a file inside it. The constructor opens the file
 * and tries the lock; the winner keeps the descriptor and writes its process id, while a loser
 * reads that id for its message and closes its own descriptor. The file stays behind on release,
 * as the lock belongs to the open descriptor.
 */
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& _Path) {
    return "'" + _Path.string() + "'";
}

/// The process id the holder wrote into the lock file, or nothing when it cannot be read.
std::string HolderOf(int _Descriptor) {
    char text[32] = {};
    const ssize_t read = pread(_Descriptor, text, sizeof(text) - 1, 0);
    if (read <= 0) {
        return {};
    }
    std::string holder(text, static_cast<std::size_t>(read));
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) {
        holder.pop_back();
    }
    // Text with anything but digits counts as unknown.
    return holder.find_first_not_of("0123456789") == std::string::npos ? holder : std::string();
}

/// Writes this process's id into the lock file, for the message a second game shows.
void WriteHolder(int _Descriptor) {
    const std::string text = std::to_string(getpid()) + "\n";
    // Emptied first, as writing "99\n" over "12345\n" would leave "99\n45\n".
    if (ftruncate(_Descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(_Descriptor, text.data(), text.size(), 0);
    }
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& _Folder) {
    std::error_code error;
    std::filesystem::create_directories(_Folder, error);
    const std::filesystem::path file = _Folder / c_DataFolderLockName;
    // Without O_TRUNC, since the lock is not yet won and truncating would erase the holder's id.
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and holding the
    // lock on.
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        m_Problem = "cannot open the lock file " + Quoted(file) + ": " + std::strerror(errno);
        return;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, as later calls may overwrite errno.
        const int reason = errno;
        if (reason == EWOULDBLOCK) {
            const std::string holder = HolderOf(descriptor);
            m_Problem = "the data folder " + Quoted(_Folder) + " is in use by another game" +
                        (holder.empty() ? std::string() : " (process " + holder + ")");
        } else {
            m_Problem = "cannot lock the data folder " + Quoted(_Folder) + ": " + std::strerror(reason);
        }
        close(descriptor);
        return;
    }
    m_Descriptor = descriptor;
    WriteHolder(m_Descriptor);
}

DataFolderLock::~DataFolderLock() {
    if (m_Descriptor >= 0) {
        close(m_Descriptor); // closing gives the lock back
    }
}

} // namespace engine
