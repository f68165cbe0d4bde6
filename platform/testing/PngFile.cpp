/*
 * Writes Surface pixels as PNG files and reads them back, through libpng's simplified png_image
 * interface. ToRgb and FromRgb convert between 0x00RRGGBB pixels and packed three-byte rows. Both
 * file functions free the png_image on every path and report failures with the path in the text.
 */
#include "testing/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Larger pictures are refused rather than allocated: no screen comes near this.
constexpr png_uint_32 kMaxSide = 16384;

// Rows go top to bottom whatever the surface's memory order.
std::vector<png_byte> ToRgb(const Surface& surface)
{
    std::vector<png_byte> rgb;
    // Width, height and 3 are multiplied in size_t so the product cannot overflow int.
    rgb.reserve(static_cast<size_t>(surface.Width()) * surface.Height() * 3);
    for (int y = 0; y < surface.Height(); ++y) {
        const DWORD* row = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            // Pixel 0x00123456 becomes the bytes 0x12, 0x34, 0x56; the top byte is dropped.
            rgb.push_back(static_cast<png_byte>(row[x] >> 16));
            rgb.push_back(static_cast<png_byte>(row[x] >> 8));
            rgb.push_back(static_cast<png_byte>(row[x]));
        }
    }
    return rgb;
}

void FromRgb(const std::vector<png_byte>& rgb, int width, int height, Surface& surface)
{
    surface.SetBottomUp(false);
    surface.Resize(width, height);
    for (int y = 0; y < height; ++y) {
        DWORD* row = surface.Row(y);
        // Rows are width * 3 bytes with no padding, matching the row stride of 0 given to libpng.
        const png_byte* source = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x, source += 3)
            row[x] = (DWORD{source[0]} << 16) | (DWORD{source[1]} << 8) | source[2];
    }
}

}  // namespace

// libpng's simplified interface keeps its error jumps to itself, which suits a program
// built without exceptions.
bool WritePng(const Surface& surface, const std::string& path, std::string& error)
{
    // An empty surface is refused before any file is created.
    if (surface.Width() == 0 || surface.Height() == 0) {
        error = "cannot write '" + path + "': the picture is empty";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb = ToRgb(surface);
    bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    // libpng's message is copied before png_image_free runs.
    std::string message = written ? std::string() : std::string(image.message);
    png_image_free(&image);
    bool closed = std::fclose(file) == 0;
    if (written && closed)
        return true;
    // If libpng wrote the data, the failure came from fclose and errno explains it; otherwise
    // libpng's message does. The file is removed in both cases.
    error = "cannot write '" + path + "': " + (written ? std::string(std::strerror(errno)) : message);
    std::remove(path.c_str());
    return false;
}

bool ReadPng(const std::string& path, Surface& surface, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read '" + path + "': " + image.message;
        png_image_free(&image);
        return false;
    }
    // The check runs before allocating: at the limit, the buffer would be 16384 × 16384 × 3 bytes.
    if (image.width > kMaxSide || image.height > kMaxSide) {
        error = "cannot read '" + path + "': the picture is too large";
        png_image_free(&image);
        return false;
    }
    // format must be set before PNG_IMAGE_SIZE, which sizes the buffer from it, and before
    // finish_read, which converts the image to it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = "cannot read '" + path + "': " + image.message;
        png_image_free(&image);
        return false;
    }
    // The surface changes only after the whole read has succeeded.
    FromRgb(rgb, static_cast<int>(image.width), static_cast<int>(image.height), surface);
    png_image_free(&image);
    return true;
}

}  // namespace platform
