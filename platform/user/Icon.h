// An icon object behind an HICON: one picture with its transparency mask.
#pragma once

#include "core/WinTypes.h"

#include <memory>
#include <vector>

namespace platform {

struct ImageResource;

class Icon {
public:
    // A copy of the picture, scaled (nearest pixel) to width by height when its size differs.
    static HICON Create(const ImageResource& image, int width, int height);
    static std::shared_ptr<const Icon> Get(HICON icon);
    static bool Destroy(HICON icon);
    // The system's icons, drawn once and kept for the process.
    static HICON System(WORD id);

    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;  // 0x00RRGGBB, top row first
    std::vector<BYTE> mask;     // 1 where transparent
};

}  // namespace platform
