/*
 * Paints a sky over two rows of hills, computing each pixel on its own from its position and a
 * hash of the path. The hash gives a base hue and a phase that shifts the sine waves of both
 * skylines; Hsv turns the resulting colour into bytes. No random source or stored state is
 * involved, which keeps the result repeatable.
 */
#include "platform/render/PlaceholderArt.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Hue in degrees, saturation and value in [0, 1], written as an opaque RGBA pixel.
void Hsv(float hue, float saturation, float value, std::uint8_t* out) {
    // h is the sixth of the colour wheel, 0 up to 6, after wrapping, so callers may pass hues
    // above 360. Hue 90 at full saturation and value gives h = 1.5, x = 0.5 and the pixel (127,
    // 255, 0).
    const float h = std::fmod(hue, 360.0f) / 60.0f;
    const float c = value * saturation, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    out[0] = static_cast<std::uint8_t>((r + m) * 255);
    out[1] = static_cast<std::uint8_t>((g + m) * 255);
    out[2] = static_cast<std::uint8_t>((b + m) * 255);
    out[3] = 255;
}

}  // namespace

std::vector<std::uint8_t> PlaceholderPixels(std::string_view path, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // FNV-1a of the path picks the colours and the shape of the hills.
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed; the
    // multiplication wraps at 32 bits by design of the hash.
    for (char c : path) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    const float hue = static_cast<float>(hash % 360);
    const float phase = static_cast<float>((hash >> 9) % 628) / 100.0f;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height) * 4);
    for (int row = 0; row < height; ++row) {
        // Rows run downwards but y runs up, sampled at pixel centres: row 0 of 4 gives 0.875.
        const float y = 1 - (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
        for (int column = 0; column < width; ++column) {
            const float x = (static_cast<float>(column) + 0.5f) / static_cast<float>(width);
            std::uint8_t* out =
                &pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(column)) *
                        4];
            const float farHill =
                0.5f + 0.09f * std::sin(x * 7 + phase) + 0.04f * std::sin(x * 19 + phase * 2);
            const float nearHill = 0.3f + 0.08f * std::sin(x * 4 + phase * 3);
            // The near hill is tested first because its crest can reach 0.38 while the far one can
            // dip to 0.37.
            if (y < nearHill)
                Hsv(hue + 70, 0.5f, 0.32f + 0.4f * y, out);
            else if (y < farHill)
                Hsv(hue + 35, 0.35f, 0.55f, out);
            else
                Hsv(hue, 0.3f + 0.25f * y, 0.95f - 0.15f * y, out);
        }
    }
    return pixels;
}

}  // namespace platform
