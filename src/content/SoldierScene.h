#pragma once

#include <cstdint>
#include <string>

#include "platform/core/World.h"

namespace content {

// The soldier scene: what a mission frame costs with many real soldiers. The crowd scene's
// ground and seeded boxes (200 x 200 m of streets and blocks); the mission's player walking the
// circuit (40,-40) -> (40,40) -> (-40,40) -> (-40,-40) at 4 m/s; and N soldiers made from the
// missions' template on the streets 10 to 90 m from the player's start: every even one hunts
// the player (side 2), every odd one keeps watch at its spot on side 3, so they perceive, move
// on the mesh and shoot at the player and at each other. Nobody dies (hit points without end),
// so the load stays the same from frame to frame.
struct SoldierSceneSettings {
    int soldiers = 64;
    int boxes = 1000;
    int warmupFrames = 600;
    int measuredFrames = 1200;
    bool meshCache = true;
    // The soldiers' animated figures; off, their behaviour alone is measured (as the crowd
    // scene's capsules are).
    bool figures = true;
    // When set, read before and after the measured frames: the report gives the difference
    // per frame (a benchmark counts heap allocations with it).
    std::uint64_t (*allocationCounter)() = nullptr;
};

struct SoldierSceneReport {
    int soldiers = 0;
    bool figures = true;
    int boxes = 0;
    int measuredFrames = 0;
    double meshSeconds = 0;
    double medianFrameMs = 0;
    double meanFrameMs = 0;
    double p95FrameMs = 0;
    double allocationsPerFrame = -1;  // -1: not counted
    std::uint64_t shots = 0;
    std::uint64_t shotsHitPlayer = 0;
    std::uint64_t shotsHitSoldier = 0;
    std::uint64_t physicsQueries = 0;
    int soldiersSeeingATarget = 0;  // at the end
    int soldiersMoving = 0;         // at the end

    std::string Text() const;
};

// Builds the soldier scene into world (which should hold nothing else) and runs its warm-up and
// measured frames headless at 60 frames a second.
SoldierSceneReport RunSoldierScene(platform::World& world, const SoldierSceneSettings& settings);

}  // namespace content
