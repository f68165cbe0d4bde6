// Block transfers between device contexts: pattern fills, copies and stretches with ternary
// raster operations, transparent copies and masked copies, including the conversions between
// monochrome and colour that the platform makes with the text and background colours.
#pragma once

#include "gdi/DeviceContext.h"

#include <optional>

namespace platform {

struct BlitRequest {
    RECT destination{};  // logical left, top, width, height of the destination
    DeviceContext* source = nullptr;
    RECT sourceArea{};  // logical left, top, width, height in the source
    DWORD rop = 0x00CC0020;  // SRCCOPY
    std::optional<DWORD> transparentPixel;  // source pixels of this value are skipped
    const Bitmap* mask = nullptr;  // MaskBlt: white mask pixels take the foreground operation
    POINT maskOrigin{0, 0};
};

class Blitter {
public:
    explicit Blitter(DeviceContext& destination) : destination_(destination) {}

    // PatBlt over a logical rectangle given as left, top, width, height.
    bool PatternBlit(int x, int y, int width, int height, DWORD rop);
    // Fills a device rectangle with a brush by a raster operation (FillRect, FillRgn).
    bool FillDeviceRect(const RECT& area, const Brush& brush, DWORD rop);
    bool Blit(const BlitRequest& request);

private:
    DWORD PatternAt(const Brush& brush, int x, int y) const;
    DWORD ConvertSourcePixel(DWORD pixel, const DeviceContext& source) const;

    DeviceContext& destination_;
};

}  // namespace platform
