// A set of non-overlapping rectangles: the visible part of a window.
#pragma once

#include "core/WinTypes.h"

#include <vector>

namespace platform {

class RectList {
public:
    RectList() = default;
    explicit RectList(const RECT& rect);

    void Intersect(const RECT& rect);
    void Subtract(const RECT& rect);
    void Offset(int dx, int dy);
    bool IsEmpty() const { return rects_.empty(); }
    RECT Bounds() const;
    bool Overlaps(const RECT& rect) const;
    const std::vector<RECT>& Rects() const { return rects_; }

private:
    std::vector<RECT> rects_;
};

}  // namespace platform
