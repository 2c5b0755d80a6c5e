#include "platform/render/UiBatchBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

Color Brighter(Color c, float amount) {
    return {std::min(1.0f, c.r + amount), std::min(1.0f, c.g + amount),
            std::min(1.0f, c.b + amount), c.a};
}

Color Darker(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Color Scaled(Color c, float factor) {
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor),
            std::min(1.0f, c.b * factor), c.a};
}

}  // namespace

void UiBatchBuilder::Build(const std::vector<UiItem>& items, int width, int height,
                           std::optional<Vector2> hoverAt, UiDrawData& out, const Button* pressed) {
    out.vertices.clear();
    out.batches.clear();
    out_ = &out;
    white_ = textures_.WhiteTexture();
    // The button a press there would press is lit.
    const Button* hovered = hoverAt ? ButtonUnder(items, *hoverAt) : nullptr;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (const UiItem& item : items) {
        if (item.canvasSize.x <= 0 || item.canvasSize.y <= 0) continue;
        const float sx = w / item.canvasSize.x, sy = h / item.canvasSize.y;
        scissor_.reset();
        if (item.clipped) {
            const int x0 = static_cast<int>(std::lround(item.clip.x * sx));
            const int y0 = static_cast<int>(std::lround(item.clip.y * sy));
            const int x1 = static_cast<int>(std::lround(item.clip.XMax() * sx));
            const int y1 = static_cast<int>(std::lround(item.clip.YMax() * sy));
            scissor_ = PixelBox{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        Item(item, sx, sy, item.button && item.button == hovered,
             item.button && item.button == pressed);
    }
    out_ = nullptr;
}

void UiBatchBuilder::Item(const UiItem& item, float sx, float sy, bool hovered, bool pressed) {
    Rect r{item.rect.x * sx, item.rect.y * sy, item.rect.width * sx, item.rect.height * sy};
    // Texts keep their proportions: the smaller scale, so they still fit their rects.
    const float textScale = std::min(sx, sy);
    const Button* button = item.button;
    // A button's picture tells its state: dimmed while it cannot be pressed, lit under the
    // pointer, sunk and darker while pressed.
    const bool live = button && button->CanBeClicked();
    auto buttonLook = [&](Color c) {
        if (!button) return c;
        if (!live) return Darker(c, 0.55f);
        if (pressed) return Darker(c, 0.85f);
        if (hovered) return Brighter(c, 0.12f);
        return c;
    };
    const float minSide = kMinRoundedSize * textScale;
    const bool standsAlone = item.rect.width < item.canvasSize.x * 0.98f &&
                             item.rect.height < item.canvasSize.y * 0.98f && r.width >= minSide &&
                             r.height >= minSide;
    const Color base = item.image      ? item.image->color
                       : item.rawImage ? item.rawImage->color
                                       : Color::Clear();
    const bool filledRadially = item.image && item.image->type == Image::Type::Filled &&
                                item.image->fillMethod != Image::FillMethod::Horizontal &&
                                item.image->fillMethod != Image::FillMethod::Vertical;
    // Icons, and buttons whose picture is their whole look (round touch buttons), keep their
    // own outline: no rounding, no shadow, no gloss.
    const bool icon = (item.image && item.image->picture && item.image->preserveAspect) ||
                      (button && !button->drawFrame);
    Shape shape;
    if (standsAlone && !filledRadially && !icon)
        shape.radius = std::round(
            std::min((button ? 18.0f : 14.0f) * textScale, std::min(r.width, r.height) * 0.25f));
    const bool raised = button && (item.image || item.rawImage) && shape.radius > 0;
    // Buttons and the panels that hold other widgets (boxes, cards, popups) stand off the
    // page on a soft shadow; plain pictures, marks and bars lie flat on it.
    const bool filled = item.image && item.image->type == Image::Type::Filled;
    const bool holdsWidgets = item.object && item.object->transform().ChildCount() > 0;
    if (shape.radius > 0 && base.a >= 0.75f && !filled && (raised || holdsWidgets)) {
        // Standing off the page: buttons by less while pressed, panels by more.
        const float lift = (raised ? (pressed ? 1.5f : 5) : 8) * textScale;
        ShadowQuad(r, shape.radius, lift, (raised ? 14 : 24) * textScale,
                   (raised ? 0.8f : 0.9f) * base.a);
    }
    if (raised && pressed) r.y -= std::round(2 * textScale);
    Color color = buttonLook(base);
    if (raised) {
        // Lit from above: lighter along the top edge, darker along the bottom.
        shape.top = Scaled(color, 1 + kButtonGradient);
        color = Scaled(color, 1 - kButtonGradient);
    } else if (shape.radius > 0 && item.image && !item.image->picture) {
        shape.top = Scaled(color, 1.06f);
        color = Scaled(color, 0.94f);
    }
    if (item.image) ImageQuads(r, *item.image, color, shape);
    if (item.rawImage) {
        const UiRect& uv = item.rawImage->uvRect;
        // uvRect counts from the bottom of the texture. A picture's pixels are stored top row
        // first, a render target's as a camera drew them, bottom row first.
        const Picture* texture = item.rawImage->texture.get();
        const Uv fromTop{uv.x, 1 - uv.y, uv.XMax(), 1 - uv.YMax()};
        const Uv fromBottom{uv.x, uv.y, uv.XMax(), uv.YMax()};
        Quad(r, texture && texture->renderTarget ? fromBottom : fromTop, color,
             textures_.PictureTexture(texture), shape);
    }
    if (raised && base.a > 0.05f && !pressed) {
        // A gloss over the upper half, fading out towards the middle.
        const Rect upper{r.x + 2 * textScale, r.y + r.height * 0.5f, r.width - 4 * textScale,
                         r.height * 0.5f - 2 * textScale};
        Shape gloss{std::max(0.0f, shape.radius - 2 * textScale), 1, 0, Color{1, 1, 1, 0.16f}};
        Quad(upper, {}, {1, 1, 1, 0.02f}, white_, gloss);
    }
    if (item.slider) {
        const float value = item.slider->NormalizedValue();
        const float trackHeight = std::max(2.0f, r.height * 0.4f);
        const Rect track{r.x, r.y + (r.height - trackHeight) * 0.5f, r.width, trackHeight};
        const Shape pill{trackHeight * 0.5f, 1, 0, {}};
        Quad(track, {}, kSliderTrack, white_, pill);
        Quad({track.x, track.y, track.width * value, track.height}, {}, kSliderFill, white_, pill);
        const float handle = std::max(4.0f, r.height);
        const Rect knob{r.x + r.width * value - handle * 0.25f, r.y, handle * 0.5f, r.height};
        Quad(knob, {}, kSliderHandle, white_, {handle * 0.25f, 1, 0, {}});
    }
    if (item.text) TextQuads(r, *item.text, textScale);
}

void UiBatchBuilder::ShadowQuad(Rect r, float radius, float drop, float blur, float alpha) {
    const float grow = blur * 0.5f;
    const Rect shadow{r.x - grow, r.y - drop - grow, r.width + 2 * grow, r.height + 2 * grow};
    const Color c{kShadow.r, kShadow.g, kShadow.b, kShadow.a * alpha};
    // The box is the widget's own, dropped; the quad reaches out over the blur.
    const float cx = r.x + r.width * 0.5f, cy = r.y - drop + r.height * 0.5f;
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float x0 = shadow.x, y0 = shadow.y, x1 = shadow.x + shadow.width,
                y1 = shadow.y + shadow.height;
    auto corner = [&](float x, float y) {
        return UiVertex{x, y, 0, 0, c, x - cx, y - cy, hw, hh, radius + grow * 0.5f, blur, 0};
    };
    Triangle(corner(x0, y0), corner(x1, y0), corner(x1, y1), white_);
    Triangle(corner(x0, y0), corner(x1, y1), corner(x0, y1), white_);
}

void UiBatchBuilder::ImageQuads(Rect r, const Image& image, Color color, const Shape& shape) {
    const Picture* picture = image.picture.get();
    const TextureId texture = textures_.PictureTexture(picture);
    if (picture && image.preserveAspect && picture->width > 0 && picture->height > 0) {
        // The largest rect of the picture's shape that fits, centred.
        const float aspect =
            static_cast<float>(picture->width) / static_cast<float>(picture->height);
        const float w = std::min(r.width, r.height * aspect), h = w / aspect;
        r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    // Pictures are stored top row first.
    if (image.type != Image::Type::Filled) {
        Uv uv{0, 1, 1, 0};
        if (picture && image.cropToFill && picture->width > 0 && picture->height > 0 &&
            r.width > 0 && r.height > 0) {
            // The share of the picture that shows: all of one side, centred along the other.
            const float pictureAspect =
                static_cast<float>(picture->width) / static_cast<float>(picture->height);
            const float rectAspect = r.width / r.height;
            const float u = std::min(1.0f, rectAspect / pictureAspect);
            const float v = std::min(1.0f, pictureAspect / rectAspect);
            uv = {0.5f - u * 0.5f, 0.5f + v * 0.5f, 0.5f + u * 0.5f, 0.5f - v * 0.5f};
        }
        Quad(r, uv, color, texture, shape);
        return;
    }
    // A bar's empty part shows as a dark track behind the fill.
    if (shape.radius > 0 && (image.fillMethod == Image::FillMethod::Horizontal ||
                             image.fillMethod == Image::FillMethod::Vertical))
        Quad(r, {}, kBarTrack, white_, {shape.radius, 1, 0, {}});
    const float fill = image.FillAmount();
    if (fill <= 0 || color.a <= 0) return;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            Quad({r.x, r.y, r.width * fill, r.height}, {0, 1, fill, 0}, color, texture, shape);
            return;
        case Image::FillMethod::Vertical:
            Quad({r.x, r.y, r.width, r.height * fill}, {0, 1, 1, 1 - fill}, color, texture, shape);
            return;
        default:
            break;
    }
    // Radial fills: a fan from the centre, clockwise from the top, over the filled share of
    // the turn (a quarter and a half turn fill over their own share of the circle). The fan is
    // flat coloured: the picture's centre texel.
    const float turn = image.fillMethod == Image::FillMethod::Radial90    ? 0.25f
                       : image.fillMethod == Image::FillMethod::Radial180 ? 0.5f
                                                                          : 1.0f;
    const int steps = std::max(1, static_cast<int>(std::ceil(48 * turn * fill)));
    const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    auto edge = [&](float angle) {
        // The point of the rect's border in that direction from the centre.
        const float dx = std::sin(angle), dy = std::cos(angle);
        const float reach = 1 / std::max(std::fabs(dx), std::fabs(dy));
        return UiVertex{cx + dx * reach * r.width * 0.5f, cy + dy * reach * r.height * 0.5f, 0.5f,
                        0.5f, color};
    };
    const UiVertex centre{cx, cy, 0.5f, 0.5f, color};
    for (int i = 0; i < steps; ++i) {
        const float a0 = 2 * Mathf::kPi * turn * fill * static_cast<float>(i) / steps;
        const float a1 = 2 * Mathf::kPi * turn * fill * static_cast<float>(i + 1) / steps;
        Triangle(centre, edge(a0), edge(a1), white_);
    }
}

void UiBatchBuilder::TextQuads(Rect r, const Text& text, float textScale) {
    if (text.text.empty() || text.color.a <= 0) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * textScale)));
    const int wrapWidth = std::max(0, static_cast<int>(std::lround(r.width)));
    const TextImage* image = textures_.TextTexture(text, pixelSize, wrapWidth);
    if (!image || image->width <= 0 || image->height <= 0) return;
    const float w = static_cast<float>(image->width), h = static_cast<float>(image->height);
    const int align = static_cast<int>(text.alignment);
    const int column = align % 3, row = align / 3;  // left, centre, right; upper, middle, lower
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    // Whole pixels keep the glyphs sharp. Text images are stored top row first.
    x = std::round(x);
    y = std::round(y);
    const Color c = text.color;
    // Light text gets a dark outline that falls down and right, so it stays legible over the
    // bright parts of a scene: the glyphs' alpha spread by the halo, the quad grown to hold it.
    if (0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.5f) {
        const float offset = std::max(1.0f, std::round(2 * textScale));
        const float halo = std::max(1.0f, std::round(2 * textScale));
        const float du = halo / w, dv = halo / h;
        Quad({x + offset - halo, y - offset - halo, w + 2 * halo, h + 2 * halo},
             {-du, 1 + dv, 1 + du, -dv}, {kTextHalo.r, kTextHalo.g, kTextHalo.b, kTextHalo.a * c.a},
             image->texture, {0, 0, halo, {}});
    }
    Quad({x, y, w, h}, {0, 1, 1, 0}, c, image->texture);
}

void UiBatchBuilder::Quad(Rect r, Uv uv, Color c, TextureId texture, const Shape& shape) {
    const Color top = shape.top.value_or(c);
    if (r.width <= 0 || r.height <= 0 || (c.a <= 0 && top.a <= 0)) return;
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    UiVertex a{x0, y0, uv.u0, uv.v0, c}, b{x1, y0, uv.u1, uv.v0, c};
    UiVertex d{x1, y1, uv.u1, uv.v1, top}, e{x0, y1, uv.u0, uv.v1, top};
    if (shape.radius > 0) {
        const float hw = r.width * 0.5f, hh = r.height * 0.5f;
        for (UiVertex* v : {&a, &b, &d, &e}) {
            v->boxX = v->x - (x0 + hw);
            v->boxY = v->y - (y0 + hh);
            v->halfWidth = hw;
            v->halfHeight = hh;
            v->radius = shape.radius;
            v->softness = std::max(1.0f, shape.softness);
        }
    }
    if (shape.halo > 0)
        for (UiVertex* v : {&a, &b, &d, &e}) v->halo = shape.halo;
    Triangle(a, b, d, texture);
    Triangle(a, d, e, texture);
}

void UiBatchBuilder::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c,
                              TextureId texture) {
    Begin(texture);
    out_->vertices.push_back(a);
    out_->vertices.push_back(b);
    out_->vertices.push_back(c);
    out_->batches.back().vertexCount += 3;
}

void UiBatchBuilder::Begin(TextureId texture) {
    std::vector<UiBatch>& batches = out_->batches;
    if (!batches.empty() && batches.back().texture == texture && batches.back().scissor == scissor_)
        return;
    batches.push_back({texture, scissor_, static_cast<std::uint32_t>(out_->vertices.size()), 0});
}

}  // namespace platform
