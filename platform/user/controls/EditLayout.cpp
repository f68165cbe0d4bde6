// The lines of an edit control and scrolling.
//
// A multi-line edit breaks its text into lines at each line break ("\r\n", or "\n"
// alone) and, unless it scrolls sideways (ES_AUTOHSCROLL or WS_HSCROLL), wraps long lines
// after a blank (inside a word only when the word alone is too long). The format
// rectangle is the client area less the margins (or what EM_SETRECT gave); a single-line
// edit centres its line in it vertically. Text is aligned by ES_CENTER and ES_RIGHT while
// it fits. The caret keeps in view by scrolling whole lines, and sideways by a quarter of
// the width at a time. Scroll bars the edit was created with stay shown, disabled while
// there is nothing to scroll.
//
// Not supported: tab stops (a tab is drawn as the font draws it), EM_FMTLINES.
#include "user/controls/ControlSupport.h"
#include "user/controls/EditState.h"

#include "user/Caret.h"
#include "user/PaintApi.h"
#include "user/ScrollApi.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// A memory device context with the edit's font, for measuring.
class Measurer {
public:
    // Creates a memory device context compatible with the screen (a null source DC) and selects
    // the edit's control font into it, keeping the object it replaced so the destructor can put it
    // back.
    explicit Measurer(const EditState& state) : hdc_(CreateCompatibleDC(HDC()))
    {
        old_ = SelectObject(hdc_, ControlFont(state.font));
    }
    ~Measurer()
    {
        // The original object goes back in before DeleteDC, so the font handle is no longer
        // selected into the context when the context is deleted.
        SelectObject(hdc_, old_);
        DeleteDC(hdc_);
    }
    // Copying is deleted because two copies would each restore and delete the same device context.
    Measurer(const Measurer&) = delete;
    Measurer& operator=(const Measurer&) = delete;

    // Offsets of each position from the start of the text (size text.size() + 1).
    std::vector<int> Extents(std::u16string_view text) const
    {
        // extents[i] is the width of the first i characters, so extents[0] stays 0; for example,
        // "ab" with widths 7 and 8 gives {0, 7, 15}.
        std::vector<int> extents(text.size() + 1, 0);
        // Empty text returns {0} without calling GetTextExtentExPointW with a count of zero.
        if (text.empty())
            return extents;
        SIZE size{};
        // The partial extents are written from index 1, which shifts them one place so that the
        // entry at index i ends after character i.
        GetTextExtentExPointW(hdc_, text.data(), static_cast<int>(text.size()), 0, nullptr, extents.data() + 1, &size);
        return extents;
    }

private:
    HDC hdc_;
    HGDIOBJ old_;
};

// Only a multi-line edit without ES_AUTOHSCROLL and without a horizontal scroll bar wraps.
bool Wraps(HWND hwnd, const EditState& state)
{
    return IsMultiLine(hwnd) && !(StyleOf(hwnd) & ES_AUTOHSCROLL) && !state.hScrollBar;
}

bool ScrollsSideways(HWND hwnd, const EditState& state)
{
    // For a multi-line edit this is the opposite of Wraps; a single-line edit scrolls sideways
    // only with ES_AUTOHSCROLL.
    return !Wraps(hwnd, state) && (IsMultiLine(hwnd) || (StyleOf(hwnd) & ES_AUTOHSCROLL));
}

int FormatWidth(HWND hwnd, const EditState& state)
{
    RECT format = FormatRect(hwnd, state);
    // The width is held at 1 or more, so a collapsed format rectangle still gives the wrapping and
    // scrolling arithmetic a positive width.
    return std::max<int>(1, format.right - format.left);
}

// Wraps one paragraph (text[start, end)) into lines no wider than width.
void WrapParagraph(const std::u16string& text, size_t start, size_t end, size_t next, const std::vector<int>& extents,
                   int width, std::vector<EditLine>& lines)
{
    size_t lineStart = start;
    while (true) {
        size_t breakAfter = std::u16string::npos;
        size_t at = lineStart;
        // extents is relative to start. The loop advances while the text from lineStart through
        // character at fits, and remembers the position just after the last blank it passed.
        while (at < end && extents[at + 1 - start] - extents[lineStart - start] <= width) {
            if (text[at] == u' ')
                breakAfter = at + 1;
            ++at;
        }
        // The rest of the paragraph fits, so the last line ends at the paragraph's end and its
        // next skips the line break.
        if (at >= end) {
            lines.push_back(EditLine{lineStart, end - lineStart, next});
            return;
        }
        // The line breaks after the last blank if there was one. Otherwise it breaks at the first
        // character that did not fit, but after at least one character, so a character wider than
        // the format still makes progress. With width 30, every character 10 wide and the text "ab
        // cd", the blank gives breakAfter 3, so the first line is "ab ".
        size_t stop = breakAfter != std::u16string::npos && breakAfter > lineStart ? breakAfter : std::max(at, lineStart + 1);
        // Blanks after the break stay at the end of the broken line, so the next line never starts
        // with a blank.
        while (stop < end && text[stop] == u' ')
            ++stop;
        lines.push_back(EditLine{lineStart, stop - lineStart, stop});
        lineStart = stop;
        // When the trailing blanks reach the paragraph's end, the last line takes the paragraph's
        // next instead of pointing at its own end.
        if (lineStart >= end) {
            lines.back().next = next;
            return;
        }
    }
}

std::vector<EditLine> BreakLines(HWND hwnd, const EditState& state, const std::u16string& text)
{
    std::vector<EditLine> lines;
    if (!IsMultiLine(hwnd)) {
        // A single-line edit is one line holding the whole text, line breaks included.
        lines.push_back(EditLine{0, text.size(), text.size()});
        return lines;
    }
    bool wraps = Wraps(hwnd, state);
    int width = FormatWidth(hwnd, state);
    Measurer measurer(state);
    size_t start = 0;
    while (true) {
        size_t newline = text.find(u'\n', start);
        size_t end = newline == std::u16string::npos ? text.size() : newline;
        size_t next = newline == std::u16string::npos ? text.size() : newline + 1;
        // The '\r' of a "\r\n" pair is dropped from the line, so the pair counts as one break; a
        // '\r' without a following '\n' stays in the text.
        if (end > start && text[end - 1] == u'\r' && newline != std::u16string::npos)
            --end;
        // An empty paragraph still adds one empty line.
        if (wraps && end > start)
            WrapParagraph(text, start, end, next, measurer.Extents(std::u16string_view(text).substr(start, end - start)),
                          width, lines);
        else
            lines.push_back(EditLine{start, end - start, next});
        // Text that ends in '\n' goes round once more and adds an empty last line at text.size();
        // "a\r\n" gives {0,1,3} and {3,0,3}.
        if (newline == std::u16string::npos)
            return lines;
        start = next;
    }
}

int WidestLine(HWND hwnd, const EditState& state)
{
    Measurer measurer(state);
    int widest = 0;
    // Lines are measured as shown, so password characters determine the width. With no lines the
    // result is 0.
    for (const EditLine& line : state.lines)
        widest = std::max(widest, measurer.Extents(ShownText(state, line)).back());
    return widest;
}

}  // namespace

void LayOut(HWND hwnd, EditState& state)
{
    // The line height is set first because FormatRect (centring a single line) and VisibleLines
    // both read it.
    state.lineHeight = FontLineHeight(state.font);
    state.lines = BreakLines(hwnd, state, state.text);
    // firstLine is clamped so the last page is full; with 10 lines and 4 visible it is at most 6.
    int lastFirst = std::max(0, static_cast<int>(state.lines.size()) - VisibleLines(hwnd, state));
    state.firstLine = std::clamp(state.firstLine, 0, lastFirst);
    if (!ScrollsSideways(hwnd, state))
        state.xOffset = 0;
    UpdateScrollBars(hwnd, state);
}

RECT FormatRect(HWND hwnd, const EditState& state)
{
    // A non-empty rectangle from EM_SETRECT takes the place of the client area less the margins.
    if (!IsRectEmpty(&state.formatRect))
        return state.formatRect;
    RECT client;
    GetClientRect(hwnd, &client);
    RECT format{client.left + state.leftMargin, client.top, client.right - state.rightMargin, client.bottom};
    if (!IsMultiLine(hwnd))
        format.top += std::max(0, static_cast<int>(client.bottom - client.top - state.lineHeight) / 2);
    else
        format.top += 1;
    return format;
}

int VisibleLines(HWND hwnd, const EditState& state)
{
    RECT format = FormatRect(hwnd, state);
    // Only whole lines count and the result is never below 1, so a partly shown bottom line is not
    // counted.
    return std::max(1, static_cast<int>(format.bottom - format.top) / std::max(1, state.lineHeight));
}

int LineOfChar(const EditState& state, size_t index)
{
    // This is the last line whose start is at or before index, so an index at a wrap boundary
    // belongs to the following line. With no lines the result is 0.
    auto after = std::upper_bound(state.lines.begin(), state.lines.end(), index,
                                  [](size_t value, const EditLine& line) { return value < line.start; });
    return std::max(0, static_cast<int>(after - state.lines.begin()) - 1);
}

std::u16string ShownText(const EditState& state, const EditLine& line)
{
    // Each character becomes the password character, which keeps the length the same so that
    // columns still map to text positions.
    if (state.passwordChar)
        return std::u16string(line.length, state.passwordChar);
    return state.text.substr(line.start, line.length);
}

std::vector<int> LineExtents(HWND, const EditState& state, const EditLine& line)
{
    Measurer measurer(state);
    return measurer.Extents(ShownText(state, line));
}

int LineOffset(HWND hwnd, const EditState& state, const EditLine&, const std::vector<int>& extents)
{
    // Text wider than the format has no room and is left aligned, so only scrolling shows the
    // rest; ES_RIGHT is tested before ES_CENTER.
    int room = FormatWidth(hwnd, state) - extents.back();
    if (room <= 0)
        return 0;
    DWORD style = StyleOf(hwnd);
    if (style & ES_RIGHT)
        return room;
    if (style & ES_CENTER)
        return room / 2;
    return 0;
}

POINT PositionOfChar(HWND hwnd, const EditState& state, size_t index)
{
    RECT format = FormatRect(hwnd, state);
    if (state.lines.empty())
        return POINT{format.left, format.top};
    int lineIndex = LineOfChar(state, index);
    const EditLine& line = state.lines[static_cast<size_t>(lineIndex)];
    std::vector<int> extents = LineExtents(hwnd, state, line);
    // The column is clamped into the line, so an index inside the line break it stops before maps
    // to the line's end.
    size_t column = std::min(index - std::min(index, line.start), line.length);
    int x = format.left + LineOffset(hwnd, state, line, extents) + extents[column] - state.xOffset;
    // Lines above firstLine get a y above the format's top.
    int y = format.top + (lineIndex - state.firstLine) * state.lineHeight;
    return POINT{x, y};
}

size_t CharAtPoint(HWND hwnd, const EditState& state, POINT point)
{
    if (state.lines.empty())
        return 0;
    RECT format = FormatRect(hwnd, state);
    // The row rounds down for points above the top. With top 10 and a line height of 16, y from -6
    // to 9 gives row -1 and y = -7 gives row -2.
    int row = point.y >= format.top ? (point.y - format.top) / std::max(1, state.lineHeight)
                                    : -1 - (format.top - point.y - 1) / std::max(1, state.lineHeight);
    // Points above or below the text select the first or last line.
    int lineIndex = std::clamp(state.firstLine + row, 0, static_cast<int>(state.lines.size()) - 1);
    const EditLine& line = state.lines[static_cast<size_t>(lineIndex)];
    std::vector<int> extents = LineExtents(hwnd, state, line);
    int x = point.x - format.left - LineOffset(hwnd, state, line, extents) + state.xOffset;
    size_t best = 0;
    for (size_t column = 1; column < extents.size(); ++column)
        if (std::abs(extents[column] - x) < std::abs(extents[best] - x))
            best = column;
    return line.start + best;
}

bool ScrollToCaret(HWND hwnd, EditState& state)
{
    int oldFirst = state.firstLine;
    int oldOffset = state.xOffset;
    int lineIndex = LineOfChar(state, state.caret);
    if (IsMultiLine(hwnd)) {
        int visible = VisibleLines(hwnd, state);
        if (lineIndex < state.firstLine)
            state.firstLine = lineIndex;
        else if (lineIndex >= state.firstLine + visible)
            state.firstLine = lineIndex - visible + 1;
    }
    if (ScrollsSideways(hwnd, state) && !state.lines.empty()) {
        const EditLine& line = state.lines[static_cast<size_t>(lineIndex)];
        std::vector<int> extents = LineExtents(hwnd, state, line);
        int x = extents[std::min(state.caret - std::min(state.caret, line.start), line.length)];
        int width = FormatWidth(hwnd, state);
        // A caret at or past the right edge ends up three quarters of the way across. With width
        // 200 and x = 250, xOffset becomes 100 and the caret is drawn at 150.
        if (x - state.xOffset >= width)
            state.xOffset = x - width + width / 4;
        else if (x < state.xOffset)
            state.xOffset = std::max(0, x - width / 4);
    }
    if (oldFirst == state.firstLine && oldOffset == state.xOffset)
        return false;
    // The repaint and the scroll bar update happen only when something moved, as the return value
    // reports.
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateScrollBars(hwnd, state);
    return true;
}

void ScrollLines(HWND hwnd, EditState& state, int lines)
{
    int lastFirst = std::max(0, static_cast<int>(state.lines.size()) - VisibleLines(hwnd, state));
    // The clamp is the same as in LayOut, so paging never leaves the last page short.
    int first = std::clamp(state.firstLine + lines, 0, lastFirst);
    if (first == state.firstLine)
        return;
    state.firstLine = first;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateScrollBars(hwnd, state);
    PlaceCaret(hwnd, state);
}

void ScrollHorizontally(HWND hwnd, EditState& state, int pixels)
{
    if (!ScrollsSideways(hwnd, state))
        return;
    int most = std::max(0, WidestLine(hwnd, state) - FormatWidth(hwnd, state) + 1);
    // The upper bound keeps an offset that ScrollToCaret has already pushed past the widest line,
    // so from there the text can scroll left but not further right.
    int offset = std::clamp(state.xOffset + pixels, 0, std::max(most, state.xOffset));
    if (offset == state.xOffset)
        return;
    state.xOffset = offset;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateScrollBars(hwnd, state);
    PlaceCaret(hwnd, state);
}

void UpdateScrollBars(HWND hwnd, const EditState& state)
{
    if (state.vScrollBar) {
        // SIF_DISABLENOSCROLL keeps a bar shown but disabled when nothing scrolls. The vertical
        // range counts lines and its page is the number of visible lines.
        SCROLLINFO info{sizeof info, SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(0, static_cast<int>(state.lines.size()) - 1),
                        static_cast<UINT>(VisibleLines(hwnd, state)), state.firstLine, 0};
        SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    }
    if (state.hScrollBar) {
        // The horizontal range is in pixels, up to the widest line, with a page one format width
        // wide.
        SCROLLINFO info{sizeof info, SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(0, WidestLine(hwnd, state)),
                        static_cast<UINT>(FormatWidth(hwnd, state)), state.xOffset, 0};
        SetScrollInfo(hwnd, SB_HORZ, &info, TRUE);
    }
}

void PlaceCaret(HWND hwnd, const EditState& state)
{
    // The caret is only positioned while the edit has focus.
    if (!state.hasFocus)
        return;
    POINT at = PositionOfChar(hwnd, state, state.caret);
    SetCaretPos(at.x, at.y);
}

bool FitsWithoutScrolling(HWND hwnd, const EditState& state, const std::u16string& text)
{
    DWORD style = StyleOf(hwnd);
    if (!IsMultiLine(hwnd)) {
        // A single line that scrolls sideways always fits; otherwise the candidate text, as shown,
        // must be no wider than the format.
        if (style & ES_AUTOHSCROLL)
            return true;
        Measurer measurer(state);
        std::u16string shown = state.passwordChar ? std::u16string(text.size(), state.passwordChar) : text;
        return measurer.Extents(shown).back() <= FormatWidth(hwnd, state);
    }
    if ((style & ES_AUTOVSCROLL) || state.vScrollBar)
        return true;
    // The candidate text is broken with the edit's current wrapping and must need no more lines
    // than are visible.
    return static_cast<int>(BreakLines(hwnd, state, text).size()) <= VisibleLines(hwnd, state);
}

}  // namespace platform
