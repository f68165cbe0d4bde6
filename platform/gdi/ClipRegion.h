// A region as a list of non-overlapping rectangles: the clip of a device context and the
// platform's HRGN.
#pragma once

#include "core/WinTypes.h"

#include <vector>

namespace platform {

class ClipRegion {
public:
    ClipRegion() = default;
    explicit ClipRegion(const RECT& rect) { Set(rect); }

    void Set(const RECT& rect);
    void Clear() { rects_.clear(); }
    bool IsEmpty() const { return rects_.empty(); }
    const std::vector<RECT>& Rects() const { return rects_; }

    void Intersect(const RECT& rect);
    void Intersect(const ClipRegion& other);
    void Subtract(const RECT& rect);
    void Subtract(const ClipRegion& other);
    void Unite(const RECT& rect);
    void Unite(const ClipRegion& other);
    void Offset(int dx, int dy);

    bool Contains(int x, int y) const;
    bool Touches(const RECT& rect) const;
    RECT Bounds() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Complexity() const;
    bool operator==(const ClipRegion& other) const;

private:
    std::vector<RECT> rects_;
};

// Rectangle arithmetic shared by the drawing code.
bool RectIsEmpty(const RECT& rect);
RECT RectIntersection(const RECT& a, const RECT& b);
RECT NormalizedRect(int left, int top, int right, int bottom);
// a + b, kept within +-2^29 so that coordinates from outside never overflow.
int ClampedSum(long long a, long long b);

}  // namespace platform
