/*
 * Rectangle arithmetic and a region kept as a list of rectangles that do not overlap. Intersect
 * keeps only non-empty overlaps, Subtract splits each touched part into at most four bands around
 * the hole, and Unite adds only what Subtract leaves of the new rectangle. Each operation
 * therefore keeps the no-overlap rule. RectIntersection returns an all-zero rectangle when there
 * is no overlap, and RectIsEmpty reports that as empty.
 */
#include "gdi/ClipRegion.h"

#include <algorithm>

namespace platform {

bool RectIsEmpty(const RECT& rect)
{
    // Rectangles are half-open, with right and bottom excluded, so a zero or negative width or
    // height counts as empty.
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT RectIntersection(const RECT& a, const RECT& b)
{
    RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    if (RectIsEmpty(result))
        return RECT{0, 0, 0, 0};
    return result;
}

RECT NormalizedRect(int left, int top, int right, int bottom)
{
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

int ClampedSum(long long a, long long b)
{
    // The sum is taken in 64 bits before clamping, so int inputs cannot overflow. For example,
    // 2^31 - 1 plus 1 gives 2^29.
    constexpr long long kLimit = 1LL << 29;
    return static_cast<int>(std::clamp(a + b, -kLimit, kLimit));
}

void ClipRegion::Set(const RECT& rect)
{
    rects_.clear();
    if (!RectIsEmpty(rect))
        rects_.push_back(rect);
}

void ClipRegion::Intersect(const RECT& rect)
{
    std::vector<RECT> kept;
    for (const RECT& part : rects_) {
        RECT cut = RectIntersection(part, rect);
        if (!RectIsEmpty(cut))
            kept.push_back(cut);
    }
    rects_ = std::move(kept);
}

// Every pairwise overlap is kept. Because the parts of each region do not overlap among
// themselves, the resulting pieces do not either.
void ClipRegion::Intersect(const ClipRegion& other)
{
    std::vector<RECT> kept;
    for (const RECT& part : rects_) {
        for (const RECT& otherPart : other.rects_) {
            RECT cut = RectIntersection(part, otherPart);
            if (!RectIsEmpty(cut))
                kept.push_back(cut);
        }
    }
    rects_ = std::move(kept);
}

// Cuts the rectangle out of every part: what is left of a part is at most four bands (above,
// below, left and right of the hole), which keeps the parts from overlapping.
void ClipRegion::Subtract(const RECT& hole)
{
    if (RectIsEmpty(hole))
        return;
    std::vector<RECT> kept;
    for (const RECT& part : rects_) {
        RECT cut = RectIntersection(part, hole);
        if (RectIsEmpty(cut)) {
            kept.push_back(part);
            continue;
        }
        // The top and bottom bands span the part's full width, while the side bands cover only the
        // hole's rows, so no pixel lands in two bands.
        if (part.top < cut.top)
            kept.push_back(RECT{part.left, part.top, part.right, cut.top});
        if (cut.bottom < part.bottom)
            kept.push_back(RECT{part.left, cut.bottom, part.right, part.bottom});
        if (part.left < cut.left)
            kept.push_back(RECT{part.left, cut.top, cut.left, cut.bottom});
        if (cut.right < part.right)
            kept.push_back(RECT{cut.right, cut.top, part.right, cut.bottom});
    }
    rects_ = std::move(kept);
}

void ClipRegion::Subtract(const ClipRegion& other)
{
    for (const RECT& part : other.rects_)
        Subtract(part);
}

// Adds only the pieces of the rectangle that are not covered yet.
void ClipRegion::Unite(const RECT& rect)
{
    if (RectIsEmpty(rect))
        return;
    // Example: with {0,0,10,10} already held, uniting {5,0,15,10} adds only {10,0,15,10}.
    ClipRegion added(rect);
    added.Subtract(*this);
    rects_.insert(rects_.end(), added.rects_.begin(), added.rects_.end());
}

void ClipRegion::Unite(const ClipRegion& other)
{
    for (const RECT& part : other.rects_)
        Unite(part);
}

void ClipRegion::Offset(int dx, int dy)
{
    for (RECT& part : rects_) {
        part.left += dx;
        part.right += dx;
        part.top += dy;
        part.bottom += dy;
    }
}

// A point on a part's right or bottom edge is outside that part.
bool ClipRegion::Contains(int x, int y) const
{
    for (const RECT& part : rects_) {
        if (x >= part.left && x < part.right && y >= part.top && y < part.bottom)
            return true;
    }
    return false;
}

bool ClipRegion::Touches(const RECT& rect) const
{
    for (const RECT& part : rects_) {
        if (!RectIsEmpty(RectIntersection(part, rect)))
            return true;
    }
    return false;
}

RECT ClipRegion::Bounds() const
{
    if (rects_.empty())
        return RECT{0, 0, 0, 0};
    // Starting from the first part avoids sentinel values for the running bounds.
    RECT bounds = rects_.front();
    for (const RECT& part : rects_) {
        bounds.left = std::min(bounds.left, part.left);
        bounds.top = std::min(bounds.top, part.top);
        bounds.right = std::max(bounds.right, part.right);
        bounds.bottom = std::max(bounds.bottom, part.bottom);
    }
    return bounds;
}

int ClipRegion::Complexity() const
{
    // A region of several parts reports complex even when together they form one rectangle.
    if (rects_.empty())
        return 1;  // NULLREGION
    return rects_.size() == 1 ? 2 : 3;  // SIMPLEREGION, COMPLEXREGION
}

// Two regions are equal when they cover the same pixels, however they are cut up.
bool ClipRegion::operator==(const ClipRegion& other) const
{
    // Each difference is empty only if every pixel of one region lies in the other, so the way the
    // parts are split does not matter.
    ClipRegion left = *this;
    left.Subtract(other);
    ClipRegion right = other;
    right.Subtract(*this);
    return left.IsEmpty() && right.IsEmpty();
}

}  // namespace platform
