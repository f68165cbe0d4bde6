#include "user/PaintedText.h"

#include "gdi/Gdi.h"
#include "user/PaintState.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

RECT Offset(RECT rect, POINT by)
{
    OffsetRect(&rect, -by.x, -by.y);
    return rect;
}

bool Overlap(const RECT& a, const RECT& b)
{
    return !RectIsEmpty(RectIntersection(a, b));
}

// A text continues the last one on the same line when it starts where the last one ended:
// a picker's fields and the literal text between them, drawn one after the other, read as
// one text. An ExtTextOutW run may also leave a few pixels after the last run (a text
// library that places glyphs in fixed cells), as long as both have the same clipping
// rectangle: one column's text never joins the next column's.
bool Continues(const PaintedTextEntry& last, const DrawnTextEvent& event, const RECT& cell, const RECT& clip)
{
    if (last.cell.top != cell.top || last.cell.bottom != cell.bottom)
        return false;
    if (std::abs(cell.left - last.cell.right) <= 1)
        return true;
    if (!last.run || event.line || last.clipped != event.clipped)
        return false;
    if (last.clipped && !EqualRect(&last.clip, &clip))
        return false;
    int height = cell.bottom - cell.top;
    return cell.left > last.cell.left && cell.left <= last.cell.right + height / 2;
}

// A text drawn over others hides them; keep is the entry that stays whatever it overlaps.
void RemoveOverlapped(std::vector<PaintedTextEntry>& texts, const RECT& rect, const PaintedTextEntry* keep)
{
    std::erase_if(texts, [&](const PaintedTextEntry& entry) { return &entry != keep && Overlap(entry.rect, rect); });
}

void Keep(HWND hwnd, bool clientOnly, const DrawnTextEvent& event)
{
    auto window = Window::Get(hwnd);
    if (!window)
        return;
    POINT origin = window->ClientOrigin();
    RECT cell = Offset(event.cell, origin);
    RECT clip = Offset(event.clip, origin);
    RECT limit = clientOnly ? window->ClientRect() : Offset(window->ScreenRect(), origin);
    RECT rect = RectIntersection(RectIntersection(cell, clip), limit);
    if (RectIsEmpty(rect))
        return;
    std::vector<PaintedTextEntry>& texts = window->paintedText;
    if (!texts.empty() && Continues(texts.back(), event, cell, clip)) {
        PaintedTextEntry& last = texts.back();
        last.text += event.text;
        last.cell = cell;
        last.clip = clip;
        last.clipped = event.clipped;
        last.run = !event.line;
        UnionRect(&last.rect, &last.rect, &rect);
        RemoveOverlapped(texts, rect, &last);
        return;
    }
    RemoveOverlapped(texts, rect, nullptr);
    texts.push_back(PaintedTextEntry{std::u16string(event.text), rect, cell, clip, event.clipped, !event.line});
}

// The middle of the largest part of rect that region leaves uncovered.
bool LargestPartMiddle(const ClipRegion& region, const RECT& rect, POINT& middle)
{
    ClipRegion parts = region;
    parts.Intersect(rect);
    long long largest = 0;
    for (const RECT& part : parts.Rects()) {
        long long area = static_cast<long long>(part.right - part.left) * (part.bottom - part.top);
        if (area <= largest)
            continue;
        largest = area;
        middle = POINT{(part.left + part.right) / 2, (part.top + part.bottom) / 2};
    }
    return largest > 0;
}

}  // namespace

void PaintedText::Attach(HDC hdc, HWND hwnd, bool clientOnly)
{
    if (!hdc || !hwnd || Window::IsDesktop(hwnd))
        return;
    SetSurfaceDCTextSink(hdc, [hwnd, clientOnly](const DrawnTextEvent& event) { Keep(hwnd, clientOnly, event); });
}

// A control repaints every item that its update area touches, so every text there is
// about to be drawn again (or not at all, when its item has gone).
void PaintedText::PaintBegins(Window& window, const RECT& update)
{
    if (!RectIsEmpty(update))
        RemoveOverlapped(window.paintedText, update, nullptr);
}

// Texts inside the area move with its pixels; what moved out of the area is gone.
void PaintedText::Scrolled(Window& window, const RECT& area, int dx, int dy)
{
    std::vector<PaintedTextEntry>& texts = window.paintedText;
    for (PaintedTextEntry& entry : texts) {
        if (!Overlap(entry.rect, area))
            continue;
        for (RECT* each : {&entry.rect, &entry.cell, &entry.clip})
            OffsetRect(each, dx, dy);
        entry.rect = RectIntersection(entry.rect, area);
    }
    std::erase_if(texts, [](const PaintedTextEntry& entry) { return RectIsEmpty(entry.rect); });
}

std::vector<ShownText> PaintedText::Of(HWND hwnd)
{
    std::vector<ShownText> shown;
    auto window = Window::Get(hwnd);
    if (!window)
        return shown;
    POINT origin = window->ClientOrigin();
    ClipRegion visible = PaintState::VisibleRegion(*window, false);
    for (const PaintedTextEntry& entry : window->paintedText) {
        ShownText text;
        text.text = entry.text;
        text.screen = entry.rect;
        OffsetRect(&text.screen, origin.x, origin.y);
        text.shown = LargestPartMiddle(visible, text.screen, text.target);
        shown.push_back(std::move(text));
    }
    return shown;
}

}  // namespace platform
