/*
 * Keeps a month calendar's state as day numbers and converts to dates only at the edges.
 * SetSelection, SetToday and SetRange check SYSTEMTIMEs and convert them with DayOf, and
 * Selection, GetRange and Today convert back with DateOf. A change to the selection, the shown
 * month, the range, a colour or the first weekday invalidates the whole window, so the next paint
 * shows it. User changes go through UserSelect and UserPick, which notify the parent and report
 * whether the window survived.
 */
#include "commctrl/MonthCalendar.h"

#include "core/Locale.h"
#include "user/User.h"

#include <algorithm>

namespace platform {

namespace {

// The calendar's span: Scroll, InRange and ClampToRange keep the shown month and every picked day
// inside it.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 9999;

// Indexed by colour part; each entry is a system colour index, so DefaultColor follows the current
// system colours.
constexpr std::array<int, 6> kDefaultColors = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_ACTIVECAPTION,
                                               COLOR_CAPTIONTEXT, COLOR_WINDOW, COLOR_GRAYTEXT};

// Returns a new font that the calendar deletes itself, or a null handle when the given font cannot
// be read.
HFONT BoldFontLike(HFONT font)
{
    LOGFONTW logFont{};
    if (!GetObjectW(font, sizeof logFont, &logFont))
        return HFONT();
    logFont.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&logFont);
}

// Counts months continuously so that adding months carries across years: month 12 of year Y is
// Y*12+11, and one more gives (Y+1)*12, which Scroll decodes as month 1 of Y+1.
LONGLONG MonthIndex(int year, int month)
{
    return static_cast<LONGLONG>(year) * 12 + (month - 1);
}

}  // namespace

bool MonthCalendar::IsShownDate(const SYSTEMTIME& date)
{
    return date.wYear >= kFirstYear && date.wYear <= kLastYear && IsValidDate(date.wYear, date.wMonth, date.wDay);
}

LONGLONG MonthCalendar::DayOf(const SYSTEMTIME& date)
{
    return DayNumber(date.wYear, date.wMonth, date.wDay);
}

SYSTEMTIME MonthCalendar::DateOf(LONGLONG day)
{
    SYSTEMTIME date{};
    DateFromDayNumber(day, &date);
    return date;
}

COLORREF MonthCalendar::DefaultColor(int part)
{
    if (part < 0 || part >= static_cast<int>(kDefaultColors.size()))
        return CLR_INVALID;
    return GetSysColor(kDefaultColors[static_cast<size_t>(part)]);
}

// shownYear_ is still 0 here, so ShowMonthOf always takes today's month; the stock font is never
// deleted by this class.
MonthCalendar::MonthCalendar(HWND hwnd) : hwnd_(hwnd), font_(HFONT(GetStockObject(DEFAULT_GUI_FONT)))
{
    for (size_t part = 0; part < colors_.size(); ++part)
        colors_[part] = DefaultColor(static_cast<int>(part));
    titleFont_ = BoldFontLike(font_);
    selected_ = TodayDay();
    ShowMonthOf(selected_);
}

MonthCalendar::~MonthCalendar()
{
    if (titleFont_)
        DeleteObject(titleFont_);
}

DWORD MonthCalendar::Style() const
{
    return static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE));
}

// The date is checked before DayOf so that DayNumber only sees real dates; the time fields are
// kept as given and come back from Selection.
bool MonthCalendar::SetSelection(const SYSTEMTIME& date)
{
    if (!IsShownDate(date) || !InRange(DayOf(date)))
        return false;
    selected_ = DayOf(date);
    hour_ = date.wHour;
    minute_ = date.wMinute;
    second_ = date.wSecond;
    milliseconds_ = date.wMilliseconds;
    ShowMonthOf(selected_);
    Invalidate();
    return true;
}

SYSTEMTIME MonthCalendar::Selection() const
{
    SYSTEMTIME date = DateOf(selected_);
    date.wHour = hour_;
    date.wMinute = minute_;
    date.wSecond = second_;
    date.wMilliseconds = milliseconds_;
    return date;
}

// With a null date, today_ keeps its old value but is ignored while todayFixed_ is false.
bool MonthCalendar::SetToday(const SYSTEMTIME* date)
{
    if (date && !IsShownDate(*date))
        return false;
    todayFixed_ = date != nullptr;
    if (date)
        today_ = DayOf(*date);
    Invalidate();
    return true;
}

LONGLONG MonthCalendar::TodayDay() const
{
    if (todayFixed_)
        return today_;
    SYSTEMTIME now;
    GetLocalTime(&now);
    return DayOf(now);
}

LONGLONG MonthCalendar::ShownFirstDay() const
{
    return DayNumber(shownYear_, shownMonth_, 1);
}

LONGLONG MonthCalendar::ShownLastDay() const
{
    return DayNumber(shownYear_, shownMonth_, DaysInMonth(shownYear_, shownMonth_));
}

// Does nothing, not even invalidate, when the day lies in the month already shown.
void MonthCalendar::ShowMonthOf(LONGLONG day)
{
    SYSTEMTIME date = DateOf(day);
    if (date.wYear == shownYear_ && date.wMonth == shownMonth_)
        return;
    shownYear_ = date.wYear;
    shownMonth_ = date.wMonth;
    Invalidate();
}

// A month may be shown when some of its days can be picked.
bool MonthCalendar::Scroll(int months)
{
    LONGLONG index = MonthIndex(shownYear_, shownMonth_) + months;
    // Zero months is refused too, so true always means the shown month moved.
    if (months == 0 || index < MonthIndex(kFirstYear, 1) || index > MonthIndex(kLastYear, 12))
        return false;
    int year = static_cast<int>(index / 12);
    int month = static_cast<int>(index % 12) + 1;
    // A month is refused only when it lies wholly before minDay_ or wholly after maxDay_, so a
    // month partly in range can still be shown.
    if (((rangeFlags_ & GDTR_MIN) && DayNumber(year, month, DaysInMonth(year, month)) < minDay_) ||
        ((rangeFlags_ & GDTR_MAX) && DayNumber(year, month, 1) > maxDay_))
        return false;
    shownYear_ = year;
    shownMonth_ = month;
    Invalidate();
    return true;
}

LONGLONG MonthCalendar::GridFirstDay() const
{
    LONGLONG first = ShownFirstDay();
    int weekday = DateOf(first).wDayOfWeek;
    // Steps back to the first column's weekday: a month starting on weekday 3 with the first
    // column on weekday 1 starts the grid (3-1+7)%7 = 2 days earlier; starting on weekday 0 it is
    // 6 days earlier.
    return first - (weekday - FirstColumnWeekday() + 7) % 7;
}

// Null limits are accepted only when which sets neither limit; limits[0] is the minimum and
// limits[1] the maximum. The selection and the shown month are then clamped into the new range
// without notifying the parent.
bool MonthCalendar::SetRange(DWORD which, const SYSTEMTIME* limits)
{
    if (!limits && (which & (GDTR_MIN | GDTR_MAX)))
        return false;
    if (((which & GDTR_MIN) && !IsShownDate(limits[0])) || ((which & GDTR_MAX) && !IsShownDate(limits[1])))
        return false;
    if ((which & GDTR_MIN) && (which & GDTR_MAX) && DayOf(limits[0]) > DayOf(limits[1]))
        return false;
    rangeFlags_ = which & (GDTR_MIN | GDTR_MAX);
    minDay_ = (which & GDTR_MIN) ? DayOf(limits[0]) : 0;
    maxDay_ = (which & GDTR_MAX) ? DayOf(limits[1]) : 0;
    selected_ = ClampToRange(selected_);
    LONGLONG shown = ClampToRange(ShownFirstDay());
    ShowMonthOf(shown);
    Invalidate();
    return true;
}

DWORD MonthCalendar::GetRange(SYSTEMTIME* limits) const
{
    if (limits) {
        limits[0] = (rangeFlags_ & GDTR_MIN) ? DateOf(minDay_) : SYSTEMTIME{};
        limits[1] = (rangeFlags_ & GDTR_MAX) ? DateOf(maxDay_) : SYSTEMTIME{};
    }
    return rangeFlags_;
}

bool MonthCalendar::InRange(LONGLONG day) const
{
    return !((rangeFlags_ & GDTR_MIN) && day < minDay_) && !((rangeFlags_ & GDTR_MAX) && day > maxDay_) &&
           day >= DayNumber(kFirstYear, 1, 1) && day <= DayNumber(kLastYear, 12, 31);
}

// The calendar span is applied before the limits; SetRange keeps minDay_ <= maxDay_ when both are
// set, so the result passes InRange.
LONGLONG MonthCalendar::ClampToRange(LONGLONG day) const
{
    day = std::clamp(day, DayNumber(kFirstYear, 1, 1), DayNumber(kLastYear, 12, 31));
    if ((rangeFlags_ & GDTR_MIN) && day < minDay_)
        day = minDay_;
    if ((rangeFlags_ & GDTR_MAX) && day > maxDay_)
        day = maxDay_;
    return day;
}

COLORREF MonthCalendar::SetColor(int part, COLORREF color)
{
    if (part < 0 || part >= static_cast<int>(colors_.size()))
        return CLR_INVALID;
    COLORREF old = colors_[static_cast<size_t>(part)];
    colors_[static_cast<size_t>(part)] = color;
    Invalidate();
    return old;
}

COLORREF MonthCalendar::Color(int part) const
{
    if (part < 0 || part >= static_cast<int>(colors_.size()))
        return CLR_INVALID;
    return colors_[static_cast<size_t>(part)];
}

LRESULT MonthCalendar::SetFirstDayOfWeek(int day)
{
    LRESULT old = FirstDayOfWeekResult();
    // Values outside 0..6 go back to following the locale.
    firstDay_ = day >= 0 && day <= 6 ? day : -1;
    Invalidate();
    return old;
}

// The locale numbers its first day of the week from Monday (0), as this message does.
LRESULT MonthCalendar::FirstDayOfWeekResult() const
{
    int locale = (platform::FirstDayOfWeek() + 6) % 7;
    int day = firstDay_ >= 0 ? firstDay_ : locale;
    // The high word is 1 only when the day in effect differs from the locale's, so a day set equal
    // to the locale's reports 0.
    return MAKELONG(day, day != locale ? 1 : 0);
}

int MonthCalendar::FirstColumnWeekday() const
{
    // Turns the message's Monday-based day into a Sunday-based one: 0 (Monday) becomes 1 and 6
    // (Sunday) becomes 0.
    return (LOWORD(FirstDayOfWeekResult()) + 1) % 7;
}

int MonthCalendar::SetMonthDelta(int delta)
{
    int old = monthDelta_;
    // Zero and negative deltas become 1.
    monthDelta_ = delta > 0 ? delta : 1;
    return old;
}

void MonthCalendar::SetFont(HFONT font)
{
    // Only titleFont_ is created and deleted here, never the caller's font; clearing metrics_
    // makes the next Metrics call measure the new fonts.
    font_ = font ? font : HFONT(GetStockObject(DEFAULT_GUI_FONT));
    if (titleFont_)
        DeleteObject(titleFont_);
    titleFont_ = BoldFontLike(font_);
    metrics_.reset();
}

const MonthCalMetrics& MonthCalendar::Metrics() const
{
    // Measured on first use and cached in the mutable member, so a const calendar can still fill
    // it.
    if (!metrics_)
        metrics_ = MonthCalMetrics::Measure(font_, titleFont_);
    return *metrics_;
}

bool MonthCalendar::UserSelect(LONGLONG day)
{
    // A refused day returns true because nothing was sent and the window still exists.
    if (!InRange(day))
        return true;
    ShowMonthOf(day);
    // Selecting the same day again still brings its month into view but sends no MCN_SELCHANGE.
    if (day == selected_)
        return true;
    selected_ = day;
    Invalidate();
    return Notify(MCN_SELCHANGE);
}

bool MonthCalendar::UserPick()
{
    return Notify(MCN_SELECT);
}

bool MonthCalendar::Notify(UINT code)
{
    // hwnd_ is copied first because the parent may destroy the window, and this object with it,
    // while handling the notification; IsWindow then tells whether it survived.
    HWND self = hwnd_;
    NMSELCHANGE change{};
    // Only one day is selected, so start and end are the same.
    change.stSelStart = Selection();
    change.stSelEnd = change.stSelStart;
    SendNotify(self, code, &change.nmhdr);
    return IsWindow(self) != FALSE;
}

void MonthCalendar::Invalidate()
{
    // Repaints the whole client area without erasing the background first.
    InvalidateRect(hwnd_, nullptr, FALSE);
}

}  // namespace platform
