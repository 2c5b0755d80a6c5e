#include "platform/prefs/StoreLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

StoreLock::Outcome StoreLock::Take(const std::string& storePath) {
    Outcome outcome;
    if (storePath.empty() || storePath == ":memory:") {
        outcome.reason = "an in-memory store";
        return outcome;
    }
    // A lock file of its own: SQLite's locks on the database file are POSIX locks, which any
    // other descriptor of that file closing would release.
    const std::string path = storePath + ".lock";
    // The store's folder, made here as the store would make it.
    std::error_code folderError;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, folderError);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        outcome.reason = "cannot open " + path + ": " + std::strerror(errno);
        return outcome;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            // The holder wrote its process id into the file.
            char text[32] = {};
            const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
            outcome.state = State::InUse;
            outcome.reason = "is in use by another copy of the game";
            if (got > 0)
                outcome.reason +=
                    " (process " + std::string(text, static_cast<std::size_t>(got)) + ")";
        } else {
            outcome.reason = "cannot lock " + path + ": " + std::strerror(error);
        }
        ::close(fd);
        return outcome;
    }
    // The holder's process id, for the message a refused copy gives; the lock holds without it.
    const std::string pid = std::to_string(::getpid());
    [[maybe_unused]] const bool noted =
        ::ftruncate(fd, 0) == 0 &&
        ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    outcome.state = State::Taken;
    outcome.lock.reset(new StoreLock(fd));
    return outcome;
}

StoreLock::~StoreLock() {
    ::close(fd_);  // lets go of the lock
}

}  // namespace platform
