#pragma once

#include <memory>
#include <vector>

#include "platform/core/World.h"

namespace platform {

// Service state that belongs to one world: made on first use in the current world, ticked
// once a frame by a hook of that world, and gone with it (the hook owns the state). A world is
// recognised by its live hook rather than by its address alone, since a new world (each test
// makes one) often reuses the address of the one before.
template <class State>
class PerWorld {
public:
    using Tick = void (*)(State&, World&);

    PerWorld(World::Phase phase, Tick tick) : phase_(phase), tick_(tick) {}

    // The current world's state, made and hooked if it has none yet; nullptr without a world.
    State* Current() {
        World* world = World::CurrentOrNull();
        if (!world) return nullptr;
        if (State* state = Find(world)) return state;
        auto state = std::make_shared<State>();
        Tick tick = tick_;
        world->AddHook(phase_, [state, world, tick] { tick(*state, *world); });
        entries_.push_back({world, state});
        return state.get();
    }

    // The current world's state if it already has one.
    State* Existing() {
        World* world = World::CurrentOrNull();
        return world ? Find(world) : nullptr;
    }

private:
    struct Entry {
        World* world;
        std::weak_ptr<State> state;
    };

    State* Find(World* world) {
        std::erase_if(entries_, [](const Entry& e) { return e.state.expired(); });
        for (const Entry& entry : entries_)
            if (entry.world == world) return entry.state.lock().get();
        return nullptr;
    }

    World::Phase phase_;
    Tick tick_;
    std::vector<Entry> entries_;
};

}  // namespace platform
