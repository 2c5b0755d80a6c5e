/*
 * Runs a small simulated world against the component that removes its own object, watching a held
 * reference go empty: first with the built-in duration and a pause, then with a duration set by
 * the scene.
 */
#include "mission/TimedDestroy.h"

#include <gtest/gtest.h>

#include "mission/MissionTestSupport.h"

namespace {

using testsupport::TestWorld;

TEST(TimedDestroyTest, DestroysItsObjectAfterItsDurationOfGameTime) {
    testsupport::TestWorld test;
    platform::GameObject* object = test.world().CreateObject("Shell");
    object->AddComponent<mission::TimedDestroy>();
    platform::Ref<platform::GameObject> shell = object;
    test.RunFor(2);
    test.world().SetTimeScale(0);  // paused: the wait stands still
    test.RunFor(10);
    EXPECT_TRUE(shell);
    test.world().SetTimeScale(1);
    // The 10 paused seconds do not count: 2 + 2.9 = 4.9 s leaves the object alive and 5.1 s
    // removes it.
    test.RunFor(2.9);
    EXPECT_TRUE(shell);
    test.RunFor(0.2);
    EXPECT_FALSE(shell);
}

TEST(TimedDestroyTest, TheSceneSetsTheDuration) {
    testsupport::TestWorld test;
    platform::Ref<platform::GameObject> shell = test.world().CreateObject("Shell");
    shell->AddComponent<mission::TimedDestroy>([](mission::TimedDestroy& t) { t.duration = 0.5f; });
    test.RunFor(0.45);
    EXPECT_TRUE(shell);
    test.RunFor(0.1);
    EXPECT_FALSE(shell);
}

}  // namespace
