#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Sequence.h"

namespace platform {

class Component;

// Drives the world's timed sequences: starts them, resumes each one whose wait is over once a
// frame, and stops them for their owners. Records live in slots with generations so that a
// SequenceHandle of an ended sequence reads as ended.
class SequenceRunner {
public:
    struct Clock {
        std::uint64_t frame = 0;
        double gameTime = 0;
        double realTime = 0;
    };

    // salt: the owning world's serial, carried by every handle this runner gives out.
    explicit SequenceRunner(std::uint32_t salt);
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    SequenceHandle Start(Component& owner, std::string name, Sequence sequence, const Clock& clock);
    // Resumes every sequence whose wait is over; ones started during the pass wait for the next.
    void Tick(const Clock& clock);

    bool Running(SequenceHandle sequence) const;
    void Stop(SequenceHandle sequence);
    void StopNamed(const Component& owner, std::string_view name);
    // How many of owner's sequences started under name are running.
    int CountNamed(const Component& owner, std::string_view name) const;
    void StopAll(const Component& owner);
    void StopEverything();
    std::size_t RunningCount() const { return runningCount_; }

    // The clock as the running sequence saw it when it began to wait.
    const Clock& CurrentClock() const { return clock_; }

private:
    struct Record {
        Sequence::Handle handle;
        Component* owner = nullptr;
        std::string name;
        std::uint32_t generation = 1;
        bool active = false;
        bool resuming = false;
        bool stopRequested = false;
        std::uint32_t nextFree = 0;
    };

    bool Ready(const Record& record, const Clock& clock) const;
    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    void ResumeWaitersOf(SequenceHandle ended);
    void StopAt(std::uint32_t index);

    std::uint32_t salt_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> order_;  // active records in start order
    std::uint32_t firstFree_ = 0;
    std::size_t runningCount_ = 0;
    bool orderDirty_ = false;
    bool ticking_ = false;
    bool awaitedSequences_ = false;  // some sequence has waited for another one
    Clock clock_;
};

}  // namespace platform
