/*
 * Wraps libpng's simplified API, in which one png_image carries the format, size and error text
 * through a call. Both functions report failure by a false result and a message, taken from libpng
 * when it left one.
 */
#include "platform/render/PngFile.h"

#include <png.h>

#include <cstring>

namespace platform {

bool WritePngBottomUp(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgb, std::string& error) {
    // The size check comes first because libpng gets only a bare pointer and would read past a
    // short buffer.
    if (width <= 0 || height <= 0 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        error = "no pixels to write";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A negative row stride tells libpng the first row in memory is the bottom one.
    const png_int_32 stride = -static_cast<png_int_32>(width * 3);
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), stride, nullptr)) {
        error = image.message[0] ? image.message : "libpng could not write the file";
        png_image_free(&image);
        return false;
    }
    return true;
}

bool ReadPngRgba(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
                 std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message[0] ? image.message : "libpng could not open the file";
        png_image_free(&image);
        return false;
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it: a 2 x 3 picture then needs 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = image.message[0] ? image.message : "libpng could not read the pixels";
        png_image_free(&image);
        return false;
    }
    // The size is handed out only on success; after a failed read rgba may already have been
    // resized.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace platform
