#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace platform {
namespace {

class InputTest : public testing::Test {
protected:
    World world;  // the axes and buttons are this world's

    // The button's state in each of the next frames: held (B), went down (D), went up (U).
    std::vector<std::string> Frames(const char* button, int count) {
        std::vector<std::string> states;
        for (int i = 0; i < count; ++i) {
            world.Step(1.0 / 60);
            states.push_back(State(button));
        }
        return states;
    }
    static std::string State(const char* button) {
        std::string s;
        s += Input::GetButton(button) ? 'B' : '-';
        s += Input::GetButtonDown(button) ? 'D' : '-';
        s += Input::GetButtonUp(button) ? 'U' : '-';
        return s;
    }
    using States = std::vector<std::string>;
};

TEST_F(InputTest, PressIsDownForOneFrameThenUp) {
    Input::Press("Fire");
    EXPECT_EQ("---", State("Fire"));  // seen from the next frame on
    EXPECT_EQ(Frames("Fire", 3), (States{"BD-", "--U", "---"}));
}

TEST_F(InputTest, HoldStaysDownUntilReleased) {
    Input::Hold("Sprint");
    EXPECT_EQ(Frames("Sprint", 3), (States{"BD-", "B--", "B--"}));
    Input::Release("Sprint");
    EXPECT_EQ(Frames("Sprint", 2), (States{"--U", "---"}));
}

TEST_F(InputTest, HoldReleasedBeforeAnyFrameSawItIsStillAPress) {
    Input::Hold("Jump");
    Input::Release("Jump");
    EXPECT_EQ(Frames("Jump", 3), (States{"BD-", "--U", "---"}));
}

TEST_F(InputTest, PressWhileHeldMakesNoNewEdge) {
    Input::Hold("Aim");
    Frames("Aim", 1);
    Input::Press("Aim");
    EXPECT_EQ(Frames("Aim", 2), (States{"B--", "B--"}));
    Input::Release("Aim");
    Input::Release("Unknown");
    EXPECT_EQ(Frames("Aim", 1), (States{"--U"}));
    EXPECT_EQ("---", State("Unknown"));
}

TEST_F(InputTest, AButtonHeldByTwoControlsStaysDownUntilBothLetGo) {
    const char mouse = 0, trigger = 0, stranger = 0;  // three controls' identities
    Input::Hold("Fire", &mouse);
    Input::Hold("Fire", &trigger);
    Input::Hold("Fire", &trigger);  // a second hold by one control counts once
    EXPECT_EQ(Frames("Fire", 1), (States{"BD-"}));
    Input::Release("Fire", &mouse);
    Input::Release("Fire", &stranger);  // not one of its holders
    Input::Release("Fire");             // nor is the script's
    EXPECT_EQ(Frames("Fire", 2), (States{"B--", "B--"}));
    Input::Release("Fire", &trigger);
    EXPECT_EQ(Frames("Fire", 2), (States{"--U", "---"}));
}

TEST_F(InputTest, ButtonsAreIndependent) {
    Input::Press("Fire");
    Frames("Fire", 1);
    Input::Hold("Crouch");
    world.Step(1.0 / 60);
    EXPECT_EQ("--U", State("Fire"));
    EXPECT_EQ("BD-", State("Crouch"));
}

// Records in Update whether "Fire" went down, and presses it once in its first Update.
class Shooter final : public Component {
public:
    std::vector<bool> downs;
    void Update() override {
        downs.push_back(Input::GetButtonDown("Fire"));
        if (downs.size() == 1) Input::Press("Fire");
    }
};

TEST_F(InputTest, PressMadeDuringAFrameIsSeenByUpdatesOfTheNextFrame) {
    Shooter* shooter = world.CreateObject("Player")->AddComponent<Shooter>();
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(shooter->downs, (std::vector<bool>{false, true, false}));
}

TEST_F(InputTest, AxesHoldTheLastValueAndReadZeroWhenUnknown) {
    EXPECT_EQ(0.0f, Input::GetAxis("Horizontal"));
    Input::SetAxis("Horizontal", -0.5f);
    Input::SetAxis("Vertical", 1);
    EXPECT_EQ(-0.5f, Input::GetAxis("Horizontal"));
    world.Step(1.0 / 60);
    EXPECT_EQ(-0.5f, Input::GetAxis("Horizontal"));
    EXPECT_EQ(1.0f, Input::GetAxis("Vertical"));

    Input::Hold("Fire");
    Input::Reset();
    EXPECT_EQ(0.0f, Input::GetAxis("Horizontal"));
    EXPECT_EQ(Frames("Fire", 1), (States{"---"}));
}

TEST_F(InputTest, EachNewWorldAdvancesTheEdges) {
    // A world made where the previous one lived must still get its frame-start hook, and starts
    // with none of the previous world's buttons.
    for (int round = 0; round < 2; ++round) {
        std::optional<World> fresh;
        fresh.emplace();
        Input::Press("Fire");
        fresh->Step(1.0 / 60);
        EXPECT_EQ("BD-", State("Fire")) << "round " << round;
        fresh->Step(1.0 / 60);
        EXPECT_EQ("--U", State("Fire")) << "round " << round;
    }
}

}  // namespace
}  // namespace platform
