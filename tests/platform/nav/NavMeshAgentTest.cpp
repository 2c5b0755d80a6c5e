#include "platform/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavTestSupport.h"

namespace platform {
namespace {

using navtest::AddFloor;
using navtest::FloorWithWall;
using navtest::LoggedContaining;

float Horizontal(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NavMeshAgentTest : public navtest::NavWorldTest {
protected:
    NavMeshAgent* MakeAgent(Vector3 at, const char* name = "Agent") {
        GameObject* object = world.CreateObject(name);
        object->transform().SetPosition(at);
        return object->AddComponent<NavMeshAgent>([](NavMeshAgent& a) {
            a.speed = 4;
            a.acceleration = 20;
            a.angularSpeed = 360;
            a.radius = 0.4f;
        });
    }
    // Runs frames until the agent has no path left (or the time is up); the frames it took.
    int RunUntilArrived(NavMeshAgent& agent, float seconds) {
        const int limit = static_cast<int>(seconds * 60);
        for (int i = 0; i < limit; ++i) {
            world.Step(1.0 / 60);
            if (!agent.HasPath()) return i + 1;
        }
        return limit;
    }
};

TEST_F(NavMeshAgentTest, ReachesADestinationRoundAWall) {
    Install(FloorWithWall());
    NavMeshAgent* agent = MakeAgent({0, 0, -5});
    ASSERT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));

    bool enteredWall = false;
    float highest = 0;
    for (int i = 0; i < 600 && agent->HasPath(); ++i) {
        world.Step(1.0 / 60);
        const Vector3 p = agent->transform().Position();
        enteredWall |= std::fabs(p.z) < 0.25f + 0.3f && std::fabs(p.x) < 6.0f;
        highest = std::max(highest, std::fabs(p.y));
    }
    const Vector3 p = agent->transform().Position();
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LT(Horizontal(p, {0, 0, 5}), 0.1f);
    EXPECT_FALSE(enteredWall);
    EXPECT_LT(highest, 0.05f);  // feet on the floor all the way
    EXPECT_EQ(0, agent->RemainingDistance());
    EXPECT_LT(agent->Velocity().Magnitude(), 0.5f);
}

// A path that bends round one wall's end and then the other's: passing a corner with more
// corners still ahead must not read as arriving (the corner it stands on is no path's end).
TEST_F(NavMeshAgentTest, FollowsAPathRoundSeveralCornersToItsEnd) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 15);
    geometry.AddBox({-4, 1, -3}, {6, 1, 0.25f});  // x in [-10, 2]
    geometry.AddBox({4, 1, 3}, {6, 1, 0.25f});    // x in [-2, 10]
    Install(geometry);
    NavMeshAgent* agent = MakeAgent({-5, 0, -10});
    ASSERT_TRUE(agent->SetDestination({5, 0, 10}));
    RunUntilArrived(*agent, 20);
    const Vector3 p = agent->transform().Position();
    EXPECT_LT(Horizontal(p, {5, 0, 10}), 0.1f) << "stopped at (" << p.x << ", " << p.z << ")";
}

// Round the inside corner of an L-shaped floor, alone and meeting another agent head-on (each
// steps aside, off its straight leg): between its plans an agent keeps the corners it found,
// and they must still take it round the corner without cutting it or stalling there, with the
// corner it heads for in plain sight and the distance it reports that of the path left.
TEST_F(NavMeshAgentTest, RoundTheInsideCornerOfAnLItStaysOnTheFloorAndItsDistanceHolds) {
    // Arms x in [-10, 2], z in [-10, -6] and x in [-2, 2], z in [-10, 10]; no floor at x < -2,
    // z > -6.
    NavMeshGeometry geometry;
    geometry.AddBox({-4, -0.5f, -8}, {6, 0.5f, 2});
    geometry.AddBox({0, -0.5f, 0}, {2, 0.5f, 10});
    auto mesh = Install(geometry);
    // How far p lies into the missing quadrant or past the floor's outer edges.
    const auto outside = [](Vector3 p) {
        return std::max({std::min(-2 - p.x, p.z + 6), p.x - 2, -10 - p.x, p.z - 10, -10 - p.z});
    };
    const Vector3 ends[2] = {{-8, 0, -8}, {0, 0, 8}};

    for (const bool meeting : {false, true}) {
        SCOPED_TRACE(meeting ? "meeting another" : "alone");
        std::vector<NavMeshAgent*> agents = {MakeAgent(ends[0], "Walker")};
        ASSERT_TRUE(agents[0]->SetDestination(ends[1]));
        if (meeting) {
            agents.push_back(MakeAgent(ends[1], "Other"));
            ASSERT_TRUE(agents[1]->SetDestination(ends[0]));
        }
        float closestToEdge = 100, worstDistanceError = 0, worstHiddenBy = 0, slowest = 100;
        std::vector<Vector3> corners;
        for (int frame = 0; frame < 600; ++frame) {
            // What an agent reports is found from where it stood before the frame's step.
            std::vector<Vector3> before;
            for (NavMeshAgent* agent : agents) before.push_back(agent->NextPosition());
            world.Step(1.0 / 60);
            bool any = false;
            for (std::size_t k = 0; k < agents.size(); ++k) {
                NavMeshAgent& agent = *agents[k];
                if (!agent.HasPath()) continue;
                any = true;
                const Vector3 p = agent.NextPosition();
                ASSERT_TRUE(mesh->IsOnMesh(p, 0.05f)) << "frame " << frame;
                closestToEdge = std::min(closestToEdge, -outside(p));
                ASSERT_EQ(NavPathStatus::Complete,
                          mesh->FindPath(before[k], agent.Destination(), corners));
                float left = 0;
                for (std::size_t i = 1; i < corners.size(); ++i)
                    left += Vector3::Distance(corners[i - 1], corners[i]);
                worstDistanceError =
                    std::max(worstDistanceError, std::fabs(agent.RemainingDistance() - left));
                // The corner it heads for is in sight (a ray from a point on the mesh's edge
                // may stop where it starts).
                Vector3 hit;
                if (mesh->Raycast(before[k], agent.SteeringTarget(), &hit) &&
                    Horizontal(hit, before[k]) > 0.05f)
                    worstHiddenBy =
                        std::max(worstHiddenBy, Horizontal(hit, agent.SteeringTarget()));
                if (frame > 30 && agent.RemainingDistance() > 1.5f)
                    slowest = std::min(slowest, agent.Velocity().Magnitude());
            }
            if (!any) break;
        }
        EXPECT_GT(closestToEdge, 0.3f);  // its radius (0.4 m) less what the mesh may stray
        EXPECT_LT(worstDistanceError, 0.05f);
        EXPECT_LT(worstHiddenBy, 0.05f);
        // Sidestepping slows it; stalling at the corner would stop it.
        EXPECT_GT(slowest, meeting ? 1.0f : 3.0f);
        for (std::size_t k = 0; k < agents.size(); ++k) {
            EXPECT_FALSE(agents[k]->HasPath());
            EXPECT_LT(Horizontal(agents[k]->NextPosition(), ends[1 - k]), 0.1f);
            world.Destroy(&agents[k]->gameObject());
        }
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, HasPathAndDistanceWithinTheCall) {
    Install(FloorWithWall());
    NavMeshAgent* agent = MakeAgent({0, 0, -5});
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(NavPathStatus::None, agent->PathStatus());

    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(NavPathStatus::Complete, agent->PathStatus());
    EXPECT_GT(agent->RemainingDistance(), 14.0f);  // round the wall, not through it
    EXPECT_LT(Horizontal(agent->Destination(), {0, 0, 5}), 0.01f);
    EXPECT_GT(std::fabs(agent->SteeringTarget().x), 6.0f);  // first heads for an end of the wall

    // A destination off the mesh but within reach of it snaps onto it; one too far fails.
    EXPECT_TRUE(agent->SetDestination({0, 3, 5}));
    EXPECT_NEAR(0, agent->Destination().y, 0.1f);
    EXPECT_FALSE(agent->SetDestination({0, 0, 40}));
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavMeshAgentTest, SpeedZeroStandsStillAndTheStoppedFlagBrakesKeepingThePath) {
    Install(FloorWithWall());
    NavMeshAgent* agent = MakeAgent({-8, 0, -5});
    agent->speed = 0;
    const Vector3 start = agent->transform().Position();
    EXPECT_LT(Vector3::Distance(start, {-8, 0, -5}), 0.01f);
    ASSERT_TRUE(agent->SetDestination({-8, 0, 5}));
    Frames(120);
    EXPECT_EQ(start, agent->transform().Position());
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(Vector3::Zero(), agent->Velocity());

    agent->speed = 4;
    Frames(30);
    const Vector3 moving = agent->transform().Position();
    EXPECT_GT(moving.z, -4.0f);
    agent->SetStopped(true);
    Frames(30);  // 4 m/s braked at 20 m/s² stops within 0.2 s
    const Vector3 stopped = agent->transform().Position();
    EXPECT_LT(Horizontal(stopped, moving), 1.0f);
    Frames(30);
    EXPECT_EQ(stopped, agent->transform().Position());
    EXPECT_TRUE(agent->HasPath());
    agent->SetStopped(false);
    RunUntilArrived(*agent, 5);
    EXPECT_LT(Horizontal(agent->transform().Position(), {-8, 0, 5}), 0.1f);
}

TEST_F(NavMeshAgentTest, ReattachesAfterDisableAndEnableOnlyWithinTheSnapExtents) {
    EXPECT_EQ(Vector3(1, 2, 1), kAgentSnapHalfExtents);
    NavMeshGeometry geometry;
    AddFloor(geometry, 10);
    auto mesh = Install(geometry);
    // Where the walkable surface ends (the agent radius keeps it off the floor's edge).
    const float edge = mesh->Nearest({12, 0, 0}, {4, 1, 0.1f})->x;
    ASSERT_GT(edge, 9.0f);
    ASSERT_LT(edge, 9.7f);

    struct Case {
        Vector3 moveTo;
        bool attaches;
    };
    const Case cases[] = {
        {{2, 0, 2}, true},
        {{2, 1.9f, 2}, true},         // just within the height
        {{2, 2.1f, 2}, false},        // just above it
        {{2, -1.9f, 2}, true},        // under the floor, within reach
        {{edge + 0.8f, 0, 0}, true},  // 0.8 m past the walkable edge
        {{edge + 1.25f, 0, 0}, false},
        {{0, 0, -edge - 0.8f}, true},
        {{0, 0, -edge - 1.25f}, false},
    };
    for (const Case& c : cases) {
        NavMeshAgent* agent = MakeAgent({0, 0, 0});
        ASSERT_TRUE(agent->IsOnNavMesh());
        ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
        agent->SetEnabled(false);
        EXPECT_FALSE(agent->IsOnNavMesh());
        EXPECT_FALSE(agent->HasPath());
        agent->transform().SetPosition(c.moveTo);
        Log::ClearHistory();
        agent->SetEnabled(true);
        const std::string where = std::to_string(c.moveTo.x) + ", " + std::to_string(c.moveTo.y) +
                                  ", " + std::to_string(c.moveTo.z);
        EXPECT_EQ(c.attaches, agent->IsOnNavMesh()) << where;
        EXPECT_EQ(!c.attaches, LoggedContaining("no navigation mesh within (1.00, 2.00, 1.00) m"))
            << where;
        EXPECT_EQ(c.attaches, agent->SetDestination({0, 0, 0})) << where;
        if (c.attaches) {
            // Put on the surface where it stood.
            const Vector3 p = agent->transform().Position();
            EXPECT_NEAR(0, p.y, 0.05f) << where;
            EXPECT_LT(Horizontal(p, c.moveTo), 1.0f) << where;
        } else {
            EXPECT_EQ(c.moveTo, agent->transform().Position()) << where;
        }
        world.Destroy(&agent->gameObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, AgentsKeepApart) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 10);
    Install(geometry);
    // Two pairs: one sent to the same spot, one walking head-on along the same line.
    NavMeshAgent* a = MakeAgent({-4, 0, -3});
    NavMeshAgent* b = MakeAgent({4, 0, -3});
    NavMeshAgent* c = MakeAgent({-5, 0, 4});
    NavMeshAgent* d = MakeAgent({5, 0, 4});
    a->SetDestination({0, 0, -3});
    b->SetDestination({0, 0, -3});
    c->SetDestination({5, 0, 4});
    d->SetDestination({-5, 0, 4});
    float closestMeeting = 100;
    for (int i = 0; i < 300; ++i) {
        world.Step(1.0 / 60);
        closestMeeting = std::min(closestMeeting, Horizontal(c->NextPosition(), d->NextPosition()));
    }
    const float touching = a->radius + b->radius;
    EXPECT_GE(Horizontal(a->NextPosition(), b->NextPosition()), touching - 0.01f);
    EXPECT_LT(Horizontal(a->NextPosition(), {0, 0, -3}), 1.0f);
    EXPECT_GE(closestMeeting, touching * 0.75f);
    // The head-on pair got past each other.
    EXPECT_GT(c->NextPosition().x, 3.0f);
    EXPECT_LT(d->NextPosition().x, -3.0f);

    // A crowd sent to one point settles round it without anyone standing inside another.
    std::vector<NavMeshAgent*> crowd;
    for (int i = 0; i < 12; ++i) {
        crowd.push_back(MakeAgent({-8.0f + static_cast<float>(i % 4) * 1.2f, 0,
                                   6.0f + static_cast<float>(i / 4) * 1.2f}));
        crowd.back()->SetDestination({6, 0, -6});
    }
    Frames(600);
    for (std::size_t i = 0; i < crowd.size(); ++i)
        for (std::size_t j = i + 1; j < crowd.size(); ++j)
            EXPECT_GE(Horizontal(crowd[i]->NextPosition(), crowd[j]->NextPosition()),
                      touching * 0.9f)
                << i << " and " << j;
}

TEST_F(NavMeshAgentTest, AnAgentThatDoesNotAvoidWalksOnAndOthersMakeWay) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 10);
    Install(geometry);
    NavMeshAgent* stander = MakeAgent({0, 0, 0});
    NavMeshAgent* walker = MakeAgent({-6, 0, 0});
    walker->avoidOthers = false;
    ASSERT_TRUE(walker->SetDestination({0, 0, 0}));  // where the other stands
    RunUntilArrived(*walker, 5);
    EXPECT_LT(Horizontal(walker->NextPosition(), {0, 0, 0}), 0.1f);
    EXPECT_GE(Horizontal(stander->NextPosition(), walker->NextPosition()),
              (walker->radius + stander->radius) * 0.9f);
}

TEST_F(NavMeshAgentTest, TurnsItsObjectTowardsItsVelocityYawOnlyAtItsAngularSpeed) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 10);
    Install(geometry);
    NavMeshAgent* agent = MakeAgent({-6, 0, 0});
    agent->angularSpeed = 90;
    agent->transform().SetRotation(Quaternion::Euler(10, 0, 5));  // tilted, facing +z
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));                // walks towards +x: yaw 90
    Frames(30);
    const Vector3 halfway = agent->transform().EulerAngles();
    EXPECT_NEAR(45, halfway.y, 3);  // 90 degrees a second for half a second
    EXPECT_NEAR(0, halfway.x, 0.01f);
    EXPECT_NEAR(0, halfway.z, 0.01f);
    Frames(60);
    EXPECT_NEAR(90, agent->transform().EulerAngles().y, 0.5f);
    RunUntilArrived(*agent, 5);

    agent->SetDestination({6, 0, -8});  // now towards -z: yaw 180
    Frames(90);
    EXPECT_NEAR(180, agent->transform().EulerAngles().y, 2);

    agent->updateRotation = false;
    agent->transform().SetRotation(Quaternion::Identity());
    agent->SetDestination({-6, 0, -8});
    Frames(30);
    EXPECT_EQ(Quaternion::Identity(), agent->transform().Rotation());
}

TEST_F(NavMeshAgentTest, WithoutUpdatePositionItSteersAndFollowsTheBodyThatMovesIt) {
    Install(FloorWithWall());
    NavMeshAgent* agent = MakeAgent({0, 0, -5});
    agent->updatePosition = false;
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Transform& body = agent->transform();
    const Vector3 start = body.Position();
    Frames(1);
    EXPECT_EQ(start, body.Position());  // steering only
    EXPECT_GT(agent->Velocity().Magnitude(), 0.0f);

    // The test moves the body the way the agent steers, as a character controller would.
    int frames = 0;
    for (; frames < 900 && agent->HasPath(); ++frames) {
        body.SetPosition(body.Position() + agent->Velocity() * (1.0f / 60));
        world.Step(1.0 / 60);
    }
    EXPECT_LT(frames, 900);
    EXPECT_LT(Horizontal(body.Position(), {0, 0, 5}), 0.2f);
    EXPECT_LT(Horizontal(agent->NextPosition(), body.Position()), 0.01f);
}

TEST_F(NavMeshAgentTest, ACopyHasItsOwnCorridorAndGoesItsOwnWay) {
    Install(FloorWithWall());
    NavMeshAgent* original = MakeAgent({-3, 0, -5}, "Soldier");
    original->speed = 5;
    ASSERT_TRUE(original->SetDestination({-3, 0, 5}));
    GameObject* copyObject = world.Instantiate(original->gameObject());
    copyObject->transform().SetPosition({3, 0, -5});
    NavMeshAgent* copy = copyObject->GetComponent<NavMeshAgent>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(5, copy->speed);
    EXPECT_FALSE(copy->HasPath());
    copy->Warp({3, 0, -5});
    ASSERT_TRUE(copy->SetDestination({3, 0, 8}));
    EXPECT_TRUE(original->HasPath());
    RunUntilArrived(*original, 8);
    RunUntilArrived(*copy, 8);
    EXPECT_LT(Horizontal(original->NextPosition(), {-3, 0, 5}), 0.1f);
    EXPECT_LT(Horizontal(copy->NextPosition(), {3, 0, 8}), 0.1f);
}

TEST_F(NavMeshAgentTest, FollowsTheSurfaceUpARamp) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 10);
    // A platform 1.6 m high at z in [4, 9] and a ramp of about 18 degrees up to it from z = -1.
    geometry.AddBox({0, 0.8f, 6.5f}, {3, 0.8f, 2.5f});
    const float rise = 1.6f, run = 5;
    const float angle = std::atan2(rise, run) * 57.29578f;
    const Quaternion tilt = Quaternion::Euler(-angle, 0, 0);
    const Vector3 rampCenter(0, rise / 2 - 0.2f, 1.5f);
    geometry.AddBox(rampCenter, {3, 0.2f, std::hypot(rise, run) / 2}, tilt);
    const Vector3 rampTop = rampCenter + tilt * Vector3(0, 0.2f, 0);
    Install(geometry);
    NavMeshAgent* agent = MakeAgent({0, 0, -6});
    ASSERT_TRUE(agent->SetDestination({0, 1.6f, 7}));
    float worstOnRamp = 0;
    int onRamp = 0;
    for (int i = 0; i < 600 && agent->HasPath(); ++i) {
        world.Step(1.0 / 60);
        const Vector3 p = agent->transform().Position();
        if (p.z > 0 && p.z < 3) {
            const float surface = rampTop.y + (p.z - rampTop.z) * rise / run;
            worstOnRamp = std::max(worstOnRamp, std::fabs(p.y - surface));
            ++onRamp;
        }
    }
    EXPECT_GT(onRamp, 20);
    EXPECT_LT(Horizontal(agent->transform().Position(), {0, 0, 7}), 0.1f);
    // Heights are as true as the detail mesh is built to be: one cell height (0.2 m).
    EXPECT_NEAR(1.6f, agent->transform().Position().y, 0.2f);
    EXPECT_LT(worstOnRamp, 0.2f);
}

TEST_F(NavMeshAgentTest, NewMeshReattachesAgentsAndNoMeshLeavesThemOff) {
    NavMeshAgent* early = MakeAgent({2, 0, 2});  // enabled before any mesh exists
    EXPECT_FALSE(early->IsOnNavMesh());
    EXPECT_TRUE(LoggedContaining("no navigation mesh is loaded"));
    EXPECT_FALSE(early->SetDestination({0, 0, 0}));

    Install(FloorWithWall());
    EXPECT_TRUE(early->IsOnNavMesh());
    ASSERT_TRUE(early->SetDestination({0, 0, 5}));
    Frames(10);
    Install(FloorWithWall());
    EXPECT_TRUE(early->IsOnNavMesh());
    EXPECT_FALSE(early->HasPath());  // its path was on the old mesh

    Navigation::SetMesh(nullptr);
    EXPECT_FALSE(early->IsOnNavMesh());
    EXPECT_FALSE(early->SetDestination({0, 0, 5}));
    Frames(10);  // no mesh: nothing moves, nothing breaks
    EXPECT_EQ(1, Navigation::AgentCount());
    world.Destroy(&early->gameObject());
    Frames(1);
    EXPECT_EQ(0, Navigation::AgentCount());
}

TEST_F(NavMeshAgentTest, FrozenTimeHoldsAgentsStill) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 10);
    Install(geometry);
    NavMeshAgent* agent = MakeAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 0});
    const Vector3 start = agent->transform().Position();
    world.SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(start, agent->transform().Position());
    world.SetTimeScale(1);
    Frames(60);
    EXPECT_GT(agent->transform().Position().x, -3.0f);
}

}  // namespace
}  // namespace platform
