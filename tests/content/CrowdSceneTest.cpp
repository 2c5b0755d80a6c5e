/*
 * Runs the crowd scene at a small size and checks its report, both for agreement between two runs
 * and for counts that must add up. RunCrowdScene fills a world it is given and steps it through
 * the warm-up and measured frames. The world stays alive afterwards, so the tests can also look at
 * the objects left in it.
 */
#include "content/CrowdScene.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/nav/Navigation.h"
#include "support/TestWorld.h"

namespace content {
namespace {

CrowdSceneSettings Small() {
    CrowdSceneSettings settings;
    settings.agents = 10;
    settings.boxes = 80;
    settings.warmupFrames = 30;
    settings.measuredFrames = 900;
    // Without the cache each run builds its own mesh, which the meshFromCache check relies on.
    settings.meshCache = false;
    return settings;
}

TEST(CrowdScene, DoesItsWorkAndRepeatsExactly) {
    const CrowdSceneSettings settings = Small();
    CrowdSceneReport first, second;
    {
        // Each run has a world of its own that ends with its block, so nothing carries over into
        // the second; only the reports outlive them.
        testsupport::TestWorld test;
        first = RunCrowdScene(test.world(), settings);
        // Everything the definition places: ground and boxes, the player, every agent on the
        // mesh.
        EXPECT_NE(nullptr, test.world().FindObject("Player"));
        EXPECT_EQ(settings.agents, platform::Navigation::AgentCount());
    }
    {
        testsupport::TestWorld test;
        second = RunCrowdScene(test.world(), settings);
    }
    // Times differ between runs, so only the results of the simulation are compared.
    EXPECT_EQ(first.positionChecksum, second.positionChecksum);
    EXPECT_EQ(first.shots, second.shots);

    EXPECT_GT(first.meshPolys, 0);
    EXPECT_FALSE(first.meshFromCache);
    EXPECT_EQ(settings.measuredFrames, first.measuredFrames);
    EXPECT_GT(first.meanFrameMs, 0);
    EXPECT_GE(first.p95FrameMs, 0);

    // Each agent plans once every 18 frames, on the frames its index sets.
    std::uint64_t plans = 0;
    // Frames 31 to 930 are counted, 900 in all, so each agent plans 900 / 18 = 50 times and ten
    // agents 500. Agent 0 first plans on frame 36, agent 1 on frame 35.
    for (int i = 0; i < settings.agents; ++i)
        for (int f = settings.warmupFrames + 1;
             f <= settings.warmupFrames + settings.measuredFrames; ++f)
            if ((f + i % 18) % 18 == 0) ++plans;
    EXPECT_EQ(plans, first.pathsPlanned);
    EXPECT_GT(first.pathSearches, 0u);
    // A plan need not lead to a search, so there may be fewer searches than plans.
    EXPECT_LE(first.pathSearches, first.pathsPlanned);

    EXPECT_GT(first.sightRays, 0u);
    EXPECT_EQ(first.sightRays, first.sightSeen + first.sightBlocked);
    EXPECT_GT(first.sightSeen, 0u);
    EXPECT_GT(first.shots, 0u);
    // Each shot must end in exactly one of the four outcomes.
    EXPECT_EQ(first.shots,
              first.shotsHitPlayer + first.shotsHitAgent + first.shotsHitWorld + first.shotsMissed);
    EXPECT_GT(first.shotsHitPlayer, 0u);
    EXPECT_EQ(first.raysCast, first.sightRays + first.shots);
    EXPECT_GT(first.agentsReachedPlayer, 0);

    const std::string text = first.Text();
    EXPECT_NE(std::string::npos, text.find("crowd scene: 10 agents, 80 boxes"));
    EXPECT_NE(std::string::npos, text.find("checksum of final agent positions"));
}

TEST(CrowdScene, AnEmptySceneIsThePlayerAlone) {
    testsupport::TestWorld test;
    CrowdSceneSettings settings = Small();
    settings.agents = 0;
    settings.measuredFrames = 120;
    const CrowdSceneReport report = RunCrowdScene(test.world(), settings);
    EXPECT_EQ(0u, report.pathsPlanned + report.raysCast + report.shots);
    EXPECT_EQ(120, report.measuredFrames);
    // The player walked its circuit: 2 s at 4 m/s from (-40, -40) towards (40, -40).
    const platform::Vector3 player = test.world().FindObject("Player")->transform().Position();
    // Warm-up frames move the player too: 30 + 120 = 150 frames are 2.5 s, or 10 m, which puts x
    // near -30.
    EXPECT_NEAR(-40 + 4 * 150 / 60.0f, player.x, 0.2f);
    EXPECT_NEAR(-40, player.z, 0.05f);
    EXPECT_NEAR(0, player.y, 0.05f);
}

}  // namespace
}  // namespace content
