/*
 * Writes and reads small PNG files in the system's temporary folder. The writer takes RGB rows
 * bottom first and the reader gives RGBA rows top first, so a round trip has to flip the rows and
 * add an alpha of 255.
 */
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace platform {
namespace {

TEST(PngFileTest, WhatIsWrittenBottomUpReadsBackTopDown) {
    // Two rows in memory as OpenGL reads them back: the bottom row (red) first.
    const std::vector<std::uint8_t> rgb = {255, 0, 0,   255, 0, 0,  //
                                           0,   0, 255, 0,   0, 255};
    const std::string path =
        (std::filesystem::temp_directory_path() / "vexmoor-png-roundtrip.png").string();
    std::string error;
    ASSERT_TRUE(WritePngBottomUp(path, 2, 2, rgb, error)) << error;

    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(ReadPngRgba(path, width, height, rgba, error)) << error;
    std::filesystem::remove(path);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    // The top row (blue) comes first, each pixel opaque.
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{0, 0, 255, 255, 0, 0, 255, 255,  //
                                               255, 0, 0, 255, 255, 0, 0, 255}));
}

TEST(PngFileTest, AMissingOrBrokenFileIsAnErrorNotACrash) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / "vexmoor-no-such-picture.png").string();
    // A file left at this path would spoil the case; removing one that is not there is no error.
    std::filesystem::remove(missing);
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    EXPECT_FALSE(ReadPngRgba(missing, width, height, rgba, error));
    EXPECT_FALSE(error.empty());

    const std::string broken =
        (std::filesystem::temp_directory_path() / "vexmoor-broken-picture.png").string();
    {
        std::FILE* file = std::fopen(broken.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a picture", file);
        // Closing flushes the buffered text, so the reader below finds it on disk.
        std::fclose(file);
    }
    // The first failed read left its text here; without the clear, the last check could pass on
    // that old text.
    error.clear();
    EXPECT_FALSE(ReadPngRgba(broken, width, height, rgba, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(broken);
}

}  // namespace
}  // namespace platform
