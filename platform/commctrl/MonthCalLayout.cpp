/*
 * Builds the geometry of one calendar each time it is constructed: Measure turns the calendar's
 * cached metrics, style and today's date into part sizes and the smallest size, then Place lays
 * the parts out in the given client rectangle. The painter draws into these rectangles and HitTest
 * maps a point back to an MCHT code by testing them in a fixed order. The object keeps a reference
 * to the calendar, so it must not outlive it; MonthCal.cpp builds a fresh one for every paint, hit
 * test, mouse move and size query.
 */
#include "commctrl/MonthCalLayout.h"

#include "user/TextMeasure.h"
#include "core/Locale.h"
#include "user/User.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kMargin = 3;
constexpr int kButtonInset = 2;
constexpr int kButtonGap = 4;
constexpr int kNamesGap = 2;
constexpr int kSeparatorGap = 2;
constexpr int kTodayGap = 2;
constexpr int kTodayMarkWidth = 18;

// Returns an empty string when formatting fails, so the today line then reads only "Today: ".
std::u16string ShortDate(const SYSTEMTIME& date)
{
    WCHAR text[64];
    if (!GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, 64))
        return {};
    return text;
}

}  // namespace

// Measure must come first, because Place reads minimum_, titleHeight_ and todayHeight_.
MonthCalLayout::MonthCalLayout(const MonthCalendar& calendar, const RECT& client) : calendar_(calendar)
{
    Measure(calendar);
    Place(client);
}

// The width fits the longest title ("September 9999") between its buttons, the seven
// columns and the today line.
void MonthCalLayout::Measure(const MonthCalendar& calendar)
{
    DWORD style = calendar.Style();
    const MonthCalMetrics& metrics = calendar.Metrics();
    cellWidth_ = metrics.cellWidth;
    rowHeight_ = metrics.rowHeight;
    namesHeight_ = metrics.namesHeight;
    titleHeight_ = metrics.titleHeight;
    spaceWidth_ = metrics.spaceWidth;
    // ShownMonth runs from 1 to 12, so (month + 11) % 12 gives the array index: January 1 becomes
    // 0 and December 12 becomes 11.
    monthTextWidth_ = metrics.monthWidths[static_cast<size_t>((calendar.ShownMonth() + 11) % 12)];
    yearTextWidth_ = metrics.yearWidth;
    // The arrow buttons are square, titleHeight_ minus an inset on each side: a title 18 high
    // gives 14-pixel buttons.
    int button = titleHeight_ - 2 * kButtonInset;
    int titleWidth = metrics.widestMonth + spaceWidth_ + yearTextWidth_ + 2 * (kButtonInset + button + kButtonGap);

    if (!(style & MCS_NOTODAY)) {
        todayText_ = u"Today: " + ShortDate(calendar.Today());
        todayMark_ = (style & MCS_NOTODAYCIRCLE) ? 0 : kTodayMarkWidth;
        TextMeasure bold(calendar.TitleFont() ? calendar.TitleFont() : calendar.Font());
        // The mark width, the bold text and 2 pixels of slack; MCM_GETMAXTODAYWIDTH returns this
        // value.
        todayWidth_ = todayMark_ + bold.Width(todayText_) + 2;
        todayHeight_ = metrics.boldHeight + 6;
    }
    // For example, a cellWidth of 24 gives 7 × 24 = 168; if that is the widest part, the width is
    // 168 + 6 = 174.
    int width = std::max({kColumns * cellWidth_, titleWidth, todayWidth_}) + 2 * kMargin;
    // Stacked top to bottom: the title, a gap, the names, a 1-pixel separator, a gap, six rows,
    // the optional today line with its gap, and a bottom margin.
    int height = titleHeight_ + kNamesGap + namesHeight_ + 1 + kSeparatorGap + kRows * rowHeight_ +
                 (todayHeight_ ? kTodayGap + todayHeight_ : 0) + kMargin;
    minimum_ = SIZE{width, height};
}

// The title bar spans the control; the month keeps its smallest size, centred.
void MonthCalLayout::Place(const RECT& client)
{
    // The title bar is at least minimum_.cx wide, even when the client is narrower.
    int width = std::max<int>(client.right - client.left, minimum_.cx);
    // This centres the month. A client 300 wide with a minimum of 174 gives left 63. A narrower
    // client gives 0, and the month is cut off on the right.
    int left = std::max<int>(0, (client.right - client.left - minimum_.cx) / 2);
    title_ = RECT{0, 0, width, titleHeight_};
    int button = titleHeight_ - 2 * kButtonInset;
    previous_ = RECT{kButtonInset, kButtonInset, kButtonInset + button, kButtonInset + button};
    next_ = RECT{width - kButtonInset - button, kButtonInset, width - kButtonInset, kButtonInset + button};
    // The month and year text is centred across the whole title width, not across the month below
    // it.
    int textLeft = (width - (monthTextWidth_ + spaceWidth_ + yearTextWidth_)) / 2;
    titleMonth_ = RECT{textLeft, kButtonInset, textLeft + monthTextWidth_, titleHeight_ - kButtonInset};
    int yearLeft = titleMonth_.right + spaceWidth_;
    titleYear_ = RECT{yearLeft, kButtonInset, yearLeft + yearTextWidth_, titleHeight_ - kButtonInset};

    // The month area ends at minimum_.cy, not at the client's bottom. Below it, only the
    // background colour shows.
    month_ = RECT{left, titleHeight_, left + minimum_.cx, minimum_.cy};
    grid_.x = left + (minimum_.cx - kColumns * cellWidth_) / 2;
    int namesTop = titleHeight_ + kNamesGap;
    separator_ = RECT{grid_.x, namesTop + namesHeight_, grid_.x + kColumns * cellWidth_, namesTop + namesHeight_ + 1};
    grid_.y = separator_.bottom + kSeparatorGap;
    if (todayHeight_) {
        int top = grid_.y + kRows * rowHeight_ + kTodayGap;
        today_ = RECT{grid_.x, top, month_.right - kMargin, top + todayHeight_};
    }
}

RECT MonthCalLayout::DayName(int column) const
{
    int left = grid_.x + column * cellWidth_;
    return RECT{left, separator_.top - namesHeight_, left + cellWidth_, separator_.top};
}

RECT MonthCalLayout::Cell(int index) const
{
    int left = grid_.x + (index % kColumns) * cellWidth_;
    int top = grid_.y + (index / kColumns) * rowHeight_;
    return RECT{left, top, left + cellWidth_, top + rowHeight_};
}

// The order decides overlaps. The buttons win over the month and year text, and the title
// background catches the rest of the bar. The today link is tested only after the grid.
UINT MonthCalLayout::HitTest(POINT point, LONGLONG* value) const
{
    if (PtInRect(&previous_, point))
        return MCHT_TITLEBTNPREV;
    if (PtInRect(&next_, point))
        return MCHT_TITLEBTNNEXT;
    if (PtInRect(&titleMonth_, point))
        return MCHT_TITLEMONTH;
    if (PtInRect(&titleYear_, point))
        return MCHT_TITLEYEAR;
    if (PtInRect(&title_, point))
        return MCHT_TITLEBK;
    for (int column = 0; column < kColumns; ++column) {
        RECT name = DayName(column);
        if (PtInRect(&name, point)) {
            *value = (calendar_.FirstColumnWeekday() + column) % 7;
            return MCHT_CALENDARDAY;
        }
    }
    RECT grid{grid_.x, grid_.y, grid_.x + kColumns * cellWidth_, grid_.y + kRows * rowHeight_};
    if (PtInRect(&grid, point)) {
        // With rowHeight 16 and cellWidth 24, an offset of (50, 35) falls in row 2, column 2:
        // index 2 × 7 + 2 = 16.
        int index = (point.y - grid_.y) / rowHeight_ * kColumns + (point.x - grid_.x) / cellWidth_;
        LONGLONG day = calendar_.GridFirstDay() + index;
        *value = day;
        // *value is set for grey days too. It can be below zero for a grid that starts before day
        // 0, and MCM_HITTEST then leaves st untouched.
        if (day < calendar_.ShownFirstDay())
            return MCHT_CALENDARDATEPREV;
        if (day > calendar_.ShownLastDay())
            return MCHT_CALENDARDATENEXT;
        return MCHT_CALENDARDATE;
    }
    if (PtInRect(&today_, point))
        return MCHT_TODAYLINK;
    // Points between the grid and the today line, or in the margins of the month, land here.
    if (PtInRect(&month_, point))
        return MCHT_CALENDARBK;
    return MCHT_NOWHERE;
}

}  // namespace platform
