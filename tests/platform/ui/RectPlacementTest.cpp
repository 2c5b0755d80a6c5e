/*
 * Checks how a widget's rectangle comes from its anchors, pivot, size and position, using a small
 * tree built in SetUp. Rect is measured from the parent's pivot, LocalRect from the widget's own
 * pivot, and CanvasRect from the canvas's lower-left corner. The rects are read back after the
 * fields change, so the tests need no layout call or world step in between.
 */
#include "platform/ui/RectPlacement.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

// A 1920 x 1080 canvas holding a panel stretched to 10 units inside its edges, with a badge
// pinned to the panel's lower-left corner and a button 10 right and 20 up from the centre.
class RectPlacementTest : public testing::Test {
protected:
    World world;
    GameObject* canvas = world.CreateObject("Canvas");
    RectPlacement* root = canvas->AddComponent<RectPlacement>();
    RectPlacement* panel = Child("Panel", canvas);
    RectPlacement* badge = Child("Badge", &panel->gameObject());
    RectPlacement* button = Child("Button", canvas);

    void SetUp() override {
        // No resolution is set here, so the numbers below rest on the canvas's default of 1920 x
        // 1080.
        canvas->AddComponent<Canvas>();
        panel->anchorMin = {0, 0};
        panel->anchorMax = {1, 1};
        panel->sizeDelta = {-20, -20};
        badge->anchorMin = badge->anchorMax = badge->pivot = {0, 0};
        badge->sizeDelta = {50, 40};
        badge->anchoredPosition = {5, 6};
        button->sizeDelta = {200, 100};
        button->anchoredPosition = {10, 20};
    }

    RectPlacement* Child(const char* name, GameObject* parent) {
        return world.CreateObject(name, parent)->AddComponent<RectPlacement>();
    }
};

TEST_F(RectPlacementTest, CanvasRootCoversTheReferenceResolution) {
    EXPECT_EQ((UiRect{0, 0, 1920, 1080}), root->Rect());
    EXPECT_EQ((UiRect{0, 0, 1920, 1080}), root->CanvasRect());
}

TEST_F(RectPlacementTest, RectsAreInTheParentsSpaceAroundItsPivot) {
    // The button keeps its default centred anchors and pivot: x is 10 - 200 / 2 = -90 and y is 20
    // - 100 / 2 = -30.
    EXPECT_EQ((UiRect{-90, -30, 200, 100}), button->Rect());
    EXPECT_EQ((UiRect{-950, -530, 1900, 1060}), panel->Rect());
    // The panel's lower-left corner lies at (-950, -530) from its pivot; adding the badge's (5, 6)
    // gives (-945, -524).
    EXPECT_EQ((UiRect{-945, -524, 50, 40}), badge->Rect());
    EXPECT_EQ((UiRect{0, 0, 50, 40}), badge->LocalRect());
    badge->pivot = {0.5f, 0.5f};
    EXPECT_EQ((UiRect{-25, -20, 50, 40}), badge->LocalRect());
}

TEST_F(RectPlacementTest, CanvasRectAddsUpTheChainOfParents) {
    EXPECT_EQ((UiRect{870, 510, 200, 100}), button->CanvasRect());
    EXPECT_EQ((UiRect{10, 10, 1900, 1060}), panel->CanvasRect());
    EXPECT_EQ((UiRect{15, 16, 50, 40}), badge->CanvasRect());
}

TEST_F(RectPlacementTest, RootWithoutCanvasPlacesItsPivotAtTheAnchoredPosition) {
    RectPlacement* loose = world.CreateObject("Loose")->AddComponent<RectPlacement>();
    loose->anchoredPosition = {100, 50};
    loose->sizeDelta = {40, 20};
    loose->pivot = {0, 1};
    // Pivot (0, 1) is the upper-left corner, so y is 50 - 20 = 30 while x stays 100.
    EXPECT_EQ((UiRect{100, 30, 40, 20}), loose->Rect());
}

}  // namespace
}  // namespace platform
