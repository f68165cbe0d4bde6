// The month calendar control ("SysMonthCal32"): messages, styles, notifications and the
// structures they carry.
#pragma once

#include "commctrl/Notify.h"
#include "core/DateTime.h"

// The class name RegisterMonthCalClass registers the window procedure under.
#define MONTHCAL_CLASSW u"SysMonthCal32"

// Styles.
constexpr DWORD MCS_DAYSTATE = 0x0001;
// With this style, MCM_GETCURSEL and MCM_SETCURSEL return FALSE and do nothing.
constexpr DWORD MCS_MULTISELECT = 0x0002;
constexpr DWORD MCS_WEEKNUMBERS = 0x0004;
// The layout gives no room to the today mark, and the painter draws no ring around today's cell.
constexpr DWORD MCS_NOTODAYCIRCLE = 0x0008;
// The layout leaves the today text, width and height empty. There is then no today line, and
// MCM_GETMAXTODAYWIDTH returns 0.
constexpr DWORD MCS_NOTODAY = 0x0010;

// Messages.
constexpr UINT MCM_FIRST = 0x1000;
// The window procedure sends every message from MCM_FIRST through MCM_GETMAXTODAYWIDTH to the
// calendar's handler. Any message its switch lacks, such as MCM_GETMAXSELCOUNT, returns 0.
constexpr UINT MCM_GETCURSEL = MCM_FIRST + 1;
constexpr UINT MCM_SETCURSEL = MCM_FIRST + 2;
constexpr UINT MCM_GETMAXSELCOUNT = MCM_FIRST + 3;
constexpr UINT MCM_SETMAXSELCOUNT = MCM_FIRST + 4;
constexpr UINT MCM_GETSELRANGE = MCM_FIRST + 5;
constexpr UINT MCM_SETSELRANGE = MCM_FIRST + 6;
constexpr UINT MCM_GETMONTHRANGE = MCM_FIRST + 7;
constexpr UINT MCM_SETDAYSTATE = MCM_FIRST + 8;
constexpr UINT MCM_GETMINREQRECT = MCM_FIRST + 9;
constexpr UINT MCM_SETCOLOR = MCM_FIRST + 10;
constexpr UINT MCM_GETCOLOR = MCM_FIRST + 11;
constexpr UINT MCM_SETTODAY = MCM_FIRST + 12;
constexpr UINT MCM_GETTODAY = MCM_FIRST + 13;
constexpr UINT MCM_HITTEST = MCM_FIRST + 14;
constexpr UINT MCM_SETFIRSTDAYOFWEEK = MCM_FIRST + 15;
constexpr UINT MCM_GETFIRSTDAYOFWEEK = MCM_FIRST + 16;
constexpr UINT MCM_GETRANGE = MCM_FIRST + 17;
constexpr UINT MCM_SETRANGE = MCM_FIRST + 18;
constexpr UINT MCM_GETMONTHDELTA = MCM_FIRST + 19;
constexpr UINT MCM_SETMONTHDELTA = MCM_FIRST + 20;
// This must stay the highest MCM_ value, because it closes the range that the window procedure
// tests.
constexpr UINT MCM_GETMAXTODAYWIDTH = MCM_FIRST + 21;

// MCM_SETCOLOR and MCM_GETCOLOR parts.
constexpr int MCSC_BACKGROUND = 0;
constexpr int MCSC_TEXT = 1;
constexpr int MCSC_TITLEBK = 2;
constexpr int MCSC_TITLETEXT = 3;
constexpr int MCSC_MONTHBK = 4;
constexpr int MCSC_TRAILINGTEXT = 5;

// MCM_GETMONTHRANGE kinds.
constexpr WPARAM GMR_VISIBLE = 0;
// With this kind, MCM_GETMONTHRANGE covers all 42 grid days and returns 1 to 3: one more for each
// neighbouring month the grid touches.
constexpr WPARAM GMR_DAYSTATE = 1;

// MCM_GETRANGE and MCM_SETRANGE (and the date-time picker's range messages): which limits.
constexpr DWORD GDTR_MIN = 0x0001;
constexpr DWORD GDTR_MAX = 0x0002;

// MCM_HITTEST results.
constexpr UINT MCHT_NOWHERE = 0x00000000;
constexpr UINT MCHT_TITLE = 0x00010000;
constexpr UINT MCHT_CALENDAR = 0x00020000;
constexpr UINT MCHT_TODAYLINK = 0x00030000;
constexpr UINT MCHT_NEXT = 0x01000000;
constexpr UINT MCHT_PREV = 0x02000000;
constexpr UINT MCHT_TITLEBK = MCHT_TITLE;
constexpr UINT MCHT_TITLEMONTH = MCHT_TITLE | 0x0001;
constexpr UINT MCHT_TITLEYEAR = MCHT_TITLE | 0x0002;
constexpr UINT MCHT_TITLEBTNNEXT = MCHT_TITLE | MCHT_NEXT | 0x0003;
constexpr UINT MCHT_TITLEBTNPREV = MCHT_TITLE | MCHT_PREV | 0x0003;
constexpr UINT MCHT_CALENDARBK = MCHT_CALENDAR;
// The calendar tests hits with (hit & MCHT_CALENDARDATE) == MCHT_CALENDARDATE, so grey days
// carrying MCHT_PREV or MCHT_NEXT match too.
constexpr UINT MCHT_CALENDARDATE = MCHT_CALENDAR | 0x0001;
constexpr UINT MCHT_CALENDARDATENEXT = MCHT_CALENDARDATE | MCHT_NEXT;
constexpr UINT MCHT_CALENDARDATEPREV = MCHT_CALENDARDATE | MCHT_PREV;
constexpr UINT MCHT_CALENDARDAY = MCHT_CALENDAR | 0x0002;
constexpr UINT MCHT_CALENDARWEEKNUM = MCHT_CALENDAR | 0x0003;

// MCM_HITTEST returns -1 when cbSize is below sizeof(MCHITTESTINFO). For a day name, it fills only
// st.wDayOfWeek.
struct MCHITTESTINFO {
    UINT cbSize;
    POINT pt;
    UINT uHit;
    SYSTEMTIME st;
};
using PMCHITTESTINFO = MCHITTESTINFO*;

// Notifications.
constexpr UINT MCN_FIRST = 0u - 750u;
constexpr UINT MCN_SELCHANGE = MCN_FIRST + 1;
constexpr UINT MCN_GETDAYSTATE = MCN_FIRST + 3;
constexpr UINT MCN_SELECT = MCN_FIRST + 4;

// MCN_SELCHANGE and MCN_SELECT: the selected day (start and end are the same day).
struct NMSELCHANGE {
    NMHDR nmhdr;
    SYSTEMTIME stSelStart;
    SYSTEMTIME stSelEnd;
};
using LPNMSELCHANGE = NMSELCHANGE*;
using NMSELECT = NMSELCHANGE;
using LPNMSELECT = NMSELCHANGE*;

namespace platform {

// Registers "SysMonthCal32" (done by InitCommonControlsEx with ICC_DATE_CLASSES).
bool RegisterMonthCalClass();

}  // namespace platform
