/*
 * Sends made-up drags to a pad on a canvas and checks who hears them and with what positions.
 * SendDrag plays a whole drag, begin, move and end, and tells whether anyone was there to hear it.
 * Recorders on the pad write each step as a line of text into one shared log, so comparing the log
 * checks both the values and the order between handlers.
 */
#include "platform/ui/DragHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectPlacement.h"

namespace platform {
namespace {

// Writes down every drag step it hears.
class DragRecorder final : public Component, public DragHandler {
public:
    // Has to be set before the first step arrives, since Write uses it unchecked; AddRecorder does
    // that.
    std::vector<std::string>* log = nullptr;
    std::string name;

    void OnBeginDrag(const DragEvent& e) override { Write("begin", e); }
    void OnDrag(const DragEvent& e) override { Write("drag", e); }
    void OnEndDrag(const DragEvent& e) override { Write("end", e); }

private:
    void Write(const char* step, const DragEvent& e) {
        // The casts drop any fraction, which keeps the expected text short and exact.
        log->push_back(name + " " + step + " " + std::to_string(int(e.position.x)) + "," +
                       std::to_string(int(e.position.y)) + " by " + std::to_string(int(e.delta.x)) +
                       "," + std::to_string(int(e.delta.y)));
    }
};

class DragHandlerTest : public testing::Test {
protected:
    World world;
    GameObject* canvas = world.CreateObject("Canvas");
    GameObject* pad = world.CreateObject("LookPad", canvas);
    std::vector<std::string> log;

    void SetUp() override {
        canvas->AddComponent<Canvas>()->referenceResolution = {800, 600};
        canvas->AddComponent<RectPlacement>();
        // Half of 800 x 600 plus this offset of 100 gives 500,300, where the drags below begin.
        pad->AddComponent<RectPlacement>()->anchoredPosition = {100, 0};
    }
    DragRecorder* AddRecorder(const char* name) {
        return pad->AddComponent<DragRecorder>([&](DragRecorder& r) {
            r.log = &log;
            r.name = name;
        });
    }
};

TEST_F(DragHandlerTest, EachStepReachesEveryHandlerBeforeTheNextStep) {
    AddRecorder("a");
    AddRecorder("b");
    // The end is 500 + 30 and 300 - 10. Only the middle step carries the movement; begin and end
    // report 0,0.
    EXPECT_TRUE(SendDrag(*pad, {30, -10}));
    EXPECT_EQ(log, (std::vector<std::string>{"a begin 500,300 by 0,0", "b begin 500,300 by 0,0",
                                             "a drag 530,290 by 30,-10", "b drag 530,290 by 30,-10",
                                             "a end 530,290 by 0,0", "b end 530,290 by 0,0"}));
}

TEST_F(DragHandlerTest, DisabledHandlersAndInactiveObjectsHearNothing) {
    AddRecorder("off")->SetEnabled(false);
    EXPECT_FALSE(SendDrag(*pad, {1, 1}));
    AddRecorder("on");
    // This recorder is enabled, so only the inactive object can be what keeps it from hearing the
    // drag.
    pad->SetActive(false);
    EXPECT_FALSE(SendDrag(*pad, {1, 1}));
    EXPECT_TRUE(log.empty());
}

TEST_F(DragHandlerTest, HandlerDisabledDuringADragMissesTheRemainingSteps) {
    AddRecorder("first");
    DragRecorder* second = AddRecorder("second");
    struct Stopper final : Component, DragHandler {
        Component* target = nullptr;
        void OnBeginDrag(const DragEvent&) override { target->SetEnabled(false); }
    };
    // Added after both recorders, so "second" has already heard the begin step when it is
    // disabled; it then misses the drag and the end.
    pad->AddComponent<Stopper>()->target = second;
    // Even a drag that moves nowhere goes through all three steps.
    SendDrag(*pad, {0, 0});
    EXPECT_EQ(log,
              (std::vector<std::string>{"first begin 500,300 by 0,0", "second begin 500,300 by 0,0",
                                        "first drag 500,300 by 0,0", "first end 500,300 by 0,0"}));
}

}  // namespace
}  // namespace platform
