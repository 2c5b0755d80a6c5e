#include "mission/OnEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/MissionTestSupport.h"

namespace {

using testsupport::TestWorld;

TEST(OnEventTest, RelaysActivationAndTriggerCallbacksToTheScenesActions) {
    std::vector<std::string> calls;  // outlives the world, whose teardown deactivates the relay
    testsupport::TestWorld test;
    platform::GameObject* object = test.world().CreateObject("Door");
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
    test.world().Instantiate(*object);
    EXPECT_EQ(calls, std::vector<std::string>{"enable"});
}

}  // namespace
