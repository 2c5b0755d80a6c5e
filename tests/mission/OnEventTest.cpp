/*
 * Checks that OnEvent passes its object's activation and trigger callbacks on to the actions added
 * to it. The first test calls the callbacks directly and the second lets a trigger volume and a
 * moving character cause them, and both record the calls in order as strings.
 */
#include "mission/OnEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/MissionTestSupport.h"
#include "platform/physics/CharacterController.h"

namespace {

using testsupport::TestWorld;

TEST(OnEventTest, RelaysActivationAndTriggerCallbacksToTheScenesActions) {
    std::vector<std::string> calls;  // outlives the world, whose teardown deactivates the relay
    testsupport::TestWorld test;
    platform::GameObject* object = test.world().CreateObject("Door");
    // Adding the relay to an active object already counts as an enable, which is why the expected
    // list opens with one before the object is switched off and on.
    mission::OnEvent* relay = object->AddComponent<mission::OnEvent>([&](mission::OnEvent& e) {
        e.onEnable.AddLayoutListener([&] { calls.push_back("enable"); });
        e.onDisable.AddLayoutListener([&] { calls.push_back("disable"); });
        e.onTriggerEnter.AddLayoutListener([&] { calls.push_back("enter"); });
        e.onTriggerExit.AddLayoutListener([&] { calls.push_back("exit"); });
    });
    object->SetActive(false);
    object->SetActive(true);
    relay->TriggerEntered();
    relay->TriggerExited();
    EXPECT_EQ(calls, (std::vector<std::string>{"enable", "disable", "enable", "enter", "exit"}));

    // A copy keeps the scene's actions.
    calls.clear();
    // The record was cleared, so the single entry comes from the copy becoming active.
    test.world().Instantiate(*object);
    EXPECT_EQ(calls, std::vector<std::string>{"enable"});
}

TEST(OnEventTest, TriggerVolumeOfItsObjectFiresTheTriggerActionsOncePerEnterAndLeave) {
    std::vector<std::string> calls;
    TestWorld test;
    platform::GameObject* zone = test.world().CreateObject("Zone");
    zone->AddComponent<platform::BoxCollider>([](platform::BoxCollider& box) {
        box.size = {2, 2, 2};
        box.isTrigger = true;
    });
    zone->AddComponent<mission::OnEvent>([&](mission::OnEvent& e) {
        e.onTriggerEnter.AddLayoutListener([&] { calls.push_back("enter"); });
        e.onTriggerExit.AddLayoutListener([&] { calls.push_back("exit"); });
    });
    auto* walker =
        test.world().CreateObject("Walker")->AddComponent<platform::CharacterController>();
    // The box is 2 wide and so reaches 1 to each side. The first two positions are inside and the
    // last two well outside, so the second of each pair has to add no call.
    for (float x : {0.0f, 0.2f, 6.0f, 7.0f}) {
        walker->Teleport({x, -1, 0});
        test.Step();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit"}));
}

}  // namespace
