// The plain GDI objects behind brush, pen, bitmap and region handles.
#pragma once

#include "core/WinTypes.h"
#include "gdi/ClipRegion.h"
#include "gdi/Surface.h"

#include <memory>

namespace platform {

struct Brush {
    UINT style = 0;  // BS_SOLID, BS_NULL or BS_PATTERN
    COLORREF color = 0;
    // The pattern of a pattern brush, repeated from the brush origin.
    std::shared_ptr<Surface> pattern;
    bool patternIsMonochrome = false;
};

struct Pen {
    int style = 0;  // PS_SOLID, PS_DASH or PS_NULL
    int width = 1;
    COLORREF color = 0;
};

struct Bitmap {
    std::shared_ptr<Surface> surface;
    int bitsPerPixel = 32;  // 1 (black and white) or 32
    // The pixel memory that CreateDIBSection handed out, for GetObject's bmBits.
    void* dibBits = nullptr;
    bool IsMonochrome() const { return bitsPerPixel == 1; }
};

struct Region {
    ClipRegion area;
};

}  // namespace platform
