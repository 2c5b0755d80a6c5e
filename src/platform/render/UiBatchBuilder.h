#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Color.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

class Image;
struct Picture;
class Text;

// A texture as the back end names it (an OpenGL texture name in the window, any number in
// tests).
using TextureId = std::uint32_t;

// A text rendered to a texture, width by height pixels, top row first.
struct TextImage {
    TextureId texture = 0;
    int width = 0, height = 0;
};

// Where the builder gets its textures: the back end makes and caches them.
class UiTextureSource {
public:
    virtual ~UiTextureSource() = default;
    // A 1 x 1 white texture, for flat colours.
    virtual TextureId WhiteTexture() = 0;
    // A picture's texture (its file or placeholder art, top row first); white for none.
    virtual TextureId PictureTexture(const Picture* picture) = 0;
    // The text at a font size in pixels, wrapped at wrapWidth pixels and aligned within its
    // lines as the text says; nullptr when there is nothing to draw.
    virtual const TextImage* TextTexture(const Text& text, int pixelSize, int wrapWidth) = 0;
};

// One corner of a UI triangle: window pixels (origin at the lower-left corner, y up), texture
// coordinates (v = 0 at the texture's first row) and a straight-alpha colour. A triangle of a
// rounded box (halfWidth > 0) also carries the corner's place relative to the box's centre, the
// box's half size, its corner radius and its edge's softness in pixels (1 a crisp edge, more a
// blur, for shadows); a halo above 0 spreads the texture's alpha by that many pixels (the
// outline of a text).
struct UiVertex {
    float x, y, u, v;
    Color color;
    float boxX = 0, boxY = 0, halfWidth = 0, halfHeight = 0;
    float radius = 0, softness = 0, halo = 0;
    bool operator==(const UiVertex&) const = default;
};

// A scissor rect in window pixels, y up.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};

// A run of triangles drawn with one texture and one clip.
struct UiBatch {
    TextureId texture = 0;
    std::optional<PixelBox> scissor;  // none: the whole frame
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    bool operator==(const UiBatch&) const = default;
};

// A frame's UI as the back end draws it: every vertex in draw order and the batches over them.
struct UiDrawData {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    bool operator==(const UiDrawData&) const = default;
};

// How the builder draws a quad's box: rounded corners, a soft edge, a gradient (the colour at
// the top edge; the quad's own colour at the bottom), a halo (all in pixels).
struct UiQuadShape {
    float radius = 0, softness = 0, halo = 0;
    std::optional<Color> top;
};

// Turns the frame's widget list into triangles and batches, without touching the GPU: images
// (simple, filled and radial fills, aspect kept), raw images, the look of buttons (rounded, a
// soft shadow under them, lighter at the top than at the bottom with a gloss over the upper
// half; dim while they cannot be pressed, lit under the pointer, sunk while pressed), panels
// and pictures (rounded where they stand on their own: at least kMinRoundedSize canvas units
// each way and not spanning the whole canvas either way; panels that hold other widgets also
// on a soft shadow when opaque enough; icons, which keep their aspect, as they are), bars (a
// dark track behind the fill), sliders (a rounded track and fill, a round handle), and texts
// (aligned in their rects, light ones outlined with a dark halo that falls down and right).
// Canvas space is mapped onto the frame; items under a mask are scissored to it. Reuses out's
// storage, so a warm frame allocates nothing here.
class UiBatchBuilder {
public:
    // The look of a slider, which carries no colours of its own.
    static constexpr Color kSliderTrack{0.12f, 0.13f, 0.16f, 0.9f};
    static constexpr Color kSliderFill{0.85f, 0.86f, 0.9f, 1};
    static constexpr Color kSliderHandle{1, 1, 1, 1};

    // Widgets smaller than this either way (bars, crosshair arms, marks) keep square corners.
    static constexpr float kMinRoundedSize = 24;
    // A button's colour rises by this share towards its top and falls by it towards its bottom.
    static constexpr float kButtonGradient = 0.16f;
    static constexpr Color kShadow{0, 0, 0, 0.4f};
    static constexpr Color kTextHalo{0, 0, 0, 0.55f};
    static constexpr Color kBarTrack{0, 0, 0, 0.35f};

    explicit UiBatchBuilder(UiTextureSource& textures) : textures_(textures) {}

    // hoverAt: where the pointer hovers, as a window fraction (x right, y up), if anywhere.
    // pressed: the button a press is holding down, if any.
    void Build(const std::vector<UiItem>& items, int width, int height,
               std::optional<Vector2> hoverAt, UiDrawData& out, const Button* pressed = nullptr);

private:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    struct Uv {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // at the lower-left and upper-right corners
    };

    using Shape = UiQuadShape;

    void Item(const UiItem& item, float sx, float sy, bool hovered, bool pressed);
    void ImageQuads(Rect r, const Image& image, Color color, const Shape& shape);
    void TextQuads(Rect r, const Text& text, float textScale);
    void Quad(Rect r, Uv uv, Color color, TextureId texture, const Shape& shape = {});
    // A soft shadow under r, dropped by drop pixels and blurred over blur pixels.
    void ShadowQuad(Rect r, float radius, float drop, float blur, float alpha);
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, TextureId texture);
    void Begin(TextureId texture);

    UiTextureSource& textures_;
    UiDrawData* out_ = nullptr;
    std::optional<PixelBox> scissor_;  // of the item being built
    TextureId white_ = 0;
};

}  // namespace platform
