// The state of a window's non-client scroll bar and the arithmetic of its parts.
#pragma once

#include "core/WinTypes.h"

namespace platform {

class ScrollBar {
public:
    // Parts of a bar, for hit testing and the scroll request each part makes.
    enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

    // The largest position the thumb can take: max - max(page - 1, 0), never below min.
    int MaxPosition() const;
    int Clamp(int position) const;
    bool IsScrollable() const { return maxValue > minValue && (page == 0 || static_cast<int>(page) <= maxValue - minValue); }

    // Geometry along the bar: length is the bar's length in pixels, thickness its width
    // (the arrow buttons are square). Returns the thumb's start and size along the bar.
    void ThumbSpan(int length, int thickness, int* start, int* size) const;
    Part HitTest(int along, int length, int thickness) const;
    // The position that a thumb whose start is at thumbStart stands for.
    int PositionFromThumb(int thumbStart, int length, int thickness) const;
    // The scroll request (SB_LINEUP ...) a press on the part repeats; SB_ENDSCROLL for the
    // thumb and for none.
    static WORD RequestOf(Part part);

    int minValue = 0;
    int maxValue = 0;
    UINT page = 0;
    int position = 0;
    int trackPosition = 0;
    bool tracking = false;
};

}  // namespace platform
