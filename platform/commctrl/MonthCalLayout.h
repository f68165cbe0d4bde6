// Where the parts of a month calendar lie: the title bar with its two arrow buttons, the
// day names, the six weeks of days and the today line, measured with the calendar's font.
#pragma once

#include "commctrl/MonthCalendar.h"

#include <string>

namespace platform {

class MonthCalLayout {
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 6;
    static constexpr int kCells = kColumns * kRows;

    MonthCalLayout(const MonthCalendar& calendar, const RECT& client);

    // The smallest size that shows one month whole (MCM_GETMINREQRECT).
    SIZE Minimum() const { return minimum_; }

    const RECT& Title() const { return title_; }
    const RECT& PreviousButton() const { return previous_; }
    const RECT& NextButton() const { return next_; }
    const RECT& TitleMonth() const { return titleMonth_; }
    const RECT& TitleYear() const { return titleYear_; }
    // The month's area below the title, in the month background colour.
    const RECT& Month() const { return month_; }
    RECT DayName(int column) const;
    // The line under the day names.
    const RECT& Separator() const { return separator_; }
    // Cell 0 is the grid's first day (MonthCalendar::GridFirstDay), row by row.
    RECT Cell(int index) const;
    // Empty with MCS_NOTODAY.
    const RECT& TodayLine() const { return today_; }
    const std::u16string& TodayText() const { return todayText_; }
    int TodayMarkWidth() const { return todayMark_; }
    // The width the today line needs (MCM_GETMAXTODAYWIDTH); 0 with MCS_NOTODAY.
    int TodayWidth() const { return todayWidth_; }

    // An MCHT_* code for the point; for a day (MCHT_CALENDARDATE...) its day number, for
    // a day name (MCHT_CALENDARDAY) the day of the week (0 Sunday) goes into *value.
    UINT HitTest(POINT point, LONGLONG* value) const;

private:
    void Measure(const MonthCalendar& calendar);
    void Place(const RECT& client);

    const MonthCalendar& calendar_;
    // Measured.
    int cellWidth_ = 0;
    int rowHeight_ = 0;
    int titleHeight_ = 0;
    int namesHeight_ = 0;
    int todayHeight_ = 0;
    int monthTextWidth_ = 0;
    int yearTextWidth_ = 0;
    int spaceWidth_ = 0;
    int todayMark_ = 0;
    int todayWidth_ = 0;
    std::u16string todayText_;
    SIZE minimum_{};
    // Placed.
    RECT title_{};
    RECT previous_{};
    RECT next_{};
    RECT titleMonth_{};
    RECT titleYear_{};
    RECT month_{};
    RECT separator_{};
    RECT today_{};
    POINT grid_{};
};

}  // namespace platform
