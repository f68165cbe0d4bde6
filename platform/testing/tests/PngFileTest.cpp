/*
 * Tests WritePng and ReadPng through files in the temporary directory: a round trip keeps every
 * pixel, the high byte is dropped, bottom-up surfaces come back top-down with the same rows, and
 * failures report the file or the empty surface.
 */
#include "testing/PngFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using platform::Surface;

std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

TEST(PngFile, RoundTripIsPixelExact)
{
    Surface surface(7, 5, 0x000000);
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x)
            surface.SetPixel(x, y, static_cast<DWORD>((x * 37) << 16 | (y * 51) << 8 | (x * y * 13 & 0xFF)));
    }
    surface.SetPixel(0, 0, 0xFFFFFF);
    surface.SetPixel(6, 4, 0x010203);
    std::string path = TempPath("varnock-png-roundtrip.png");
    std::string error;
    ASSERT_TRUE(platform::WritePng(surface, path, error)) << error;
    // The target starts at another size and colour, so the checks show that ReadPng resizes it.
    Surface back(1, 1, 0xABCDEF);
    ASSERT_TRUE(platform::ReadPng(path, back, error)) << error;
    EXPECT_EQ(back.Width(), 7);
    EXPECT_EQ(back.Height(), 5);
    EXPECT_EQ(back.Pixels(), surface.Pixels());
    std::remove(path.c_str());
}

TEST(PngFile, TheUnusedHighByteIsNotWritten)
{
    // After the round trip only the low 24 bits of 0xFF123456 remain.
    Surface surface(1, 1, 0xFF123456);
    std::string path = TempPath("varnock-png-highbyte.png");
    std::string error;
    ASSERT_TRUE(platform::WritePng(surface, path, error)) << error;
    ASSERT_TRUE(platform::ReadPng(path, surface, error)) << error;
    EXPECT_EQ(surface.Pixel(0, 0), 0x123456u);
    std::remove(path.c_str());
}

TEST(PngFile, ABottomUpSurfaceIsWrittenTopRowFirst)
{
    Surface surface(2, 3, 0x000000);
    surface.SetBottomUp(true);
    // SetPixel's y counts from the top even on a bottom-up surface, as the read-back at the same
    // coordinates shows.
    surface.SetPixel(1, 0, 0xFF0000);
    surface.SetPixel(0, 2, 0x0000FF);
    std::string path = TempPath("varnock-png-bottomup.png");
    std::string error;
    ASSERT_TRUE(platform::WritePng(surface, path, error)) << error;
    Surface back;
    back.SetBottomUp(true);
    ASSERT_TRUE(platform::ReadPng(path, back, error)) << error;
    EXPECT_FALSE(back.IsBottomUp());
    EXPECT_EQ(back.Pixel(1, 0), 0xFF0000u);
    EXPECT_EQ(back.Pixel(0, 2), 0x0000FFu);
    std::remove(path.c_str());
}

TEST(PngFile, WriteFailuresNameTheFile)
{
    std::string error;
    Surface surface(2, 2);
    // Only the error text is checked: one names the path, the other says the surface is empty.
    EXPECT_FALSE(platform::WritePng(surface, "/nonexistent-dir/x.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
    Surface empty;
    EXPECT_FALSE(platform::WritePng(empty, TempPath("varnock-empty.png"), error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

TEST(PngFile, ReadFailuresLeaveTheSurfaceAlone)
{
    std::string path = TempPath("varnock-not-a.png");
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("this is no picture", file);
    std::fclose(file);
    Surface surface(3, 3, 0x777777);
    std::string error;
    EXPECT_FALSE(platform::ReadPng(path, surface, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // The surface checked afterwards has been through both failed reads, the bad data and the
    // missing file.
    EXPECT_FALSE(platform::ReadPng(TempPath("varnock-missing.png"), surface, error));
    EXPECT_EQ(surface.Width(), 3);
    EXPECT_EQ(surface.Pixel(1, 1), 0x777777u);
    std::remove(path.c_str());
}

}  // namespace
