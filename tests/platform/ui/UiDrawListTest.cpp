#include "platform/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "AllocationCounter.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using testsupport::AllocationCounter;

// Screens stacked like the game's: a menu canvas (order 1) with a button and its label, and a
// popup canvas (order 5, made first) whose dimming panel covers the left half of the screen
// and holds a "Yes" button.
class UiDrawListTest : public testing::Test {
protected:
    World world;
    GameObject* popup = CanvasRoot("Popup", 5);
    GameObject* dim = Widget("Dim", popup, {0, 0}, {0.5f, 1}, {0, 0});
    GameObject* yes = Widget("Yes", dim, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    GameObject* menu = CanvasRoot("Menu", 1);
    GameObject* play = Widget("Play", menu, {0.25f, 0.5f}, {0.25f, 0.5f}, {400, 200});
    GameObject* playLabel = Widget("Label", play, {0, 0}, {1, 1}, {0, 0});
    GameObject* quit = Widget("Quit", menu, {0.75f, 0.5f}, {0.75f, 0.5f}, {400, 200});
    std::vector<UiItem> items;

    void SetUp() override {
        dim->AddComponent<Image>();
        for (GameObject* b : {yes, play, quit}) {
            b->AddComponent<Image>();
            b->AddComponent<Button>();
        }
        playLabel->AddComponent<Text>([](Text& t) { t.text = "PLAY"; });
    }

    GameObject* CanvasRoot(const char* name, int order) {
        GameObject* root = world.CreateObject(name);
        root->AddComponent<Canvas>([order](Canvas& c) { c.sortingOrder = order; });
        root->AddComponent<RectPlacement>();
        return root;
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
    std::string Names() {
        CollectUi(world, items);
        std::string names;
        for (const UiItem& item : items) names += item.object->Name() + " ";
        return names;
    }
    // The name of the button a press at this window fraction would press, or what took it.
    std::string PressAt(Vector2 fraction) {
        CollectUi(world, items);
        int hit = HitTest(items, fraction);
        if (hit < 0) return "nothing";
        Button* button = PressedButton(items[static_cast<std::size_t>(hit)]);
        return button ? button->gameObject().Name()
                      : "blocked by " + items[static_cast<std::size_t>(hit)].object->Name();
    }
};

TEST_F(UiDrawListTest, DrawsCanvasesBySortingOrderAndEachTreeParentFirst) {
    EXPECT_EQ("Menu Play Label Quit Popup Dim Yes ", Names());
    ASSERT_EQ(7u, items.size());
    EXPECT_EQ((UiRect{280, 440, 400, 200}), items[1].rect);  // canvas space, y up
    EXPECT_EQ(5, items[4].canvasOrder);
}

TEST_F(UiDrawListTest, CanvasesOfEqualOrderKeepCreationOrderAndAWarmListAllocatesNothing) {
    GameObject* hud = CanvasRoot("Hud", 1);  // same order as the menu, made after it
    Widget("Ammo", hud, {0, 0}, {0, 0}, {10, 10});
    CanvasRoot("Back", 0);
    EXPECT_EQ("Back Menu Play Label Quit Hud Ammo Popup Dim Yes ", Names());

    if (!AllocationCounter::Available()) GTEST_SKIP() << "allocations are counted under ASan";
    EXPECT_EQ(0, AllocationCounter::During([&] { CollectUi(world, items); }))
        << "a frame's list once warm";
}

TEST_F(UiDrawListTest, LeavesOutInactiveObjectsDisabledCanvasesAndNestedCanvasRoots) {
    play->SetActive(false);
    popup->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ("Menu Quit ", Names());
    // A canvas inside another tree is drawn as part of that tree, once.
    quit->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 100; });
    EXPECT_EQ("Menu Quit ", Names());
}

TEST_F(UiDrawListTest, ThePressGoesToTheTopmostWidgetUnderThePointer) {
    // The popup lies over the menu: its button wins, its panel shields the menu's button.
    EXPECT_EQ("Yes", PressAt({0.25f, 0.5f}));
    EXPECT_EQ("blocked by Dim", PressAt({0.25f, 0.42f}));
    // Outside the panel the menu's own buttons take presses.
    EXPECT_EQ("Quit", PressAt({0.75f, 0.5f}));
    EXPECT_EQ("nothing", PressAt({0.95f, 0.95f}));

    // With the popup closed, a press on the label goes through the text to its button.
    dim->SetActive(false);
    EXPECT_EQ("Play", PressAt({0.25f, 0.5f}));
    // Raising the menu above the popup puts its buttons on top.
    dim->SetActive(true);
    menu->GetComponent<Canvas>()->sortingOrder = 10;
    EXPECT_EQ("Play", PressAt({0.25f, 0.5f}));
}

TEST_F(UiDrawListTest, LaterSiblingsCoverEarlierOnesInsideACanvas) {
    GameObject* cover = Widget("Cover", menu, {0.75f, 0.5f}, {0.75f, 0.5f}, {100, 100});
    cover->AddComponent<Image>();
    EXPECT_EQ("blocked by Cover", PressAt({0.75f, 0.5f}));
    cover->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ("Quit", PressAt({0.75f, 0.5f}));
}

TEST_F(UiDrawListTest, AFilledImageCatchesPressesOnlyOverItsFilledPart) {
    // A half-filled bar across the Quit button (which spans x 0.65 to 0.85 of the window).
    GameObject* bar = Widget("Bar", menu, {0.75f, 0.5f}, {0.75f, 0.5f}, {400, 200});
    bar->AddComponent<Image>([](Image& i) {
        i.type = Image::Type::Filled;
        i.fillMethod = Image::FillMethod::Horizontal;
        i.SetFillAmount(0.5f);
    });
    EXPECT_EQ("blocked by Bar", PressAt({0.7f, 0.5f}));
    EXPECT_EQ("Quit", PressAt({0.8f, 0.5f}));
    bar->GetComponent<Image>()->SetFillAmount(0);
    EXPECT_EQ("Quit", PressAt({0.7f, 0.5f}));
}

TEST_F(UiDrawListTest, AMaskClipsWhatLiesBelowItToItsRectForDrawingAndPresses) {
    // A viewport over the right half of the menu, masking a list that holds two buttons: one
    // straddling the viewport's top edge, one wholly above it.
    GameObject* viewport = Widget("Viewport", menu, {0.5f, 0}, {1, 0.5f}, {0, 0});
    viewport->AddComponent<RectMask>();
    viewport->AddComponent<Image>();
    GameObject* inner = Widget("Inner", viewport, {0, 0}, {1, 1}, {0, 0});
    inner->AddComponent<RectMask>();  // nested masks: the overlap of both
    inner->GetComponent<RectPlacement>()->anchoredPosition = {480, 0};
    GameObject* edge = Widget("Edge", inner, {0, 1}, {0, 1}, {200, 200});
    GameObject* above = Widget("Above", viewport, {0.5f, 1}, {0.5f, 1}, {200, 100});
    above->GetComponent<RectPlacement>()->anchoredPosition = {0, 200};
    for (GameObject* b : {edge, above}) {
        b->AddComponent<Image>();
        b->AddComponent<Button>();
    }
    quit->SetActive(false);
    EXPECT_EQ("Menu Play Label Viewport Inner Edge Popup Dim Yes ", Names());
    const UiItem& edgeItem = items[5];
    EXPECT_FALSE(items[3].clipped) << "a mask does not clip its own object";
    ASSERT_TRUE(edgeItem.clipped);
    EXPECT_EQ((UiRect{1440, 0, 480, 540}), edgeItem.clip);
    EXPECT_EQ((UiRect{1340, 440, 200, 200}), edgeItem.rect);
    // Inside the mask the press reaches the button; outside, where the button still extends,
    // it falls to what lies beneath.
    EXPECT_EQ("Edge", PressAt({1500 / 1920.0f, 500 / 1080.0f}));
    EXPECT_EQ("nothing", PressAt({1500 / 1920.0f, 600 / 1080.0f}));
    EXPECT_EQ("blocked by Viewport", PressAt({1400 / 1920.0f, 500 / 1080.0f}))
        << "left of the inner mask, inside the outer one";
}

}  // namespace
}  // namespace platform
