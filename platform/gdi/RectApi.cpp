// Rectangle helpers. Rectangles include their left and top edges and exclude their right and
// bottom ones; an empty rectangle has no width or no height.
#include "gdi/ClipRegion.h"
#include "gdi/Gdi.h"

#include <algorithm>

using namespace platform;

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT target, const RECT* source)
{
    if (!target || !source)
        return FALSE;
    *target = *source;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect)
{
    return !rect || RectIsEmpty(*rect) ? TRUE : FALSE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    if (!a || !b)
        return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// An empty intersection gives the empty rectangle 0,0,0,0 and FALSE.
BOOL IntersectRect(LPRECT target, const RECT* a, const RECT* b)
{
    if (!target || !a || !b)
        return FALSE;
    if (RectIsEmpty(*a) || RectIsEmpty(*b)) {
        *target = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *target = RectIntersection(*a, *b);
    return RectIsEmpty(*target) ? FALSE : TRUE;
}

// Empty rectangles do not take part; the union of two empty ones is empty.
BOOL UnionRect(LPRECT target, const RECT* a, const RECT* b)
{
    if (!target || !a || !b)
        return FALSE;
    bool emptyA = RectIsEmpty(*a);
    bool emptyB = RectIsEmpty(*b);
    if (emptyA && emptyB) {
        *target = RECT{0, 0, 0, 0};
        return FALSE;
    }
    if (emptyA || emptyB) {
        *target = emptyA ? *b : *a;
        return TRUE;
    }
    *target = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                   std::max(a->bottom, b->bottom)};
    return TRUE;
}

// Only when b covers a whole side of a does the rest stay one rectangle; otherwise a is kept.
BOOL SubtractRect(LPRECT target, const RECT* a, const RECT* b)
{
    if (!target || !a || !b)
        return FALSE;
    RECT result = *a;
    RECT cut = RectIntersection(*a, *b);
    if (!RectIsEmpty(cut)) {
        if (cut.top == a->top && cut.bottom == a->bottom) {
            if (cut.left == a->left)
                result.left = cut.right;
            else if (cut.right == a->right)
                result.right = cut.left;
        } else if (cut.left == a->left && cut.right == a->right) {
            if (cut.top == a->top)
                result.top = cut.bottom;
            else if (cut.bottom == a->bottom)
                result.bottom = cut.top;
        }
    }
    *target = result;
    if (RectIsEmpty(result)) {
        *target = RECT{0, 0, 0, 0};
        return FALSE;
    }
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    if (!rect)
        return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}
