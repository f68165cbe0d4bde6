/*
 * Runs the picker's drop-down calendar. Open builds a pop-up with a month calendar child, copies
 * the picker's font, colours, range and date into it, and records both windows in the picker
 * before it sends DTN_DROPDOWN. While the pop-up is open, the picker passes its stylus messages
 * and keys to OnStylus and OnKey. The calendar's notifications reach PopupProc, which sends them
 * to the picker; the picker hands them to OnCalendarNotify. Dismiss clears the picker's fields and
 * destroys the pop-up. Cancel and CloseUp also send DTN_CLOSEUP. A false result always means the
 * picker was destroyed during a notification.
 */
#include "commctrl/DateTimeDropDown.h"

#include "commctrl/ControlProc.h"
#include "user/User.h"

#include <algorithm>

namespace platform {

namespace {

constexpr const WCHAR* kPopupClass = u"SysDateTimePickDropDown";
constexpr int kCalendarId = 1;

// The pop-up keeps its picker in GWL_USERDATA, given at creation.
LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Open passes the picker's handle as lpCreateParams. It is stored at WM_NCCREATE, before any
    // WM_NOTIFY can arrive.
    if (message == WM_NCCREATE && lParam) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (message == WM_NOTIFY) {
        HWND picker{static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_USERDATA))};
        // Once the picker is gone, notifications are dropped with 0.
        return IsWindow(picker) ? SendMessageW(picker, WM_NOTIFY, wParam, lParam) : 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

POINT MapPoint(HWND from, HWND to, POINT point)
{
    MapWindowPoints(from, to, &point, 1);
    return point;
}

void ConfigureCalendar(DateTimePicker& picker, HWND calendar)
{
    // The calendar uses the picker's calendar font if one is set, else the picker's own font.
    HFONT font = picker.calendarFont ? picker.calendarFont : picker.Font();
    SendMessageW(calendar, WM_SETFONT, static_cast<WPARAM>(font.value), FALSE);
    // Each stored colour is sent with its index as the MCM_SETCOLOR part.
    for (size_t part = 0; part < picker.calendarColors.size(); ++part)
        SendMessageW(calendar, MCM_SETCOLOR, part, static_cast<LPARAM>(picker.calendarColors[part]));
    SYSTEMTIME range[2]{};
    // GetRange's result says which of the two limits range holds. It is passed on as the
    // MCM_SETRANGE flags.
    DWORD which = picker.GetRange(range);
    SendMessageW(calendar, MCM_SETRANGE, which, reinterpret_cast<LPARAM>(range));
    if (picker.HasDate()) {
        SYSTEMTIME date = picker.Value();
        SendMessageW(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date));
    }
}

}  // namespace

bool DateTimeDropDown::RegisterPopupClass()
{
    // A global class with the window-colour background brush, by the usual COLOR_ value plus 1
    // convention.
    return RegisterControlClass(kPopupClass, PopupProc, CS_GLOBALCLASS, 0,
                                HBRUSH(static_cast<DWORD>(COLOR_WINDOW + 1)));
}

bool DateTimeDropDown::Open(DateTimePicker& picker)
{
    // Already open, or an up-down picker: nothing to do. The picker still exists, so the result is
    // true.
    if (picker.dropDown || (picker.Style() & DTS_UPDOWN))
        return true;
    HWND self = picker.Window();
    // The pop-up is topmost and owned by the picker, with its handle as the create parameter. It
    // is created at zero size; Place sizes it after the notification.
    HWND popup = CreateWindowExW(WS_EX_TOPMOST, kPopupClass, u"", WS_POPUP | WS_BORDER, 0, 0, 0, 0, self, HMENU(),
                                 HINSTANCE(), reinterpret_cast<LPVOID>(static_cast<std::uintptr_t>(self.value)));
    if (!popup)
        return true;
    HWND calendar = CreateWindowExW(0, MONTHCAL_CLASSW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, popup,
                                    HMENU(static_cast<DWORD>(kCalendarId)), HINSTANCE(), nullptr);
    // If the calendar can't be created, the pop-up is destroyed. The picker survives, so the
    // result is true.
    if (!calendar) {
        DestroyWindow(popup);
        return true;
    }
    ConfigureCalendar(picker, calendar);
    // The picker counts as open before DTN_DROPDOWN, so the parent can reach the calendar during
    // the notification.
    picker.dropDown = popup;
    picker.calendar = calendar;
    picker.forwarding = false;
    NMHDR header{};
    SendNotify(self, DTN_DROPDOWN, &header);
    // The parent may destroy the picker in DTN_DROPDOWN. False tells callers to stop using picker.
    if (!IsWindow(self))
        return false;
    // The parent may have destroyed the pop-up or the calendar. Dismiss then clears the fields and
    // releases nothing else.
    if (!IsWindow(picker.dropDown) || !IsWindow(picker.calendar)) {
        Dismiss(picker);
        return true;
    }
    Place(picker);
    ShowWindow(picker.dropDown, SW_SHOWNA);
    // The capture is taken last, so presses outside the pop-up come to the picker, and OnStylus
    // closes it.
    SetCapture(self);
    InvalidateRect(self, nullptr, FALSE);
    return true;
}

// At the calendar's smallest size (the parent may have changed its font on DTN_DROPDOWN),
// under the picker's left edge (right edge with DTS_RIGHTALIGN), kept on the screen.
void DateTimeDropDown::Place(DateTimePicker& picker)
{
    RECT minimum{};
    SendMessageW(picker.calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&minimum));
    int border = GetSystemMetrics(SM_CXBORDER);
    // Adds the border on both sides: a 200 x 150 calendar with a 1-pixel border makes a 202 x 152
    // pop-up.
    int width = minimum.right + 2 * border;
    int height = minimum.bottom + 2 * border;
    RECT below{};
    GetWindowRect(picker.Window(), &below);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int x = (picker.Style() & DTS_RIGHTALIGN) ? below.right - width : below.left;
    // Kept on the screen horizontally: x = 700 with screen width 800 and width 202 gives 598; a
    // negative x gives 0.
    x = std::max(0, std::min(x, screenWidth - width));
    int y = below.bottom;
    // The pop-up moves above the picker only when it runs off the bottom and fits above. Otherwise
    // it stays below.
    if (y + height > screenHeight && below.top - height >= 0)
        y = below.top - height;
    MoveWindow(picker.dropDown, x, y, width, height, FALSE);
    // The calendar fills the pop-up's client area, inside the WS_BORDER frame.
    MoveWindow(picker.calendar, 0, 0, minimum.right, minimum.bottom, FALSE);
}

void DateTimeDropDown::Dismiss(DateTimePicker& picker)
{
    HWND popup = picker.dropDown;
    HWND self = picker.Window();
    // The fields are cleared first, so messages sent during ReleaseCapture or DestroyWindow find
    // the picker already closed.
    picker.dropDown = HWND();
    picker.calendar = HWND();
    picker.forwarding = false;
    // The capture is released only when the picker holds it.
    if (GetCapture() == self)
        ReleaseCapture();
    if (IsWindow(popup))
        DestroyWindow(popup);
    InvalidateRect(self, nullptr, FALSE);
}

bool DateTimeDropDown::CloseUp(DateTimePicker& picker)
{
    HWND self = picker.Window();
    NMHDR header{};
    SendNotify(self, DTN_CLOSEUP, &header);
    return IsWindow(self) != FALSE;
}

bool DateTimeDropDown::Cancel(DateTimePicker& picker)
{
    // When nothing is open, no DTN_CLOSEUP is sent.
    if (!picker.dropDown)
        return true;
    Dismiss(picker);
    return CloseUp(picker);
}

bool DateTimeDropDown::OnStylus(DateTimePicker& picker, UINT message, WPARAM flags, POINT point)
{
    HWND self = picker.Window();
    POINT onCalendar = MapPoint(self, picker.calendar, point);
    LPARAM at = MAKELPARAM(onCalendar.x, onCalendar.y);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        RECT popup{};
        GetWindowRect(picker.dropDown, &popup);
        // A null target maps the point to screen coordinates, as the pop-up's window rectangle is.
        POINT screen = MapPoint(self, HWND(), point);
        if (!PtInRect(&popup, screen))
            return Cancel(picker);
        // The flag is set before sending, so later moves and the release follow the press. A
        // double click reaches the calendar as a plain press.
        picker.forwarding = true;
        SendMessageW(picker.calendar, WM_LBUTTONDOWN, flags, at);
        return IsWindow(self) != FALSE;
    }
    case WM_MOUSEMOVE:
        if (picker.forwarding)
            SendMessageW(picker.calendar, WM_MOUSEMOVE, flags, at);
        return IsWindow(self) != FALSE;
    case WM_LBUTTONUP:
        // A release without a forwarded press is dropped.
        if (!picker.forwarding)
            return true;
        picker.forwarding = false;
        SendMessageW(picker.calendar, WM_LBUTTONUP, flags, at);
        return IsWindow(self) != FALSE;
    default:
        return true;
    }
}

bool DateTimeDropDown::OnKey(DateTimePicker& picker, WPARAM key)
{
    // The high bit of GetKeyState means Alt is down now.
    bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    switch (key) {
    case VK_ESCAPE:
    case VK_F4:
        return Cancel(picker);
    case VK_UP:
    case VK_DOWN:
        // Alt+Up or Alt+Down closes the pop-up. Plain Up and Down fall through and go to the
        // calendar.
        if (alt)
            return Cancel(picker);
        [[fallthrough]];
    case VK_LEFT:
    case VK_RIGHT:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_RETURN:
        SendMessageW(picker.calendar, WM_KEYDOWN, key, 0);
        return IsWindow(picker.Window()) != FALSE;
    default:
        return true;
    }
}

// The value changes before the pop-up says it closed, so a parent that reads the value on
// DTN_CLOSEUP finds the day picked.
bool DateTimeDropDown::OnCalendarNotify(DateTimePicker& picker, const NMHDR& header)
{
    // Only MCN_SELECT from the current calendar counts. Anything else, or nothing open, changes
    // nothing.
    if (!picker.calendar || header.hwndFrom != picker.calendar || header.code != MCN_SELECT)
        return true;
    SYSTEMTIME day = reinterpret_cast<const NMSELCHANGE&>(header).stSelStart;
    // The pop-up is gone before the value is set. A false from UserSetDate means the picker was
    // destroyed, so DTN_CLOSEUP is not sent.
    Dismiss(picker);
    if (!picker.UserSetDate(day))
        return false;
    return CloseUp(picker);
}

}  // namespace platform
