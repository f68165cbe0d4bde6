/*
 * Draws a whole calendar in one pass: the backgrounds, then the title with its arrow buttons, the
 * day initials and separator, 42 day cells, and the today line. Colours and state come from the
 * calendar, and every position comes from the layout it is given. Each step that selects a font or
 * GDI object puts the old one back before it returns.
 */
#include "commctrl/MonthCalPainter.h"

#include "core/Locale.h"
#include "user/User.h"

namespace platform {

namespace {

// Today's mark, as on the handheld: a red ring.
constexpr COLORREF kTodayMark = RGB(255, 0, 0);

// Used with the pictures "MMMM", "yyyy" and "d". The result is empty when formatting fails, which
// leaves that text blank.
std::u16string Formatted(const SYSTEMTIME& date, const char16_t* picture)
{
    WCHAR text[32];
    if (!GetDateFormatW(LOCALE_USER_DEFAULT, 0, &date, picture, text, 32))
        return {};
    return text;
}

}  // namespace

MonthCalPainter::MonthCalPainter(HDC hdc, const MonthCalendar& calendar, const MonthCalLayout& layout)
    : hdc_(hdc), calendar_(calendar), layout_(layout)
{
}

void MonthCalPainter::Paint(const RECT& client)
{
    // Both fills come before any text, because text is drawn with a transparent background over
    // them.
    Fill(client, calendar_.Color(MCSC_BACKGROUND));
    Fill(layout_.Month(), calendar_.Color(MCSC_MONTHBK));
    HGDIOBJ oldFont = SelectObject(hdc_, calendar_.Font());
    SetBkMode(hdc_, TRANSPARENT);
    PaintTitle();
    PaintDayNames();
    PaintDays();
    PaintTodayLine();
    SelectObject(hdc_, oldFont);
}

// The arrow of a month the range does not reach is drawn inactive.
void MonthCalPainter::PaintTitle()
{
    Fill(layout_.Title(), calendar_.Color(MCSC_TITLEBK));
    using Press = MonthCalendar::Press;
    // An arrow is drawn inactive when the day just before or just after the shown month is outside
    // the range. It is drawn pushed while calendar_.press records a press on it, until the button
    // comes up or the capture is lost.
    bool canGoBack = calendar_.InRange(calendar_.ShownFirstDay() - 1);
    bool canGoOn = calendar_.InRange(calendar_.ShownLastDay() + 1);
    RECT previous = layout_.PreviousButton();
    RECT next = layout_.NextButton();
    DrawFrameControl(hdc_, &previous, DFC_SCROLL,
                     DFCS_SCROLLLEFT | (calendar_.press == Press::PreviousMonth ? DFCS_PUSHED : 0) |
                         (canGoBack ? 0 : DFCS_INACTIVE));
    DrawFrameControl(hdc_, &next, DFC_SCROLL,
                     DFCS_SCROLLRIGHT | (calendar_.press == Press::NextMonth ? DFCS_PUSHED : 0) |
                         (canGoOn ? 0 : DFCS_INACTIVE));
    HGDIOBJ oldFont = SelectObject(hdc_, calendar_.TitleFont() ? calendar_.TitleFont() : calendar_.Font());
    SetTextColor(hdc_, calendar_.Color(MCSC_TITLETEXT));
    SYSTEMTIME shown = MonthCalendar::DateOf(calendar_.ShownFirstDay());
    Text(Formatted(shown, u"MMMM"), layout_.TitleMonth(), DT_LEFT);
    Text(Formatted(shown, u"yyyy"), layout_.TitleYear(), DT_LEFT);
    SelectObject(hdc_, oldFont);
}

void MonthCalPainter::PaintDayNames()
{
    // The day initials and the separator line use the title background colour, not the text
    // colour.
    SetTextColor(hdc_, calendar_.Color(MCSC_TITLEBK));
    for (int column = 0; column < MonthCalLayout::kColumns; ++column) {
        int weekday = (calendar_.FirstColumnWeekday() + column) % 7;
        Text(DayName(weekday, true).substr(0, 1), layout_.DayName(column), DT_CENTER);
    }
    Fill(layout_.Separator(), calendar_.Color(MCSC_TITLEBK));
}

void MonthCalPainter::PaintDays()
{
    LONGLONG first = calendar_.GridFirstDay();
    for (int index = 0; index < MonthCalLayout::kCells; ++index)
        PaintDay(index, first + index);
}

// Days outside the month shown or outside the range are grey; the selected day is marked
// only in its own month.
void MonthCalPainter::PaintDay(int index, LONGLONG day)
{
    RECT cell = layout_.Cell(index);
    // A selected day that appears grey in a neighbouring month's rows is not highlighted.
    bool inMonth = day >= calendar_.ShownFirstDay() && day <= calendar_.ShownLastDay();
    bool selected = inMonth && day == calendar_.SelectedDay();
    if (selected) {
        RECT mark = cell;
        InflateRect(&mark, -1, -1);
        // The highlight is inset one pixel, so adjacent cells keep a visible gap.
        Fill(mark, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc_, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        bool plain = inMonth && calendar_.InRange(day);
        SetTextColor(hdc_, calendar_.Color(plain ? MCSC_TEXT : MCSC_TRAILINGTEXT));
    }
    // A cell before day 0 gets only its colour set. No number or ring is drawn in it.
    if (day < 0)
        return;
    Text(Formatted(MonthCalendar::DateOf(day), u"d"), cell, DT_CENTER);
    // The ring follows today even into the grey rows of the month before or after.
    if (day == calendar_.TodayDay() && !(calendar_.Style() & MCS_NOTODAYCIRCLE))
        Circle(cell);
}

void MonthCalPainter::PaintTodayLine()
{
    RECT line = layout_.TodayLine();
    if (IsRectEmpty(&line))
        return;
    if (layout_.TodayMarkWidth()) {
        // The ring sits inside the mark width, 3 pixels short of it on the right, and the text
        // then starts after the full mark width.
        RECT mark{line.left + 1, line.top + 2, line.left + layout_.TodayMarkWidth() - 3, line.bottom - 2};
        Circle(mark);
        line.left += layout_.TodayMarkWidth();
    }
    HGDIOBJ oldFont = SelectObject(hdc_, calendar_.TitleFont() ? calendar_.TitleFont() : calendar_.Font());
    SetTextColor(hdc_, calendar_.Color(MCSC_TEXT));
    // When the line is narrower than TodayWidth, the date is cut with an ellipsis.
    Text(layout_.TodayText(), line, DT_LEFT | DT_END_ELLIPSIS);
    SelectObject(hdc_, oldFont);
}

void MonthCalPainter::Text(const std::u16string& text, RECT rect, UINT format)
{
    DrawTextW(hdc_, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void MonthCalPainter::Circle(const RECT& rect)
{
    // A new pen is made for each ring and deleted only after it is deselected. The null brush
    // leaves the inside unfilled, so the day number stays visible.
    HPEN pen = CreatePen(PS_SOLID, 1, kTodayMark);
    HGDIOBJ oldPen = SelectObject(hdc_, pen);
    HGDIOBJ oldBrush = SelectObject(hdc_, GetStockObject(NULL_BRUSH));
    Ellipse(hdc_, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(hdc_, oldBrush);
    SelectObject(hdc_, oldPen);
    DeleteObject(pen);
}

void MonthCalPainter::Fill(const RECT& rect, COLORREF color)
{
    // Each fill creates and deletes its own brush.
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc_, &rect, brush);
    DeleteObject(brush);
}

}  // namespace platform
