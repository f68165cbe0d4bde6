// The state of one month calendar: the selected day, today, the month shown, the range of
// days that may be picked, colours and font; and the changes a user makes, which notify
// the parent.
#pragma once

#include "commctrl/MonthCal.h"
#include "commctrl/MonthCalMetrics.h"
#include "user/ControlState.h"

#include <array>
#include <optional>

namespace platform {

class MonthCalendar : public ControlGuard {
public:
    explicit MonthCalendar(HWND hwnd);
    ~MonthCalendar();
    MonthCalendar(const MonthCalendar&) = delete;
    MonthCalendar& operator=(const MonthCalendar&) = delete;

    // Days are counted from 1601-01-01 (day 0); the calendar shows 1601 to 9999.
    static bool IsShownDate(const SYSTEMTIME& date);
    static LONGLONG DayOf(const SYSTEMTIME& date);
    static SYSTEMTIME DateOf(LONGLONG day);
    // A part's colour (MCSC_*) before MCM_SETCOLOR changes it; CLR_INVALID for no part.
    static COLORREF DefaultColor(int part);

    HWND Window() const { return hwnd_; }
    DWORD Style() const;

    // MCM_SETCURSEL: false for an invalid date or one outside the range; no notification.
    bool SetSelection(const SYSTEMTIME& date);
    LONGLONG SelectedDay() const { return selected_; }
    // The selected day with the time of day it was set with.
    SYSTEMTIME Selection() const;

    // MCM_SETTODAY (null: today follows the device clock again).
    bool SetToday(const SYSTEMTIME* date);
    LONGLONG TodayDay() const;
    SYSTEMTIME Today() const { return DateOf(TodayDay()); }

    // The month shown; Scroll moves it by months within the range (false when it cannot).
    int ShownYear() const { return shownYear_; }
    int ShownMonth() const { return shownMonth_; }
    LONGLONG ShownFirstDay() const;
    LONGLONG ShownLastDay() const;
    void ShowMonthOf(LONGLONG day);
    bool Scroll(int months);
    // The first day in the grid of six weeks (it may lie in the month before).
    LONGLONG GridFirstDay() const;

    // MCM_SETRANGE and MCM_GETRANGE. Days outside the range are grey and cannot be picked.
    bool SetRange(DWORD which, const SYSTEMTIME* limits);
    DWORD GetRange(SYSTEMTIME* limits) const;
    bool InRange(LONGLONG day) const;
    LONGLONG ClampToRange(LONGLONG day) const;

    // MCM_SETCOLOR and MCM_GETCOLOR: CLR_INVALID for an unknown part.
    COLORREF SetColor(int part, COLORREF color);
    COLORREF Color(int part) const;

    // MCM_SETFIRSTDAYOFWEEK: 0 Monday .. 6 Sunday, -1 the locale's; returns the old day in
    // the low word and whether it differed from the locale's in the high word.
    LRESULT SetFirstDayOfWeek(int day);
    LRESULT FirstDayOfWeekResult() const;
    // The first column's day of the week, 0 (Sunday)..6.
    int FirstColumnWeekday() const;

    int MonthDelta() const { return monthDelta_; }
    int SetMonthDelta(int delta);

    HFONT Font() const { return font_; }
    HFONT TitleFont() const { return titleFont_; }
    void SetFont(HFONT font);
    // The sizes measured of the fonts, kept until the font changes.
    const MonthCalMetrics& Metrics() const;

    // The user moves the selection to a day: the month shown follows, and MCN_SELCHANGE
    // goes to the parent when the day changed. A day outside the range is refused. Each
    // returns false when the window went away during the notification.
    bool UserSelect(LONGLONG day);
    // The user picks the selected day: MCN_SELECT.
    bool UserPick();

    // What the stylus pressed, for the pressed look of the title buttons and for drags.
    enum class Press { None, PreviousMonth, NextMonth, Day };
    Press press = Press::None;
    bool ownsCapture = false;

private:
    bool Notify(UINT code);
    void Invalidate();

    HWND hwnd_;
    LONGLONG selected_;
    WORD hour_ = 0, minute_ = 0, second_ = 0, milliseconds_ = 0;
    bool todayFixed_ = false;
    LONGLONG today_ = 0;
    int shownYear_ = 0;
    int shownMonth_ = 0;
    DWORD rangeFlags_ = 0;
    LONGLONG minDay_ = 0;
    LONGLONG maxDay_ = 0;
    std::array<COLORREF, 6> colors_;
    int firstDay_ = -1;
    int monthDelta_ = 1;
    HFONT font_;
    HFONT titleFont_;
    mutable std::optional<MonthCalMetrics> metrics_;
};

}  // namespace platform
