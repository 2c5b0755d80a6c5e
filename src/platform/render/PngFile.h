#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes 8-bit RGB pixels (three bytes a pixel, rows from the bottom up as OpenGL reads them
// back) as a PNG file. Returns false and sets error when the file cannot be written.
bool WritePngBottomUp(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgb, std::string& error);

}  // namespace platform
