// A block of 32-bit pixels (0x00RRGGBB), the memory behind the screen, windows' drawing
// and bitmaps.
#pragma once

#include "core/WinTypes.h"

#include <vector>

namespace platform {

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, DWORD fill = 0) { Resize(width, height, fill); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    DWORD* Row(int y) { return pixels_.data() + static_cast<size_t>(MemoryRow(y)) * width_; }
    const DWORD* Row(int y) const { return pixels_.data() + static_cast<size_t>(MemoryRow(y)) * width_; }
    DWORD Pixel(int x, int y) const { return Contains(x, y) ? Row(y)[x] : 0; }
    void SetPixel(int x, int y, DWORD rgb)
    {
        if (Contains(x, y))
            Row(y)[x] = rgb;
    }
    // The pixels in memory order: top row first, unless the surface is bottom-up.
    const std::vector<DWORD>& Pixels() const { return pixels_; }
    DWORD* Data() { return pixels_.data(); }
    // A bottom-up surface keeps its last row first in memory, as a bottom-up DIB section does.
    bool IsBottomUp() const { return bottomUp_; }
    void SetBottomUp(bool bottomUp) { bottomUp_ = bottomUp; }

    // Resizing keeps nothing of the old contents.
    void Resize(int width, int height, DWORD fill = 0)
    {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        pixels_.assign(static_cast<size_t>(width_) * height_, fill);
    }

private:
    int MemoryRow(int y) const { return bottomUp_ ? height_ - 1 - y : y; }

    int width_ = 0;
    int height_ = 0;
    std::vector<DWORD> pixels_;
    bool bottomUp_ = false;
};

}  // namespace platform
