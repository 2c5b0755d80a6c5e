#include "platform/render/UiBatchBuilder.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void UiBatchBuilder::Build(const std::vector<UiItem>& items, int width, int height,
                           std::optional<Vector2> hoverAt, UiDrawData& out) {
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
        Item(item, sx, sy, item.button && item.button == hovered);
    }
    out_ = nullptr;
}

void UiBatchBuilder::Item(const UiItem& item, float sx, float sy, bool hovered) {
    const Rect r{item.rect.x * sx, item.rect.y * sy, item.rect.width * sx, item.rect.height * sy};
    // Texts keep their proportions: the smaller scale, so they still fit their rects.
    const float textScale = std::min(sx, sy);
    // A button's picture tells its state: dimmed while it cannot be pressed, lit under the
    // pointer, with a light rim so that it stands apart from the panels around it.
    const Button* button = item.button;
    auto buttonLook = [&](Color c) {
        if (!button) return c;
        if (!button->CanBeClicked()) return Darker(c, 0.55f);
        if (hovered) return Brighter(c, 0.12f);
        return c;
    };
    if (item.image) ImageQuads(r, *item.image, buttonLook(item.image->color));
    if (item.rawImage) {
        const UiRect& uv = item.rawImage->uvRect;
        // uvRect counts from the bottom of the texture. A picture's pixels are stored top row
        // first, a render target's as a camera drew them, bottom row first.
        const Picture* texture = item.rawImage->texture.get();
        const Uv fromTop{uv.x, 1 - uv.y, uv.XMax(), 1 - uv.YMax()};
        const Uv fromBottom{uv.x, uv.y, uv.XMax(), uv.YMax()};
        Quad(r, texture && texture->renderTarget ? fromBottom : fromTop,
             buttonLook(item.rawImage->color), textures_.PictureTexture(texture));
    }
    if (button && button->drawFrame && (item.image || item.rawImage) && r.width > 8 &&
        r.height > 8) {
        const Color base = item.image ? item.image->color : item.rawImage->color;
        if (base.a > 0.05f) {
            const float rim = std::max(1.0f, std::round(3 * textScale));
            const Color light = Brighter(buttonLook(base), 0.22f);
            const Color shade = Darker(buttonLook(base), 0.6f);
            Quad({r.x, r.y + r.height - rim, r.width, rim}, {}, light, white_);
            Quad({r.x, r.y, rim, r.height}, {}, light, white_);
            Quad({r.x + r.width - rim, r.y, rim, r.height}, {}, shade, white_);
            Quad({r.x, r.y, r.width, rim * 1.5f}, {}, shade, white_);
        }
    }
    if (item.slider) {
        const float value = item.slider->NormalizedValue();
        const float trackHeight = std::max(2.0f, r.height * 0.4f);
        const Rect track{r.x, r.y + (r.height - trackHeight) * 0.5f, r.width, trackHeight};
        Quad(track, {}, kSliderTrack, white_);
        Quad({track.x, track.y, track.width * value, track.height}, {}, kSliderFill, white_);
        const float handle = std::max(4.0f, r.height);
        Quad({r.x + r.width * value - handle * 0.25f, r.y, handle * 0.5f, r.height}, {},
             kSliderHandle, white_);
    }
    if (item.text) TextQuads(r, *item.text, textScale);
}

void UiBatchBuilder::ImageQuads(Rect r, const Image& image, Color color) {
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
        Quad(r, {0, 1, 1, 0}, color, texture);
        return;
    }
    const float fill = image.FillAmount();
    if (fill <= 0 || color.a <= 0) return;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            Quad({r.x, r.y, r.width * fill, r.height}, {0, 1, fill, 0}, color, texture);
            return;
        case Image::FillMethod::Vertical:
            Quad({r.x, r.y, r.width, r.height * fill}, {0, 1, 1, 1 - fill}, color, texture);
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
    // Light text gets a soft shadow, so it stays legible over the bright parts of a scene.
    if (0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.5f) {
        const float offset = std::max(1.0f, std::round(2 * textScale));
        Quad({x + offset, y - offset, w, h}, {0, 1, 1, 0}, {0, 0, 0, 0.45f * c.a}, image->texture);
    }
    Quad({x, y, w, h}, {0, 1, 1, 0}, c, image->texture);
}

void UiBatchBuilder::Quad(Rect r, Uv uv, Color c, TextureId texture) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const UiVertex a{x0, y0, uv.u0, uv.v0, c}, b{x1, y0, uv.u1, uv.v0, c};
    const UiVertex d{x1, y1, uv.u1, uv.v1, c}, e{x0, y1, uv.u0, uv.v1, c};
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
