#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/WidgetFactory.h"

namespace platform {
namespace {

TEST(Canvas, KeepsItsWholeReferenceAreaInViewAndGrowsToTheScreensShape) {
    World world;
    GameObject* root = WidgetFactory::Canvas("Screen", 0);
    const Canvas& canvas = *root->GetComponent<Canvas>();
    struct Case {
        int width, height;
        Vector2 size;
    };
    const Case cases[] = {
        {1920, 1080, {1920, 1080}},      // the reference itself, as headless runs have it
        {1280, 720, {1920, 1080}},       // the same shape, smaller
        {2400, 1080, {2400, 1080}},      // a wide phone: wider
        {720, 1280, {1920, 3413.333f}},  // portrait: taller
        {1000, 1000, {1920, 1920}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(c.size.x, canvas.Size().x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(c.size.y, canvas.Size().y) << c.width << "x" << c.height;
        EXPECT_EQ(canvas.Size(), root->GetComponent<RectPlacement>()->Size());
    }
    Screen::SetSize(0, 50);  // ignored
    EXPECT_EQ(1000, Screen::Height());
}

TEST(Canvas, OnAPortraitScreenEdgeWidgetsStayAtTheirEdgesAndPressesFindThem) {
    World world;
    Screen::SetSize(720, 1280);
    GameObject* root = WidgetFactory::Canvas("Hud", 0);
    GameObject* corner = WidgetFactory::At("Menu", root, {1, 1}, {300, 100}, {-200, -80});
    GameObject* middle = WidgetFactory::At("Play", root, {0.5f, 0.5f}, {300, 100});
    int clicks = 0;
    for (GameObject* b : {corner, middle}) WidgetFactory::LabelledButton(b, {}, "", "", 10);
    const Subscription listening =
        corner->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // 1920 x 3413 units: the corner button stays 200 units from the right, 80 from the top.
    const UiRect rect = corner->GetComponent<RectPlacement>()->CanvasRect();
    EXPECT_FLOAT_EQ(1920 - 200 - 150, rect.x);
    EXPECT_NEAR(3413.333f - 80 - 50, rect.y, 1e-3);
    EXPECT_FLOAT_EQ(300, middle->GetComponent<RectPlacement>()->CanvasRect().width);
    // A tap on the window where the button is drawn: 200 px from the right edge of a 720 px
    // window is 1720 units of 1920, 80 units below the top.
    PointerRouter router;
    const Vector2 at{1720.0f / 1920, 1 - 80 / 3413.333f};
    ASSERT_TRUE(router.Press(world, at));
    router.Release(world, at);
    EXPECT_EQ(1, clicks);
}

}  // namespace
}  // namespace platform
