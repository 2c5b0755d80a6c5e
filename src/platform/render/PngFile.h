#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes 8-bit RGB pixels (three bytes a pixel, rows from the bottom up as OpenGL reads them
// back) as a PNG file. Returns false and sets error when the file cannot be written.
bool WritePngBottomUp(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgb, std::string& error);

// Reads a PNG file as 8-bit RGBA pixels (four bytes a pixel, rows from the top down). Returns
// false and sets error when the file is missing or not a PNG.
bool ReadPngRgba(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
                 std::string& error);

}  // namespace platform
