// Paints a month calendar: the navy title bar with the month, the year and two arrow
// buttons, the day names, the days (those of the months before and after in grey), the
// selected day in selection colours, today circled, and the today line.
#pragma once

#include "commctrl/MonthCalLayout.h"

namespace platform {

class MonthCalPainter {
public:
    MonthCalPainter(HDC hdc, const MonthCalendar& calendar, const MonthCalLayout& layout);

    void Paint(const RECT& client);

private:
    void PaintTitle();
    void PaintDayNames();
    void PaintDays();
    void PaintDay(int index, LONGLONG day);
    void PaintTodayLine();
    void Text(const std::u16string& text, RECT rect, UINT format);
    void Circle(const RECT& rect);
    void Fill(const RECT& rect, COLORREF color);

    HDC hdc_;
    const MonthCalendar& calendar_;
    const MonthCalLayout& layout_;
};

}  // namespace platform
