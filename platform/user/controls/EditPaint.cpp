// The looks of an edit control: the text on the parent's WM_CTLCOLOREDIT brush (white),
// or on its WM_CTLCOLORSTATIC brush (the face colour) when read-only or disabled; grey
// text when disabled; the selection in the selection colours while the edit has the focus
// (always with ES_NOHIDESEL).
#include "user/InputApi.h"
#include "user/PaintApi.h"
#include "user/PaintWith.h"
#include "user/controls/ControlSupport.h"
#include "user/controls/EditState.h"

#include <algorithm>

namespace platform {

namespace {

struct Colors {
    COLORREF text;
    bool showSelection;
};

// Draws text[from, to) of the line at x (the line's left) in the given colours.
void DrawRun(HDC hdc, const std::u16string& shown, const std::vector<int>& extents, size_t from, size_t to, int x,
             int y, int lineHeight, COLORREF color, bool selected)
{
    // An empty run draws nothing. With the selection hidden, or not on this line, both the run
    // before it and the selected run are empty, so the last call draws the whole line unselected.
    if (from >= to)
        return;
    if (selected) {
        // The band spans the pixel offsets of from and to. Extents have length + 1 entries, so
        // extents[to] exists even when to is the line's end.
        RECT band{x + extents[from], y, x + extents[to], y + lineHeight};
        FillRect(hdc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    // Selected text always takes the system highlight text colour, whatever colour the caller
    // passes. The background stays as filled because PaintEdit sets TRANSPARENT mode.
    SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : color);
    ExtTextOutW(hdc, x + extents[from], y, 0, nullptr, shown.data() + from, static_cast<UINT>(to - from), nullptr);
}

void DrawLine(HWND hwnd, const EditState& state, HDC hdc, size_t lineIndex, const RECT& format, const Colors& colors)
{
    const EditLine& line = state.lines[lineIndex];
    std::u16string shown = ShownText(state, line);
    std::vector<int> extents = LineExtents(hwnd, state, line);
    // x is the left of the format rectangle, moved by the line's alignment offset and back by the
    // horizontal scroll, so xOffset 20 shifts every run 20 pixels left.
    int x = format.left + LineOffset(hwnd, state, line, extents) - state.xOffset;
    // Rows count from the first visible line. With firstLine 3, lineIndex 5 and lineHeight 13, the
    // line is drawn at format.top + 26.
    int y = format.top + (static_cast<int>(lineIndex) - state.firstLine) * state.lineHeight;
    // When the selection is not shown, both ends are 0. Clamping then gives from = to = 0, so only
    // the third run draws anything.
    size_t selStart = colors.showSelection ? SelectionStart(state) : 0;
    size_t selEnd = colors.showSelection ? SelectionEnd(state) : 0;
    // Selection ends are clamped into this line and made line-relative. For a line starting at 10
    // with length 5 and a selection 12..20, from is 2 and to is 5.
    size_t from = std::clamp(selStart, line.start, line.start + line.length) - line.start;
    size_t to = std::clamp(selEnd, line.start, line.start + line.length) - line.start;
    DrawRun(hdc, shown, extents, 0, from, x, y, state.lineHeight, colors.text, false);
    DrawRun(hdc, shown, extents, from, to, x, y, state.lineHeight, colors.text, true);
    DrawRun(hdc, shown, extents, to, shown.size(), x, y, state.lineHeight, colors.text, false);
}

}  // namespace

void PaintEdit(HWND hwnd, EditState& state)
{
    PaintWith(hwnd, [&](HDC hdc, const PaintArea& area) {
        RECT client = area.client;
        bool enabled = IsWindowEnabled(hwnd) != FALSE;
        bool plain = enabled && !IsReadOnly(hwnd);
        // Editable edits take the WM_CTLCOLOREDIT brush; read-only or disabled ones take the
        // WM_CTLCOLORSTATIC brush. Each has a system colour given for when there is no answer.
        HBRUSH brush = plain ? ControlBrush(hwnd, hdc, WM_CTLCOLOREDIT, COLOR_WINDOW)
                             : ControlBrush(hwnd, hdc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
        FillRect(hdc, &client, brush);
        // Enabled text uses the colour the DC holds after the brush query, and disabled text is
        // always grey. The selection is shown only when enabled, and then while focused or with
        // ES_NOHIDESEL.
        Colors colors{enabled ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT),
                      enabled && (state.hasFocus || (StyleOf(hwnd) & ES_NOHIDESEL))};
        HGDIOBJ oldFont = SelectObject(hdc, ControlFont(state.font));
        SetBkMode(hdc, TRANSPARENT);
        SetTextAlign(hdc, TA_LEFT | TA_TOP);
        RECT format = FormatRect(hwnd, state);
        // The clip runs across the format rectangle's width and the client's full height, so text
        // scrolled past the margins is cut off there.
        RECT clip{std::max(format.left, client.left), client.top, std::min(format.right, client.right), client.bottom};
        // SaveDC and RestoreDC bracket the clip, so it does not outlast this paint; the font is
        // put back after the restore.
        SaveDC(hdc);
        IntersectClipRect(hdc, clip.left, clip.top, clip.right, clip.bottom);
        // The extra line covers one that is only partly visible at the bottom, and the count is
        // capped at the number of laid-out lines.
        int last = std::min(static_cast<int>(state.lines.size()), state.firstLine + VisibleLines(hwnd, state) + 1);
        for (int index = std::max(0, state.firstLine); index < last; ++index)
            DrawLine(hwnd, state, hdc, static_cast<size_t>(index), format, colors);
        RestoreDC(hdc, -1);
        SelectObject(hdc, oldFont);
    });
}

}  // namespace platform
