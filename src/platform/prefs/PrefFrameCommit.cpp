/*
 * Turns grouped writes on and off with the object's life and commits them from an end-of-frame
 * hook.
 */
#include "platform/prefs/PrefFrameCommit.h"

#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace platform {

PrefFrameCommit::PrefFrameCommit(World& world, PrefStore& store)
    : world_(world),
      store_(store),
      hook_(world.AddHook(World::Phase::EndOfFrame, [&store] { store.Commit(); })) {
    store_.SetGroupedWrites(true);
}

PrefFrameCommit::~PrefFrameCommit() {
    world_.RemoveHook(hook_);
    // Turning grouping off also commits the open group.
    store_.SetGroupedWrites(false);
}

}  // namespace platform
