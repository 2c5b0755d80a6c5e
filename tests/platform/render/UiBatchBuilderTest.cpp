#include "platform/render/UiBatchBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr TextureId kWhite = 1;
constexpr TextureId kText = 50;

// Textures as numbers: white is 1, each picture 100 and up by path, every text 50 with a width
// of 10 pixels a letter and the height of its font size.
class FakeTextures final : public UiTextureSource {
public:
    int lastTextSize = 0;  // the pixel size the last text was asked for

    TextureId WhiteTexture() override { return kWhite; }
    TextureId PictureTexture(const Picture* picture) override {
        if (!picture) return kWhite;
        auto [it, added] =
            ids_.try_emplace(picture->path, static_cast<TextureId>(100 + ids_.size()));
        return it->second;
    }
    const TextImage* TextTexture(const Text& text, int pixelSize, int) override {
        lastTextSize = pixelSize;
        image_ = {kText, 10 * static_cast<int>(text.text.size()), pixelSize};
        return &image_;
    }

private:
    std::map<std::string, TextureId> ids_;
    TextImage image_;
};

// A canvas of 1000 x 500 units drawn into a frame of 2000 x 1000 pixels: every canvas unit is
// two pixels.
class UiBatchBuilderTest : public testing::Test {
protected:
    World world;
    GameObject* canvas = world.CreateObject("Canvas");
    FakeTextures textures;
    UiBatchBuilder builder{textures};
    std::vector<UiItem> items;
    UiDrawData data;

    void SetUp() override {
        Screen::SetSize(2000, 1000);
        canvas->AddComponent<Canvas>()->referenceResolution = {1000, 500};
        canvas->AddComponent<RectPlacement>();
    }
    // A widget whose lower-left corner sits at (x, y) canvas units.
    GameObject* Widget(const char* name, float x, float y, float width, float height,
                       GameObject* parent = nullptr) {
        GameObject* object = world.CreateObject(name, parent ? parent : canvas);
        object->AddComponent<RectPlacement>([&](RectPlacement& r) {
            r.anchorMin = r.anchorMax = r.pivot = {0, 0};
            r.sizeDelta = {width, height};
            r.anchoredPosition = {x, y};
        });
        return object;
    }
    const UiDrawData& Build(std::optional<Vector2> hoverAt = std::nullopt) {
        CollectUi(world, items);
        builder.Build(items, 2000, 1000, hoverAt, data);
        return data;
    }
    // The pixel rect covered by the quad whose six vertices start at first.
    std::vector<float> QuadAt(std::size_t first) const {
        const UiVertex& a = data.vertices.at(first);
        const UiVertex& c = data.vertices.at(first + 2);
        return {a.x, a.y, c.x - a.x, c.y - a.y};
    }
};

TEST_F(UiBatchBuilderTest, PanelsAndPicturesBecomeQuadsInFramePixelsBatchedByTexture) {
    Widget("Back", 0, 0, 1000, 500)->AddComponent<Image>()->color = {0, 0, 1, 0.5f};
    Widget("Dim", 100, 50, 200, 100)->AddComponent<Image>();
    Widget("Picture", 400, 50, 100, 100)->AddComponent<Image>()->picture =
        std::make_shared<const Picture>(Picture{"Episodes/0", 64, 64});
    Widget("Last", 600, 50, 100, 100)->AddComponent<Image>();
    Widget("Invisible", 0, 0, 10, 10)->AddComponent<Image>()->color = Color::Clear();
    Build();

    ASSERT_EQ(24u, data.vertices.size());
    EXPECT_EQ((std::vector<float>{0, 0, 2000, 1000}), QuadAt(0));
    EXPECT_EQ((std::vector<float>{200, 100, 400, 200}), QuadAt(6));
    EXPECT_EQ((Color{0, 0, 1, 0.5f}), data.vertices[0].color);
    // Pictures are stored top row first: the quad's lower edge takes the texture's last row.
    EXPECT_FLOAT_EQ(1, data.vertices[12].v);
    EXPECT_FLOAT_EQ(0, data.vertices[14].v);
    ASSERT_EQ(3u, data.batches.size());
    EXPECT_EQ(kWhite, data.batches[0].texture);
    EXPECT_EQ(12u, data.batches[0].vertexCount);
    EXPECT_EQ(100u, data.batches[1].texture);
    EXPECT_EQ(12u, data.batches[1].firstVertex);
    EXPECT_EQ(kWhite, data.batches[2].texture);
    EXPECT_EQ(18u, data.batches[2].firstVertex);
}

TEST_F(UiBatchBuilderTest, AButtonShowsItsStateRaisedOnASoftShadow) {
    GameObject* object = Widget("Button", 100, 100, 200, 100);
    object->AddComponent<Image>()->color = {0.5f, 0.5f, 0.5f, 1};
    Button* button = object->AddComponent<Button>();
    struct Case {
        const char* what;
        bool interactable;
        std::optional<Vector2> hover;
        bool held;
        float grey;         // the middle of the button's gradient
        float bodyBottom;   // where its lower edge lies, in pixels
        std::size_t quads;  // shadow, body and, unless held, the gloss
    };
    const Case cases[] = {
        {"at rest", true, std::nullopt, false, 0.5f, 200, 3},
        {"under the pointer", true, Vector2{0.2f, 0.3f}, false, 0.62f, 200, 3},
        {"with the pointer elsewhere", true, Vector2{0.9f, 0.9f}, false, 0.5f, 200, 3},
        {"held down", true, Vector2{0.2f, 0.3f}, true, 0.425f, 196, 2},
        {"not interactable, under the pointer", false, Vector2{0.2f, 0.3f}, false, 0.275f, 200, 3},
    };
    for (const Case& c : cases) {
        button->interactable = c.interactable;
        CollectUi(world, items);
        builder.Build(items, 2000, 1000, c.hover, data, c.held ? button : nullptr);
        ASSERT_EQ(c.quads * 6, data.vertices.size()) << c.what;
        // First the shadow: black, blurred, below the button.
        const UiVertex& shadow = data.vertices[0];
        EXPECT_EQ(0, shadow.color.r) << c.what;
        EXPECT_GT(shadow.softness, 10) << c.what;
        EXPECT_LT(shadow.y, 200) << c.what;
        // Then the body: rounded, lighter at the top than at the bottom around its colour.
        const UiVertex& bottom = data.vertices[6];
        const UiVertex& top = data.vertices[6 + 4];
        EXPECT_FLOAT_EQ(c.bodyBottom, bottom.y) << c.what;
        EXPECT_GT(bottom.radius, 0) << c.what;
        EXPECT_FLOAT_EQ(200, bottom.halfWidth) << c.what;
        EXPECT_LT(bottom.color.r, top.color.r) << c.what;
        EXPECT_NEAR(c.grey, (bottom.color.r + top.color.r) / 2, 1e-5) << c.what;
    }
    // A button whose picture is its whole look (a round touch button) wears no rim.
    button->drawFrame = false;
    Build(std::nullopt);
    EXPECT_EQ(6u, data.vertices.size());
}

TEST_F(UiBatchBuilderTest, PanelsThatHoldWidgetsStandOnAShadowWhileFullScreenOnesAndIconsLieFlat) {
    GameObject* screen = Widget("Screen", 0, 0, 1000, 500);  // the whole canvas
    screen->AddComponent<Image>();
    GameObject* box = Widget("Box", 100, 100, 400, 200, screen);
    box->AddComponent<Image>()->color = {0.2f, 0.2f, 0.3f, 1};
    Widget("Tag", 120, 120, 100, 40, box)->AddComponent<Image>();
    Image* icon = Widget("Icon", 300, 120, 100, 100, box)->AddComponent<Image>();
    icon->picture = std::make_shared<const Picture>(Picture{"Icons/Coin", 64, 64});
    icon->preserveAspect = true;
    Build();
    // The screen, the box's shadow and body, the tag, the icon.
    ASSERT_EQ(30u, data.vertices.size());
    EXPECT_FLOAT_EQ(0, data.vertices[0].radius) << "the whole screen keeps square corners";
    EXPECT_GT(data.vertices[6].softness, 10) << "the box's shadow";
    EXPECT_GT(data.vertices[12].radius, 0) << "the box, rounded";
    EXPECT_GT(data.vertices[18].radius, 0) << "the tag, rounded";
    EXPECT_FLOAT_EQ(1, data.vertices[18].softness) << "a crisp edge, no shadow of its own";
    EXPECT_FLOAT_EQ(0, data.vertices[24].radius) << "the icon, as drawn";
}

TEST_F(UiBatchBuilderTest, ABackgroundCroppedToFillKeepsThePicturesShape) {
    Image* image = Widget("Background", 0, 0, 1000, 500)->AddComponent<Image>();
    image->picture = std::make_shared<const Picture>(Picture{"Backgrounds/Menu", 400, 400});
    image->cropToFill = true;
    Build();
    // A square picture over a rect twice as wide as high: all its width, the middle half of
    // its height (stored top row first, so v runs down).
    ASSERT_EQ(6u, data.vertices.size());
    EXPECT_FLOAT_EQ(0, data.vertices[0].u);
    EXPECT_FLOAT_EQ(0.75f, data.vertices[0].v);
    EXPECT_FLOAT_EQ(1, data.vertices[2].u);
    EXPECT_FLOAT_EQ(0.25f, data.vertices[2].v);
}

TEST_F(UiBatchBuilderTest, FilledImagesDrawOnlyTheirFilledShare) {
    Image* image = Widget("Bar", 0, 0, 400, 200)->AddComponent<Image>();
    image->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        float fill;
        std::size_t vertices;
        std::vector<float> firstQuad;  // for the straight fills
    };
    // A bar's straight fills lie over its track (the first quad), the whole rect.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0.25f, 12, {0, 0, 200, 400}},
        {Image::FillMethod::Vertical, 0.5f, 12, {0, 0, 800, 200}},
        {Image::FillMethod::Horizontal, 0, 6, {}},
        {Image::FillMethod::Radial360, 1, 48 * 3, {}},
        {Image::FillMethod::Radial90, 0.5f, 6 * 3, {}},  // a quarter turn's half: 6 of 48 steps
        {Image::FillMethod::Radial360, 0, 0, {}},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->SetFillAmount(c.fill);
        Build();
        const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " at " +
                                 std::to_string(c.fill);
        ASSERT_EQ(c.vertices, data.vertices.size()) << what;
        if (!c.firstQuad.empty()) {
            EXPECT_EQ((std::vector<float>{0, 0, 800, 400}), QuadAt(0)) << what;
            EXPECT_EQ(c.firstQuad, QuadAt(6)) << what;
        }
    }
    // The horizontal fill shows the left share of the picture, not all of it squeezed.
    image->fillMethod = Image::FillMethod::Horizontal;
    image->SetFillAmount(0.25f);
    Build();
    EXPECT_FLOAT_EQ(0.25f, data.vertices[6 + 1].u);
    // A radial fan starts at the top and turns clockwise: its first edge points up.
    image->fillMethod = Image::FillMethod::Radial360;
    image->SetFillAmount(1);
    Build();
    EXPECT_FLOAT_EQ(400, data.vertices[1].x);
    EXPECT_FLOAT_EQ(400, data.vertices[1].y);
    EXPECT_GT(data.vertices[2].x, 400);
}

TEST_F(UiBatchBuilderTest, TextsSitAlignedInTheirRectsAtTheirScaledSizeAndLightOnesAreOutlined) {
    GameObject* object = Widget("Label", 100, 100, 300, 100);
    Text* text = object->AddComponent<Text>([](Text& t) {
        t.text = "ABCD";  // 40 x 2 * fontSize pixels with the fake textures
        t.fontSize = 20;
        t.color = Color::Black();
    });
    struct Case {
        TextAlignment alignment;
        float x, y;  // where the text's lower-left corner lands, in pixels
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, 200, 360},
        {TextAlignment::MiddleCenter, 480, 280},
        {TextAlignment::LowerRight, 760, 200},
    };
    for (const Case& c : cases) {
        text->alignment = c.alignment;
        Build();
        ASSERT_EQ(6u, data.vertices.size()) << "a dark text has no shadow";
        EXPECT_EQ((std::vector<float>{c.x, c.y, 40, 40}), QuadAt(0))
            << static_cast<int>(c.alignment);
        EXPECT_EQ(kText, data.batches.at(0).texture);
    }
    EXPECT_EQ(40, textures.lastTextSize) << "20 units at 2 pixels a unit";

    text->color = Color::White();
    Build();
    ASSERT_EQ(12u, data.vertices.size());
    // The outline: the glyphs spread by a halo of 4 pixels (2 units), dropped down and right
    // by as much, on a quad grown to hold the halo.
    EXPECT_EQ((std::vector<float>{760, 192, 48, 48}), QuadAt(0)) << "the halo, down and right";
    EXPECT_FLOAT_EQ(4, data.vertices[0].halo);
    EXPECT_FLOAT_EQ(UiBatchBuilder::kTextHalo.a, data.vertices[0].color.a);
    EXPECT_FLOAT_EQ(-4.0f / 40, data.vertices[0].u) << "the texture reaches past its edge";
    EXPECT_EQ(Color::White(), data.vertices[6].color);
    EXPECT_FLOAT_EQ(0, data.vertices[6].halo);
}

TEST_F(UiBatchBuilderTest, ASliderShowsItsTrackFillAndHandle) {
    Slider* slider = Widget("Volume", 100, 100, 400, 50)->AddComponent<Slider>();
    slider->SetValue(0.25f);
    Build();
    ASSERT_EQ(18u, data.vertices.size());
    EXPECT_EQ((std::vector<float>{200, 230, 800, 40}), QuadAt(0));
    EXPECT_EQ(UiBatchBuilder::kSliderTrack, data.vertices[0].color);
    EXPECT_EQ((std::vector<float>{200, 230, 200, 40}), QuadAt(6)) << "filled to a quarter";
    EXPECT_EQ((std::vector<float>{375, 200, 50, 100}), QuadAt(12)) << "the handle at a quarter";
}

TEST_F(UiBatchBuilderTest, WidgetsUnderAMaskAreScissoredToItInFramePixels) {
    GameObject* viewport = Widget("Viewport", 100, 100, 300, 200);
    viewport->AddComponent<RectMask>();
    viewport->AddComponent<Image>();
    GameObject* content = Widget("Content", 0, 0, 300, 200, viewport);
    Widget("Row1", 0, 150, 300, 100, content)->AddComponent<Image>();
    Widget("Row2", 0, 20, 300, 100, content)->AddComponent<Image>();
    Widget("Outside", 500, 0, 10, 10)->AddComponent<Image>();
    Build();
    ASSERT_EQ(3u, data.batches.size());
    EXPECT_FALSE(data.batches[0].scissor) << "a mask does not clip itself";
    ASSERT_TRUE(data.batches[1].scissor);
    EXPECT_EQ((PixelBox{200, 200, 600, 400}), *data.batches[1].scissor);
    EXPECT_EQ(12u, data.batches[1].vertexCount) << "both rows, under one clip";
    EXPECT_FALSE(data.batches[2].scissor);
    EXPECT_EQ(6u, data.batches[2].vertexCount);
}

TEST_F(UiBatchBuilderTest, AWarmFrameAllocatesNothing) {
    GameObject* button = Widget("Button", 100, 100, 200, 100);
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    Widget("Label", 0, 0, 200, 100, button)->AddComponent<Text>()->text = "PLAY";
    Image* dial = Widget("Dial", 400, 100, 100, 100)->AddComponent<Image>();
    dial->type = Image::Type::Filled;
    dial->SetFillAmount(0.7f);
    Build(Vector2{0.2f, 0.3f});
    if (!testsupport::AllocationCounter::Available())
        GTEST_SKIP() << "allocations are counted under ASan";
    EXPECT_EQ(0, testsupport::AllocationCounter::During([&] {
                  builder.Build(items, 2000, 1000, Vector2{0.2f, 0.3f}, data);
              }));
}

}  // namespace
}  // namespace platform
