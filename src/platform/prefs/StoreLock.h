#pragma once

#include <memory>
#include <string>

namespace platform {

// Keeps a second copy of the program off a preference store while this one plays on it: an
// exclusive advisory lock on "<store path>.lock", held until this goes or the process ends,
// however it ends (so a killed run never leaves the store locked). Two copies would each keep
// their own campaign in memory and the last to save would overwrite the other's progress.
// Reading the store (--dump-prefs) takes no lock. Owned by the program for the whole run.
class StoreLock {
public:
    enum class State {
        Taken,        // this run has the store to itself
        InUse,        // another process holds it
        Unavailable,  // no lock file can be made (in-memory store, unusable folder): no lock
    };
    struct Outcome {
        State state = State::Unavailable;
        std::unique_ptr<StoreLock> lock;  // set when Taken
        std::string reason;               // why not, when not Taken
    };

    static Outcome Take(const std::string& storePath);

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    explicit StoreLock(int descriptor) : fd_(descriptor) {}
    int fd_;
};

}  // namespace platform
