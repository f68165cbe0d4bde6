/*
 * Lays out and draws text in a rectangle following DrawTextW-style flags. Format runs the steps in
 * order: StripPrefixes removes ampersand markers and records underline positions, BreakLines
 * splits at CR and LF and hands over-wide paragraphs to WrapLine (which calls FittingEnd for
 * DT_EDITCONTROL), and AddEllipsis shortens lines. Then Format either resizes the rectangle for
 * DT_CALCRECT or passes each line to DrawLine. Every width comes from TextRenderer advances, using
 * the tab width fixed in the constructor, and lines are placed lineHeight_ apart.
 */
#include "gdi/TextFormatter.h"

#include "gdi/Gdi.h"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// Any one of these flags makes Format pass each line through AddEllipsis.
constexpr UINT kEllipsisFormats = DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS;
constexpr std::u16string_view kEllipsis = u"...";
// With DT_EXPANDTABS, tab stops fall every eight average character widths. For example, a font
// with tmAveCharWidth 7 gets stops every 56 pixels.
constexpr int kTabColumns = 8;

// A low surrogate is the second unit of a pair, so breaking or cutting before one would split a
// character.
bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

TextFormatter::TextFormatter(DeviceContext& dc, const Font& font, UINT format)
    : dc_(dc), renderer_(font), format_(format)
{
    TEXTMETRICW metrics = font.Metrics();
    // Lines are tmHeight apart, plus tmExternalLeading only when DT_EXTERNALLEADING is set.
    lineHeight_ = metrics.tmHeight + ((format & DT_EXTERNALLEADING) ? metrics.tmExternalLeading : 0);
    // Without DT_EXPANDTABS, tabWidth_ stays 0 and TextRenderer gives a tab no width, like any
    // control character. The max with 1 keeps the stops nonzero for a font that reports a zero
    // average width.
    if (format & DT_EXPANDTABS)
        tabWidth_ = kTabColumns * std::max<LONG>(1, metrics.tmAveCharWidth);
}

int TextFormatter::Measure(std::u16string_view text) const
{
    // Tab positions are counted from the start of the given text, so callers measure whole lines.
    return renderer_.Width(text, tabWidth_);
}

// "&x" underlines x and "&&" stands for one ampersand; the last marked character is the one
// underlined.
std::u16string TextFormatter::StripPrefixes(std::u16string_view text, std::vector<int>& underlined) const
{
    if (format_ & DT_NOPREFIX)
        return std::u16string(text);
    // For example, "a&bc&&" becomes "abc&" with underlined {1}. The indexes point into the
    // stripped text, not into the input.
    std::u16string stripped;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            stripped += text[i];
            continue;
        }
        // A lone ampersand at the very end is dropped.
        if (i + 1 >= text.size())
            break;
        ++i;
        if (text[i] != u'&')
            underlined.push_back(static_cast<int>(stripped.size()));
        stripped += text[i];
    }
    return stripped;
}

std::vector<TextFormatter::Line> TextFormatter::BreakLines(const std::u16string& text,
                                                           const std::vector<int>& underlined, int width) const
{
    // Only the last marked character counts. Its index refers to the whole stripped text and is
    // turned into a per-line index below.
    int prefix = underlined.empty() ? -1 : underlined.back();
    std::vector<Line> lines;
    // A single line keeps any CR or LF in its text, and TextRenderer gives them no width.
    if (format_ & DT_SINGLELINE) {
        lines.push_back(Line{text, prefix, Measure(text)});
        return lines;
    }
    size_t start = 0;
    while (true) {
        // A break is a CR, an LF, or a CR followed by an LF. "ab" plus a trailing LF gives "ab"
        // and an empty last line. Empty text gives one empty line, so the height is never zero
        // lines.
        size_t end = text.find_first_of(u"\r\n", start);
        size_t stop = end == std::u16string::npos ? text.size() : end;
        Line line{text.substr(start, stop - start), -1, 0};
        // On lines that don't hold the marked character, prefixIndex stays -1.
        if (prefix >= static_cast<int>(start) && prefix < static_cast<int>(stop))
            line.prefixIndex = prefix - static_cast<int>(start);
        line.width = Measure(line.text);
        // Only paragraphs wider than the rectangle are wrapped. Without DT_WORDBREAK they stay
        // whole and are later clipped or ellipsized.
        if ((format_ & DT_WORDBREAK) && line.width > width)
            WrapLine(std::move(line), width, lines);
        else
            lines.push_back(std::move(line));
        if (end == std::u16string::npos)
            break;
        // A CR directly followed by an LF counts as one break. So "a", CR, LF, "b" gives two
        // lines, while "a", CR, CR, "b" gives three.
        start = end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
    }
    return lines;
}

// Greedy word wrapping at spaces. A word wider than the rectangle stays whole on its own
// line (and is clipped), except with DT_EDITCONTROL, which breaks it after the last
// character that fits, as a multi-line edit control does.
void TextFormatter::WrapLine(Line paragraph, int width, std::vector<Line>& lines) const
{
    const std::u16string& text = paragraph.text;
    std::vector<int> advances = renderer_.Advances(text, tabWidth_);
    // These are prefix sums: sums[i] is the width of the first i units, so span(from, to) gives
    // any piece's width without measuring it again. Using 64 bits keeps a long sum of int advances
    // from overflowing.
    std::vector<long long> sums(text.size() + 1, 0);
    for (size_t i = 0; i < text.size(); ++i)
        sums[i + 1] = sums[i] + advances[i];
    auto span = [&](size_t from, size_t to) { return sums[to] - sums[from]; };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.size();
        if (span(start, end) > width) {
            size_t breakAt = std::u16string::npos;
            // breakAt ends up as the last space before which the piece still fits, or the first
            // space if even that piece is too wide. With no space, the rest stays whole. Example
            // with 10-pixel characters, width 50 and "aaa bbb cc": the space at 3 fits (30) but
            // the one at 7 doesn't (70), so the lines are "aaa", "bbb" and "cc".
            for (size_t i = start + 1; i < end; ++i) {
                if (text[i] != u' ')
                    continue;
                if (span(start, i) > width && breakAt != std::u16string::npos)
                    break;
                breakAt = i;
                if (span(start, i) > width)
                    break;
            }
            if (breakAt != std::u16string::npos)
                end = breakAt;
            // Only DT_EDITCONTROL cuts inside a word that is still too wide.
            if ((format_ & DT_EDITCONTROL) && span(start, end) > width)
                end = FittingEnd(text, start, end, [&](size_t to) { return span(start, to) <= width; });
        }
        Line line{text.substr(start, end - start), -1, static_cast<int>(span(start, end))};
        if (paragraph.prefixIndex >= static_cast<int>(start) && paragraph.prefixIndex < static_cast<int>(end))
            line.prefixIndex = paragraph.prefixIndex - static_cast<int>(start);
        lines.push_back(std::move(line));
        start = end;
        // Spaces at a break belong to neither line. Skipping them also ends the loop on trailing
        // spaces instead of adding an empty line.
        while (start < text.size() && text[start] == u' ')
            ++start;
    }
}

// The end of the longest piece from start that fits, never inside a surrogate pair and at
// least one character long.
size_t TextFormatter::FittingEnd(const std::u16string& text, size_t start, size_t end,
                                 const std::function<bool(size_t)>& fits)
{
    // The first character is taken even if it doesn't fit. This makes every WrapLine pass move
    // forward, so the loop ends even when the rectangle is very narrow.
    size_t fitting = start + 1;
    while (fitting < end && IsLowSurrogate(text[fitting]))
        ++fitting;
    // Example with 10-pixel characters, width 25 and start 0: fitting starts at 1, end 2 fits at
    // 20, end 3 fails at 30, so the result is 2.
    for (size_t next = fitting + 1; next <= end; ++next) {
        if (next < end && IsLowSurrogate(text[next]))
            continue;
        if (!fits(next))
            break;
        fitting = next;
    }
    return fitting;
}

// Keeps as much of the line's start as fits together with "..." and puts the ellipsis after it.
// FIXME: word and path ellipses are drawn as end ellipses.
void TextFormatter::AddEllipsis(Line& line, int width) const
{
    // Lines that already fit keep their text, even when an ellipsis flag is set.
    if (line.width <= width)
        return;
    // Example: with a 9-pixel ellipsis, 10-pixel characters and width 35, two characters are kept
    // (20 + 9 = 29; a third would need 39), giving "ab..." at width 29. If not even the ellipsis
    // fits, kept is 0 and the line becomes just "...", which is wider than the rectangle.
    int ellipsisWidth = Measure(kEllipsis);
    std::vector<int> advances = renderer_.Advances(line.text, tabWidth_);
    size_t kept = 0;
    int used = 0;
    while (kept < line.text.size() && used + advances[kept] + ellipsisWidth <= width) {
        used += advances[kept];
        ++kept;
        // A surrogate pair's advance sits on its first unit, so the low surrogate is kept together
        // with it.
        while (kept < line.text.size() && IsLowSurrogate(line.text[kept]))
            ++kept;
    }
    line.text = line.text.substr(0, kept) + std::u16string(kEllipsis);
    // An underline on a character that was cut off is dropped.
    if (line.prefixIndex >= static_cast<int>(kept))
        line.prefixIndex = -1;
    line.width = used + ellipsisWidth;
}

int TextFormatter::Format(std::u16string_view text, RECT& rect, WCHAR* buffer)
{
    // rect.left is negated as a long long so that an extreme left value can't overflow before the
    // sum.
    int width = ClampedSum(rect.right, -static_cast<long long>(rect.left));
    std::vector<int> underlined;
    std::u16string stripped = StripPrefixes(text, underlined);
    std::vector<Line> lines = BreakLines(stripped, underlined, width);
    if (format_ & kEllipsisFormats) {
        for (Line& line : lines)
            AddEllipsis(line, width);
        // The text is written back only when there is a single line no longer than the input, so
        // it fits in a buffer of the input's length. A terminator is written only when the
        // shortened text leaves room for one inside that length.
        if ((format_ & DT_MODIFYSTRING) && buffer && lines.size() == 1 && lines[0].text.size() <= text.size()) {
            std::copy(lines[0].text.begin(), lines[0].text.end(), buffer);
            if (lines[0].text.size() < text.size())
                buffer[lines[0].text.size()] = 0;
        }
    }
    int total = static_cast<int>(lines.size()) * lineHeight_;
    // DT_CALCRECT only resizes the rectangle to the widest line and the total height, keeping left
    // and top, and draws nothing.
    if (format_ & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, line.width);
        rect.right = ClampedSum(rect.left, widest);
        rect.bottom = ClampedSum(rect.top, total);
        return total;
    }
    int top = rect.top;
    bool single = (format_ & DT_SINGLELINE) != 0;
    // Vertical alignment applies only with DT_SINGLELINE; multi-line text always starts at
    // rect.top. Example: with top 0, bottom 30 and a line height of 14, the line starts at 8 with
    // DT_VCENTER and at 16 with DT_BOTTOM.
    if (single && (format_ & DT_VCENTER))
        top = ClampedSum(rect.top, (static_cast<long long>(rect.bottom) - rect.top - lineHeight_) / 2);
    else if (single && (format_ & DT_BOTTOM))
        top = ClampedSum(rect.bottom, -static_cast<long long>(lineHeight_));
    for (size_t i = 0; i < lines.size(); ++i)
        DrawLine(lines[i], rect, ClampedSum(top, static_cast<long long>(i) * lineHeight_));
    // With vertical alignment, the result is the text's bottom measured from the rectangle's top:
    // 8 + 14 = 22 in the example above.
    if (single && (format_ & (DT_VCENTER | DT_BOTTOM)))
        return ClampedSum(static_cast<long long>(top) - rect.top, total);
    return total;
}

void TextFormatter::DrawLine(const Line& line, const RECT& rect, int top)
{
    int x = rect.left;
    // Example: a rectangle from 0 to 100 and a 40-pixel line give x 30 with DT_CENTER and x 60
    // with DT_RIGHT. DT_CENTER wins when both flags are set.
    if (format_ & DT_CENTER)
        x = ClampedSum(rect.left, (static_cast<long long>(rect.right) - rect.left - line.width) / 2);
    else if (format_ & DT_RIGHT)
        x = ClampedSum(rect.right, -static_cast<long long>(line.width));
    Canvas canvas = dc_.MakeCanvas();
    // Unless DT_NOCLIP is set, the canvas is cut to the rectangle in device coordinates, so lines
    // that overflow are clipped.
    if (!(format_ & DT_NOCLIP))
        canvas = canvas.Narrowed(dc_.ToDevice(rect));
    POINT at = dc_.ToDevice(x, top);
    const DcState& state = dc_.State();
    // In OPAQUE mode, the background colour fills the line's own cell (its width by the line
    // height) before the glyphs are blended over it.
    if (state.backgroundMode == OPAQUE) {
        DWORD background = PixelFromColor(state.backgroundColor);
        canvas.Apply(RECT{at.x, at.y, at.x + line.width, at.y + lineHeight_},
                     [background](DWORD& pixel, int, int) { pixel = background; });
    }
    DWORD pixel = PixelFromColor(state.textColor);
    // With DT_PREFIXONLY, only the underline below is drawn.
    if (!(format_ & DT_PREFIXONLY))
        renderer_.Draw(canvas, at.x, at.y, line.text, pixel, nullptr, tabWidth_);
    if (line.prefixIndex >= 0 && !(format_ & DT_HIDEPREFIX)) {
        std::vector<int> advances = renderer_.Advances(line.text, tabWidth_);
        // The underline starts at the sum of the advances before the marked character and is as
        // wide as that character's own advance.
        int offset = std::accumulate(advances.begin(), advances.begin() + line.prefixIndex, 0);
        renderer_.Underline(canvas, at.x + offset, at.y, advances[line.prefixIndex], pixel);
    }
}

}  // namespace platform
