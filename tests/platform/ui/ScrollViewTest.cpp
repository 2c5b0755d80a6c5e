#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/WidgetFactory.h"

namespace platform {
namespace {

// A 1000 x 1000 canvas with a viewport over its lower half (y 0 to 500) holding a column of
// five rows, each 200 units tall from the viewport's top: 1000 units of content in 500.
class ScrollViewTest : public testing::Test {
protected:
    World world;
    GameObject* canvas = nullptr;
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollView* scroll = nullptr;
    GameObject* rows[5] = {};
    int fourthRowClicks = 0;
    Subscription listening;

    void SetUp() override {
        Screen::SetSize(1000, 1000);
        canvas = WidgetFactory::Canvas("Canvas", 0);
        canvas->GetComponent<Canvas>()->referenceResolution = {1000, 1000};
        view = WidgetFactory::Widget("View", canvas, {0, 0}, {1, 0.5f});
        view->AddComponent<RectMask>();
        WidgetFactory::Panel(view, Color::Clear());
        content = WidgetFactory::Stretched("Content", view);
        scroll = view->AddComponent<ScrollView>([this](ScrollView& s) { s.content = content; });
        for (int i = 0; i < 5; ++i) {
            rows[i] = WidgetFactory::Widget("Row" + std::to_string(i + 1), content, {0, 1}, {1, 1},
                                            {0, 200}, {0, -100 - 200.0f * static_cast<float>(i)});
            WidgetFactory::LabelledButton(rows[i], Color::Gray(), "", "", 10);
        }
        listening =
            rows[3]->GetComponent<Button>()->onClick.AddListener([this] { ++fourthRowClicks; });
    }
    float Offset() const { return content->GetComponent<RectPlacement>()->anchoredPosition.y; }
    UiRect RowRect(int i) const { return rows[i]->GetComponent<RectPlacement>()->CanvasRect(); }
};

TEST_F(ScrollViewTest, TheContentFollowsTheDragWithinItsRange) {
    EXPECT_EQ((UiRect{0, -500, 1000, 1000}), scroll->ContentBounds());
    struct Case {
        Vector2 delta;
        float offset;
    };
    const Case cases[] = {
        {{0, -50}, 0},      // the first row already at the top: nothing above to show
        {{0, 120}, 120},    // up by 120, and the sideways part ignored
        {{300, 200}, 320},  //
        {{0, 900}, 500},    // no further than the last row's bottom at the viewport's bottom
        {{0, -100}, 400},  {{0, -1000}, 0},
    };
    for (const Case& c : cases) {
        scroll->ScrollBy(c.delta);
        EXPECT_FLOAT_EQ(c.offset, Offset()) << c.delta.y;
        EXPECT_FLOAT_EQ(0, content->GetComponent<RectPlacement>()->anchoredPosition.x);
    }
}

TEST_F(ScrollViewTest, AFingerDragsTheListFromOnARowWithoutClickingItAndTheWheelStepsIt) {
    PointerRouter finger;
    // Press on the second row (y 200 to 300 of the canvas), move up 300 units, release.
    ASSERT_TRUE(finger.Press(world, {0.5f, 0.25f}));
    finger.Move({0.5f, 0.40f});
    finger.Move({0.5f, 0.55f});
    finger.Release(world, {0.5f, 0.55f});
    EXPECT_FLOAT_EQ(300, Offset());
    // The fourth row has come into view and takes a tap; the first, scrolled out above the
    // viewport, takes none, though it is still laid out there.
    EXPECT_TRUE(finger.Drag(world, *rows[3], {0, 0}).reached);
    EXPECT_EQ(1, fourthRowClicks);
    EXPECT_GT(RowRect(0).y, 500) << "the first row lies above the viewport";
    const PointerRouter::Gesture hidden = finger.Drag(world, *rows[0], {0, 0});
    EXPECT_TRUE(hidden.placed && hidden.clipped && !hidden.reached);
    EXPECT_FALSE(finger.Press(world, {0.5f, 0.6f}));
    finger.Release(world, {0.5f, 0.6f});

    EXPECT_TRUE(finger.Wheel(world, {0.5f, 0.25f}, {0, 1}));  // away from the user: back up
    EXPECT_FLOAT_EQ(180, Offset());
    finger.Wheel(world, {0.5f, 0.25f}, {0, -5});
    EXPECT_FLOAT_EQ(500, Offset());
    EXPECT_FALSE(finger.Wheel(world, {0.5f, 0.75f}, {0, 1})) << "outside the view: nothing";
}

TEST_F(ScrollViewTest, ContentThatShrinksOrUnfoldsIsKeptInRangeEachFrame) {
    scroll->ScrollBy({0, 500});
    rows[3]->SetActive(false);
    rows[4]->SetActive(false);
    world.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(100, Offset()) << "three rows left: 600 units in 500";
    rows[1]->SetActive(false);
    rows[2]->SetActive(false);
    world.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(0, Offset()) << "content shorter than the view stays at the top";
    // A row unfolding below the content's own rect counts as content.
    rows[4]->SetActive(true);
    scroll->ScrollBy({0, 1000});
    EXPECT_FLOAT_EQ(500, Offset());
}

}  // namespace
}  // namespace platform
