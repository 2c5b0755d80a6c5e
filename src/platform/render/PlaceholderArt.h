#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Art for a picture registered without a file (content names its pictures, their art may come
// later): a small landscape whose colours come from the picture's path, so each one is told
// apart from the others and from a flat panel. RGBA, four bytes a pixel, rows from the top; the
// same path and size always give the same pixels. Sizes below 1 count as 1.
std::vector<std::uint8_t> PlaceholderPixels(std::string_view path, int width, int height);

}  // namespace platform
