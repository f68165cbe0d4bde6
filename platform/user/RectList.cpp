/*
 * Keeps a list of rectangles that do not overlap one another, starting from one rectangle and cut
 * down in place by Intersect and Subtract. Each operation rebuilds the vector, so no two kept
 * rectangles share area. Offset moves them all, Bounds encloses them and Overlaps tests them
 * against another rectangle.
 */
#include "user/RectList.h"

#include "gdi/Gdi.h"

#include <algorithm>

namespace platform {

RectList::RectList(const RECT& rect)
{
    // An empty rectangle gives an empty list, so IsEmpty holds from the start.
    if (!IsRectEmpty(&rect))
        rects_.push_back(rect);
}

void RectList::Intersect(const RECT& rect)
{
    std::vector<RECT> kept;
    for (const RECT& each : rects_) {
        RECT overlap;
        // Rectangles that share no area with rect are dropped.
        if (IntersectRect(&overlap, &each, &rect))
            kept.push_back(overlap);
    }
    rects_ = std::move(kept);
}

// Each rectangle that the cut overlaps is replaced by up to four pieces around it: the
// bands above and below, and the parts left and right of it within the cut's rows.
void RectList::Subtract(const RECT& cut)
{
    if (IsRectEmpty(&cut))
        return;
    std::vector<RECT> kept;
    for (const RECT& each : rects_) {
        RECT overlap;
        if (!IntersectRect(&overlap, &each, &cut)) {
            kept.push_back(each);
            continue;
        }
        // For each {0,0,10,10} and cut {3,3,6,6} this keeps {0,0,10,3}, {0,6,10,10}, {0,3,3,6} and
        // {6,3,10,6}, which touch but do not overlap.
        if (each.top < overlap.top)
            kept.push_back(RECT{each.left, each.top, each.right, overlap.top});
        if (overlap.bottom < each.bottom)
            kept.push_back(RECT{each.left, overlap.bottom, each.right, each.bottom});
        if (each.left < overlap.left)
            kept.push_back(RECT{each.left, overlap.top, overlap.left, overlap.bottom});
        if (overlap.right < each.right)
            kept.push_back(RECT{overlap.right, overlap.top, each.right, overlap.bottom});
    }
    rects_ = std::move(kept);
}

void RectList::Offset(int dx, int dy)
{
    for (RECT& each : rects_)
        OffsetRect(&each, dx, dy);
}

RECT RectList::Bounds() const
{
    // An empty list returns the all-zero rectangle.
    RECT bounds{0, 0, 0, 0};
    for (const RECT& each : rects_)
        UnionRect(&bounds, &bounds, &each);
    return bounds;
}

bool RectList::Overlaps(const RECT& rect) const
{
    return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& each) {
        RECT overlap;
        return IntersectRect(&overlap, &each, &rect) != FALSE;
    });
}

}  // namespace platform
