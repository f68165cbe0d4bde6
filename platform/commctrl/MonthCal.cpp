// The month calendar: one month at a time under a title bar with two arrow buttons.
// A tap on a day selects it (MCN_SELCHANGE) and the release picks it (MCN_SELECT); a drag
// moves the selection over the month's days; a tap on a grey day of the month before or
// after shows that month and selects the day; a tap on the today line selects and picks
// today. The arrow buttons show the month before or after without changing the selection.
// Keys: Left and Right move the selection by a day, Up and Down by a week, Page Up and Page
// Down by a month, Home and End to the month's first and last day (MCN_SELCHANGE); Enter
// picks the selected day (MCN_SELECT). MCM_SETCURSEL and the other messages never notify.
// A press that arrives while another window holds the capture was passed on by that window
// (the date-time picker's drop-down): the calendar then takes neither focus nor capture.
//
// Not supported: MCS_MULTISELECT with MCM_SETMAXSELCOUNT, MCM_GETSELRANGE and
// MCM_SETSELRANGE; MCS_DAYSTATE with MCM_SETDAYSTATE and MCN_GETDAYSTATE; MCS_WEEKNUMBERS;
// more than one month in a large control (the month is centred); the month menu and year
// spinner of the title; auto-repeat of a held arrow button.
#include "commctrl/MonthCal.h"

#include "commctrl/ControlProc.h"
#include "commctrl/MonthCalLayout.h"
#include "commctrl/MonthCalPainter.h"
#include "user/ControlDescription.h"
#include "user/PaintWith.h"
#include "user/User.h"
#include "user/controls/ControlSupport.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

MonthCalLayout LayoutOf(const MonthCalendar& calendar)
{
    RECT client{};
    GetClientRect(calendar.Window(), &client);
    return MonthCalLayout(calendar, client);
}

LRESULT OnPaint(MonthCalendar& calendar)
{
    return PaintWith(calendar.Window(), [&](HDC hdc, const PaintArea& area) {
        RECT client = area.client;
        MonthCalLayout layout(calendar, client);
        MonthCalPainter(hdc, calendar, layout).Paint(client);
    });
}

// The same day of another month, or the month's last day when it is shorter.
LONGLONG SameDayMonthsAway(LONGLONG day, int months)
{
    SYSTEMTIME date = MonthCalendar::DateOf(day);
    int index = date.wYear * 12 + (date.wMonth - 1) + months;
    int year = index / 12;
    int month = index % 12 + 1;
    return DayNumber(year, month, std::min<int>(date.wDay, DaysInMonth(year, month)));
}

LRESULT OnKeyDown(MonthCalendar& calendar, WPARAM key)
{
    LONGLONG day = calendar.SelectedDay();
    SYSTEMTIME date = MonthCalendar::DateOf(day);
    switch (key) {
    case VK_LEFT:
        calendar.UserSelect(day - 1);
        break;
    case VK_RIGHT:
        calendar.UserSelect(day + 1);
        break;
    case VK_UP:
        calendar.UserSelect(day - 7);
        break;
    case VK_DOWN:
        calendar.UserSelect(day + 7);
        break;
    case VK_PRIOR:
        calendar.UserSelect(calendar.ClampToRange(SameDayMonthsAway(day, -1)));
        break;
    case VK_NEXT:
        calendar.UserSelect(calendar.ClampToRange(SameDayMonthsAway(day, 1)));
        break;
    case VK_HOME:
        calendar.UserSelect(calendar.ClampToRange(day - (date.wDay - 1)));
        break;
    case VK_END:
        calendar.UserSelect(calendar.ClampToRange(day + DaysInMonth(date.wYear, date.wMonth) - date.wDay));
        break;
    case VK_RETURN:
        calendar.UserPick();
        break;
    default:
        break;
    }
    return 0;
}

// Arrows and Enter belong to the calendar, also inside a dialog.
LRESULT OnGetDlgCode(const MSG* msg)
{
    LRESULT code = DLGC_WANTARROWS;
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
    return code;
}

LRESULT OnButtonDown(MonthCalendar& calendar, POINT point)
{
    HWND self = calendar.Window();
    HWND capture = GetCapture();
    if (!capture || capture == self) {
        if (GetFocus() != self)
            SetFocus(self);
        if (!IsWindow(self))
            return 0;
        if (!GetCapture()) {
            SetCapture(self);
            calendar.ownsCapture = true;
        }
    }
    using Press = MonthCalendar::Press;
    LONGLONG day = 0;
    UINT hit = LayoutOf(calendar).HitTest(point, &day);
    if (hit == MCHT_TITLEBTNPREV || hit == MCHT_TITLEBTNNEXT) {
        bool back = hit == MCHT_TITLEBTNPREV;
        calendar.press = back ? Press::PreviousMonth : Press::NextMonth;
        calendar.Scroll(back ? -calendar.MonthDelta() : calendar.MonthDelta());
        InvalidateRect(self, nullptr, FALSE);
    } else if ((hit & MCHT_CALENDARDATE) == MCHT_CALENDARDATE && calendar.InRange(day)) {
        calendar.press = Press::Day;
        calendar.UserSelect(day);
    } else if (hit == MCHT_TODAYLINK && calendar.InRange(calendar.TodayDay())) {
        if (calendar.UserSelect(calendar.TodayDay()))
            calendar.UserPick();
    }
    return 0;
}

// A drag stays within the month shown, so the month does not change under the stylus.
LRESULT OnMouseMove(MonthCalendar& calendar, POINT point, WPARAM flags)
{
    if (calendar.press != MonthCalendar::Press::Day || !(flags & MK_LBUTTON))
        return 0;
    LONGLONG day = 0;
    if (LayoutOf(calendar).HitTest(point, &day) == MCHT_CALENDARDATE)
        calendar.UserSelect(day);
    return 0;
}

LRESULT OnButtonUp(MonthCalendar& calendar)
{
    using Press = MonthCalendar::Press;
    Press was = calendar.press;
    calendar.press = Press::None;
    if (was == Press::PreviousMonth || was == Press::NextMonth)
        InvalidateRect(calendar.Window(), nullptr, FALSE);
    if (calendar.ownsCapture) {
        calendar.ownsCapture = false;
        ReleaseCapture();
    }
    if (was == Press::Day)
        calendar.UserPick();
    return 0;
}

LRESULT OnCaptureChanged(MonthCalendar& calendar)
{
    if (!calendar.ownsCapture)
        return 0;
    calendar.ownsCapture = false;
    calendar.press = MonthCalendar::Press::None;
    InvalidateRect(calendar.Window(), nullptr, FALSE);
    return 0;
}

LRESULT OnSetFont(MonthCalendar& calendar, HFONT font, BOOL redraw)
{
    calendar.SetFont(font);
    if (redraw)
        InvalidateRect(calendar.Window(), nullptr, FALSE);
    return 0;
}

LRESULT OnGetMinReqRect(MonthCalendar& calendar, RECT* rect)
{
    if (!rect)
        return FALSE;
    SIZE minimum = LayoutOf(calendar).Minimum();
    *rect = RECT{0, 0, minimum.cx, minimum.cy};
    return TRUE;
}

LRESULT OnGetCurSel(MonthCalendar& calendar, SYSTEMTIME* date)
{
    if (!date || (calendar.Style() & MCS_MULTISELECT))
        return FALSE;
    *date = calendar.Selection();
    return TRUE;
}

LRESULT OnSetCurSel(MonthCalendar& calendar, const SYSTEMTIME* date)
{
    if (!date || (calendar.Style() & MCS_MULTISELECT))
        return FALSE;
    return calendar.SetSelection(*date) ? TRUE : FALSE;
}

LRESULT OnGetToday(MonthCalendar& calendar, SYSTEMTIME* date)
{
    if (!date)
        return FALSE;
    *date = calendar.Today();
    return TRUE;
}

LRESULT OnHitTest(MonthCalendar& calendar, MCHITTESTINFO* info)
{
    if (!info || info->cbSize < sizeof(MCHITTESTINFO))
        return -1;
    LONGLONG value = 0;
    info->uHit = LayoutOf(calendar).HitTest(info->pt, &value);
    if ((info->uHit & MCHT_CALENDARDATE) == MCHT_CALENDARDATE && value >= 0)
        info->st = MonthCalendar::DateOf(value);
    else if (info->uHit == MCHT_CALENDARDAY)
        info->st.wDayOfWeek = static_cast<WORD>(value);
    return static_cast<LRESULT>(info->uHit);
}

// GMR_VISIBLE: the month shown; GMR_DAYSTATE: every day of the grid, and how many months
// it touches.
LRESULT OnGetMonthRange(MonthCalendar& calendar, WPARAM kind, SYSTEMTIME* range)
{
    LONGLONG first = kind == GMR_DAYSTATE ? std::max<LONGLONG>(calendar.GridFirstDay(), 0) : calendar.ShownFirstDay();
    LONGLONG last = kind == GMR_DAYSTATE ? calendar.GridFirstDay() + MonthCalLayout::kCells - 1 : calendar.ShownLastDay();
    if (range) {
        range[0] = MonthCalendar::DateOf(first);
        range[1] = MonthCalendar::DateOf(last);
    }
    if (kind != GMR_DAYSTATE)
        return 1;
    return 1 + (first < calendar.ShownFirstDay() ? 1 : 0) + (last > calendar.ShownLastDay() ? 1 : 0);
}

LRESULT OnCalendarMessage(MonthCalendar& calendar, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case MCM_GETCURSEL:
        return OnGetCurSel(calendar, reinterpret_cast<SYSTEMTIME*>(lParam));
    case MCM_SETCURSEL:
        return OnSetCurSel(calendar, reinterpret_cast<const SYSTEMTIME*>(lParam));
    case MCM_GETMINREQRECT:
        return OnGetMinReqRect(calendar, reinterpret_cast<RECT*>(lParam));
    case MCM_SETTODAY:
        return calendar.SetToday(reinterpret_cast<const SYSTEMTIME*>(lParam)) ? TRUE : FALSE;
    case MCM_GETTODAY:
        return OnGetToday(calendar, reinterpret_cast<SYSTEMTIME*>(lParam));
    case MCM_HITTEST:
        return OnHitTest(calendar, reinterpret_cast<MCHITTESTINFO*>(lParam));
    case MCM_SETCOLOR:
        return static_cast<LRESULT>(calendar.SetColor(static_cast<int>(wParam), static_cast<COLORREF>(lParam)));
    case MCM_GETCOLOR:
        return static_cast<LRESULT>(calendar.Color(static_cast<int>(wParam)));
    case MCM_SETFIRSTDAYOFWEEK:
        return calendar.SetFirstDayOfWeek(static_cast<int>(lParam));
    case MCM_GETFIRSTDAYOFWEEK:
        return calendar.FirstDayOfWeekResult();
    case MCM_GETRANGE:
        return static_cast<LRESULT>(calendar.GetRange(reinterpret_cast<SYSTEMTIME*>(lParam)));
    case MCM_SETRANGE:
        return calendar.SetRange(static_cast<DWORD>(wParam), reinterpret_cast<const SYSTEMTIME*>(lParam)) ? TRUE : FALSE;
    case MCM_GETMONTHDELTA:
        return calendar.MonthDelta();
    case MCM_SETMONTHDELTA:
        return calendar.SetMonthDelta(static_cast<int>(wParam));
    case MCM_GETMONTHRANGE:
        return OnGetMonthRange(calendar, wParam, reinterpret_cast<SYSTEMTIME*>(lParam));
    case MCM_GETMAXTODAYWIDTH:
        return LayoutOf(calendar).TodayWidth();
    default:
        return 0;
    }
}

// WM_DESCRIBE: the selected day, today and the month shown.
LRESULT OnDescribe(const MonthCalendar& calendar, ControlDescription* lines)
{
    if (!lines)
        return FALSE;
    SYSTEMTIME selected = calendar.Selection();
    SYSTEMTIME today = calendar.Today();
    char line[160];
    std::snprintf(line, sizeof line, "selected=%04u-%02u-%02u today=%04u-%02u-%02u shown=%04d-%02d", selected.wYear,
                  selected.wMonth, selected.wDay, today.wYear, today.wMonth, today.wDay, calendar.ShownYear(),
                  calendar.ShownMonth());
    lines->Add(line);
    return TRUE;
}

LRESULT OnMessage(MonthCalendar& calendar, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = calendar.Window();
    switch (message) {
    case WM_PAINT:
        return OnPaint(calendar);
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        return OnSetFont(calendar, HFONT(static_cast<DWORD>(wParam)), static_cast<BOOL>(LOWORD(lParam)));
    case WM_GETFONT:
        return static_cast<LRESULT>(calendar.Font().value);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnButtonDown(calendar, PointFromLParam(lParam));
    case WM_MOUSEMOVE:
        return OnMouseMove(calendar, PointFromLParam(lParam), wParam);
    case WM_LBUTTONUP:
        return OnButtonUp(calendar);
    case WM_CAPTURECHANGED:
        return OnCaptureChanged(calendar);
    case WM_KEYDOWN:
        return OnKeyDown(calendar, wParam);
    case WM_GETDLGCODE:
        return OnGetDlgCode(reinterpret_cast<const MSG*>(lParam));
    case WM_DESCRIBE:
        return OnDescribe(calendar, reinterpret_cast<ControlDescription*>(lParam));
    default:
        if (message >= MCM_FIRST && message <= MCM_GETMAXTODAYWIDTH)
            return OnCalendarMessage(calendar, message, wParam, lParam);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT MonthCalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        ControlState<MonthCalendar>::Attach(hwnd, hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return ControlState<MonthCalendar>::Run(hwnd, message, wParam, lParam, [&](MonthCalendar& calendar) {
        return OnMessage(calendar, message, wParam, lParam);
    });
}

}  // namespace

bool RegisterMonthCalClass()
{
    return RegisterControlClass(MONTHCAL_CLASSW, MonthCalProc, CS_GLOBALCLASS,
                                ControlState<MonthCalendar>::kExtraBytes);
}

}  // namespace platform
