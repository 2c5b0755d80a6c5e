#include "platform/ui/PointerRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Slider.h"

namespace platform {
namespace {

// Writes down every drag step and wheel turn it hears.
class PointerRecorder final : public Component, public DragHandler, public ScrollHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;

    void OnBeginDrag(const DragEvent& e) override { Write("begin", e); }
    void OnDrag(const DragEvent& e) override { Write("drag", e); }
    void OnEndDrag(const DragEvent& e) override { Write("end", e); }
    void OnScroll(Vector2 steps) override {
        log->push_back(name + " wheel " + std::to_string(int(steps.y)));
    }

private:
    void Write(const char* step, const DragEvent& e) {
        log->push_back(name + " " + step + " " + std::to_string(int(e.position.x)) + "," +
                       std::to_string(int(e.position.y)) + " by " + std::to_string(int(e.delta.x)) +
                       "," + std::to_string(int(e.delta.y)));
    }
};

// A canvas of 1000 x 500 units: on its left half a list (a drag handler with a panel) holding a
// button "Item" at its centre; on the right a slider, a lone button "Other", and a panel
// "Cover" over the top right corner. Window fractions times (1000, 500) are canvas units.
class PointerRouterTest : public testing::Test {
protected:
    World world;
    GameObject* canvas = world.CreateObject("Canvas");
    GameObject* list = Widget("List", canvas, {0, 0}, {0.5f, 1}, {0, 0});
    GameObject* item = Widget("Item", list, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    GameObject* slider = Widget("Volume", canvas, {0.75f, 0.2f}, {0.75f, 0.2f}, {400, 40});
    GameObject* other = Widget("Other", canvas, {0.75f, 0.5f}, {0.75f, 0.5f}, {200, 100});
    GameObject* cover = Widget("Cover", canvas, {0.9f, 0.9f}, {0.9f, 0.9f}, {200, 100});
    PointerRouter router;
    std::vector<std::string> log;
    int itemClicks = 0, otherClicks = 0;
    Subscription itemListens, otherListens;

    void SetUp() override {
        Screen::SetSize(1000, 500);  // the canvas's own shape: one canvas unit a pixel
        canvas->AddComponent<Canvas>()->referenceResolution = {1000, 500};
        canvas->AddComponent<RectPlacement>();
        list->AddComponent<Image>();
        item->AddComponent<Image>();
        itemListens = item->AddComponent<Button>()->onClick.AddListener([this] { ++itemClicks; });
        slider->AddComponent<Slider>();
        other->AddComponent<Image>();
        otherListens =
            other->AddComponent<Button>()->onClick.AddListener([this] { ++otherClicks; });
        cover->AddComponent<Image>();
    }

    GameObject* Widget(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 size) {
        GameObject* object = world.CreateObject(name, parent);
        object->AddComponent<RectPlacement>([&](RectPlacement& r) {
            r.anchorMin = anchorMin;
            r.anchorMax = anchorMax;
            r.sizeDelta = size;
        });
        return object;
    }
    PointerRecorder* AddRecorder(GameObject* object, const char* name) {
        return object->AddComponent<PointerRecorder>([&](PointerRecorder& r) {
            r.log = &log;
            r.name = name;
        });
    }
    // Canvas units to window fractions.
    static Vector2 At(float x, float y) { return {x / 1000, y / 500}; }
};

TEST_F(PointerRouterTest, AReleaseOverThePressedButtonClicksIt) {
    struct Case {
        const char* what;
        Vector2 release;
        int clicks;
    };
    const Case cases[] = {
        {"on the button", At(260, 260), 1},
        {"elsewhere on the button", At(340, 220), 1},
        {"off the button, on its list", At(100, 100), 0},
        {"on another button", At(750, 250), 0},
    };
    for (const Case& c : cases) {
        itemClicks = otherClicks = 0;
        EXPECT_TRUE(router.Press(world, At(250, 250))) << c.what;
        router.Release(world, c.release);
        EXPECT_EQ(c.clicks, itemClicks) << c.what;
        EXPECT_EQ(0, otherClicks) << c.what;
    }
}

TEST_F(PointerRouterTest, PressesOnNoWidgetAreTheGamesAndPanelsShieldWhatLiesBelow) {
    EXPECT_FALSE(router.Press(world, At(750, 400)));
    router.Release(world, At(750, 400));
    // The cover takes a press over the button's corner that it hides.
    other->GetComponent<RectPlacement>()->anchoredPosition = {150, 180};
    EXPECT_TRUE(router.Press(world, At(900, 450)));
    router.Release(world, At(900, 450));
    EXPECT_EQ(0, otherClicks);
    // An inactive or not interactable button takes no click.
    other->GetComponent<RectPlacement>()->anchoredPosition = {0, 0};
    other->GetComponent<Button>()->interactable = false;
    router.Press(world, At(750, 250));
    router.Release(world, At(750, 250));
    EXPECT_EQ(0, otherClicks);
}

TEST_F(PointerRouterTest, APressThatMovesPastTheThresholdDragsTheNearestHandlerAndDoesNotClick) {
    AddRecorder(list, "list");
    router.Press(world, At(250, 250));
    router.Move(At(255, 255));  // under 12 units: still a press
    EXPECT_TRUE(log.empty());
    router.Move(At(250, 270));
    router.Move(At(250, 300));
    router.Release(world, At(240, 300));
    EXPECT_EQ(log,
              (std::vector<std::string>{"list begin 250,250 by 0,0", "list drag 250,270 by 0,20",
                                        "list drag 250,300 by 0,30", "list drag 240,300 by -10,0",
                                        "list end 240,300 by 0,0"}));
    EXPECT_EQ(0, itemClicks);

    // A short wobble stays a click.
    log.clear();
    router.Press(world, At(250, 250));
    router.Move(At(258, 254));
    router.Release(world, At(258, 254));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(1, itemClicks);
}

TEST_F(PointerRouterTest, EachDragStepReachesEveryLiveHandlerBeforeTheNextStep) {
    AddRecorder(list, "a");
    PointerRecorder* b = AddRecorder(list, "b");
    AddRecorder(list, "off")->SetEnabled(false);
    struct Stopper final : Component, DragHandler {
        Component* target = nullptr;
        void OnDrag(const DragEvent&) override { target->SetEnabled(false); }
    };
    list->AddComponent<Stopper>()->target = b;
    router.Press(world, At(100, 100));
    router.Move(At(100, 150));
    router.Move(At(100, 160));
    router.Release(world, At(100, 160));
    EXPECT_EQ(log, (std::vector<std::string>{"a begin 100,100 by 0,0", "b begin 100,100 by 0,0",
                                             "a drag 100,150 by 0,50", "b drag 100,150 by 0,50",
                                             "a drag 100,160 by 0,10", "a end 100,160 by 0,0"}));
}

TEST_F(PointerRouterTest, AHandlerDestroyedDuringADragEndsItQuietly) {
    AddRecorder(list, "list");
    router.Press(world, At(100, 100));
    router.Move(At(100, 200));
    world.Destroy(list);
    world.Step(1.0 / 60);  // the destruction happens at the end of the frame
    router.Move(At(100, 300));
    router.Release(world, At(100, 300));
    EXPECT_EQ(
        log, (std::vector<std::string>{"list begin 100,100 by 0,0", "list drag 100,200 by 0,100"}));
    EXPECT_FALSE(router.IsPressed());
}

TEST_F(PointerRouterTest, ASliderFollowsThePressAndIsNeverDraggedOrClicked) {
    AddRecorder(canvas, "canvas");  // a drag handler above the slider hears nothing
    Slider* volume = slider->GetComponent<Slider>();
    router.Press(world, At(650, 100));  // the slider spans x 550 to 950
    EXPECT_FLOAT_EQ(0.25f, volume->Value());
    router.Move(At(850, 300));
    EXPECT_FLOAT_EQ(0.75f, volume->Value());
    router.Move(At(2000, 100));
    EXPECT_FLOAT_EQ(1, volume->Value());
    router.Release(world, At(2000, 100));
    router.Move(At(550, 100));  // no longer pressed
    EXPECT_FLOAT_EQ(1, volume->Value());
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerRouterTest, TheWheelGoesToTheNearestScrollHandlerUnderThePointer) {
    AddRecorder(list, "list");
    AddRecorder(canvas, "canvas");
    EXPECT_TRUE(router.Wheel(world, At(250, 250), {0, 2}));   // on the item, inside the list
    EXPECT_TRUE(router.Wheel(world, At(750, 250), {0, -1}));  // on the other button
    EXPECT_FALSE(router.Wheel(world, At(750, 400), {0, 1}));  // on no widget
    EXPECT_FALSE(router.Wheel(world, At(250, 250), {0, 0}));  // no turn
    EXPECT_EQ(log, (std::vector<std::string>{"list wheel 2", "canvas wheel -1"}));
}

TEST_F(PointerRouterTest, ADragGestureOnAWidgetSaysWhetherItReachedIt) {
    AddRecorder(list, "list");
    // Pressing a list drags it even where the press lands on a widget inside it.
    PointerRouter::Gesture g = router.Drag(world, *list, {0, 40});
    EXPECT_TRUE(g.placed && g.reached);
    EXPECT_EQ("Item", g.landedOn);
    EXPECT_EQ(log,
              (std::vector<std::string>{"list begin 250,250 by 0,0", "list drag 250,290 by 0,40",
                                        "list end 250,290 by 0,0"}));
    EXPECT_EQ(0, itemClicks);
    // A gesture too short to be a drag is a tap.
    EXPECT_TRUE(router.Drag(world, *item, {3, 0}).reached);
    EXPECT_EQ(1, itemClicks);

    // Covered: the press lands on the cover, not on the button under it.
    cover->GetComponent<RectPlacement>()->anchoredPosition = {-150, -200};
    g = router.Drag(world, *other, {0, 0});
    EXPECT_TRUE(g.placed);
    EXPECT_FALSE(g.reached);
    EXPECT_EQ("Cover", g.landedOn);
    EXPECT_EQ(0, otherClicks);

    other->SetActive(false);
    EXPECT_FALSE(router.Drag(world, *other, {0, 0}).placed);
    GameObject* loose = world.CreateObject("Loose");  // on no canvas
    loose->AddComponent<RectPlacement>();
    EXPECT_FALSE(router.Drag(world, *loose, {0, 0}).placed);
}

}  // namespace
}  // namespace platform
