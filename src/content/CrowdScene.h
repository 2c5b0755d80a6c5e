#pragma once

#include <cstdint>
#include <string>

#include "platform/core/World.h"

namespace content {

// The crowd scene: a fixed, seeded stress scene for measuring what a frame of soldiers costs.
// N agents chase a player walking a square circuit through a 200 x 200 m grid of streets and
// seeded boxes, colliding with the world and each other, looking for the player and shooting.
// The same scene runs in other engines, so it is built exactly from its definition.
struct CrowdSceneSettings {
    int agents = 64;
    int boxes = 1000;
    int warmupFrames = 120;
    int measuredFrames = 1200;
    // Take the navigation mesh from the cache when it was built before (as a mission does).
    bool meshCache = true;
    // When set, read before and after the measured frames: the report gives the difference
    // per frame (a benchmark counts heap allocations with it).
    std::uint64_t (*allocationCounter)() = nullptr;
};

// What one run did. Counts are over the measured frames, except the agents that reached the
// player, which counts every agent that got within 2 m at any time.
struct CrowdSceneReport {
    int agents = 0;
    int boxes = 0;
    int meshPolys = 0;
    double meshSeconds = 0;
    bool meshFromCache = false;
    int measuredFrames = 0;
    double meanFrameMs = 0;
    double p95FrameMs = 0;
    double allocationsPerFrame = -1;  // -1: not counted
    std::uint64_t pathsPlanned = 0;
    std::uint64_t pathSearches = 0;  // full searches among them (the rest stretch a path)
    std::uint64_t raysCast = 0;
    std::uint64_t sightRays = 0;
    std::uint64_t sightSeen = 0;
    std::uint64_t sightBlocked = 0;
    std::uint64_t shots = 0;
    std::uint64_t shotsHitPlayer = 0;
    std::uint64_t shotsHitAgent = 0;
    std::uint64_t shotsHitWorld = 0;
    std::uint64_t shotsMissed = 0;
    int agentsReachedPlayer = 0;
    int agentsNearPlayerAtEnd = 0;
    std::uint64_t positionChecksum = 0;  // of the final agent positions; equal run to run

    // The report as a few lines of text.
    std::string Text() const;
};

// Builds the crowd scene into world (which should hold nothing else) and runs its warm-up
// and measured frames headless at 60 frames a second.
CrowdSceneReport RunCrowdScene(platform::World& world, const CrowdSceneSettings& settings);

}  // namespace content
