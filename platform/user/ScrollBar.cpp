/*
 * Works out a scroll bar's geometry from its range, page and position fields. ThumbSpan places the
 * thumb in the track between the two square arrows. HitTest uses it to map a pixel along the bar
 * to a part, and PositionFromThumb inverts it to turn a dragged thumb back into a position.
 * RequestOf turns a pressed part into the scroll request to send.
 */
#include "user/ScrollBar.h"

#include "user/ScrollApi.h"

#include <algorithm>

namespace platform {

namespace {

// Smallest thumb length in pixels, unless the track itself is shorter.
constexpr int kMinimumThumb = 6;

}  // namespace

int ScrollBar::MaxPosition() const
{
    // With min 0, max 99 and page 10 the top position is 99 - 9 = 90; with page 0 it is 99.
    int pageSpan = page > 0 ? static_cast<int>(page) - 1 : 0;
    return std::max(minValue, maxValue - pageSpan);
}

int ScrollBar::Clamp(int value) const
{
    return std::clamp(value, minValue, MaxPosition());
}

// The arrows are squares at both ends; the thumb shares the track between them in the
// proportion of the page to the range (a square when there is no page).
void ScrollBar::ThumbSpan(int length, int thickness, int* start, int* size) const
{
    int track = length - 2 * thickness;
    if (track <= 0 || !IsScrollable()) {
        *start = thickness;
        *size = 0;
        return;
    }
    // 64-bit arithmetic keeps max - min + 1 and the products below from overflowing int.
    long long range = static_cast<long long>(maxValue) - minValue + 1;
    // With length 100 and thickness 13 the track is 74; a range of 100 and a page of 10 give a
    // thumb of 7, and position 45 of 90 gives offset (74 - 7) * 45 / 90 = 33, so it starts at 46.
    int thumb = page == 0 ? thickness : static_cast<int>(track * static_cast<long long>(page) / range);
    thumb = std::clamp(thumb, std::min(kMinimumThumb, track), track);
    long long travel = static_cast<long long>(MaxPosition()) - minValue;
    int offset = travel > 0 ? static_cast<int>((track - thumb) * (static_cast<long long>(position) - minValue) / travel) : 0;
    *start = thickness + std::clamp(offset, 0, track - thumb);
    *size = thumb;
}

ScrollBar::Part ScrollBar::HitTest(int along, int length, int thickness) const
{
    // An unscrollable bar reports no part, even over its arrows.
    if (along < 0 || along >= length || !IsScrollable())
        return Part::None;
    if (along < thickness)
        return Part::LineUp;
    if (along >= length - thickness)
        return Part::LineDown;
    int start;
    int size;
    ThumbSpan(length, thickness, &start, &size);
    // A zero thumb means the track has no room, so the space between the arrows does nothing.
    if (size == 0)
        return Part::None;
    if (along < start)
        return Part::PageUp;
    if (along >= start + size)
        return Part::PageDown;
    return Part::Thumb;
}

int ScrollBar::PositionFromThumb(int thumbStart, int length, int thickness) const
{
    int start;
    int size;
    ThumbSpan(length, thickness, &start, &size);
    int travel = length - 2 * thickness - size;
    if (travel <= 0)
        return minValue;
    long long span = static_cast<long long>(MaxPosition()) - minValue;
    long long offset = std::clamp(thumbStart - thickness, 0, travel);
    // Adding travel / 2 rounds to the nearest position: a thumb start of 46 in the example above
    // gives (33 * 90 + 33) / 67 = 44.
    return Clamp(minValue + static_cast<int>((offset * span + travel / 2) / travel));
}

WORD ScrollBar::RequestOf(Part part)
{
    switch (part) {
    case ScrollBar::Part::LineUp:
        return SB_LINEUP;
    case ScrollBar::Part::LineDown:
        return SB_LINEDOWN;
    case ScrollBar::Part::PageUp:
        return SB_PAGEUP;
    case ScrollBar::Part::PageDown:
        return SB_PAGEDOWN;
    // Thumb and None have no repeating request.
    default:
        return SB_ENDSCROLL;
    }
}

}  // namespace platform
