#pragma once

namespace platform {

class PrefStore;
class World;

// Commits a preference store once a frame: while it lives the store groups its writes, and a
// hook at the end of each of the world's frames commits them, so all of a frame's writes (a won
// mission's progress, coins and career totals) reach the database together or not at all, and
// a frame costs at most one commit however much it writes. Writes made between frames join the
// next frame's group. Going away removes the hook and commits what is pending; the store then
// commits each write at once again. Both the world and the store must outlive it.
class PrefFrameCommit {
public:
    PrefFrameCommit(World& world, PrefStore& store);
    ~PrefFrameCommit();
    PrefFrameCommit(const PrefFrameCommit&) = delete;
    PrefFrameCommit& operator=(const PrefFrameCommit&) = delete;

private:
    World& world_;
    PrefStore& store_;
    int hook_;
};

}  // namespace platform
