// The date-time picker: the value shown in fields by a format (the locale's short date by
// default), edited in place, with a drop-down month calendar.
// Stylus: a tap on a field selects it, on the check box (DTS_SHOWNONE) ticks or clears it,
// on the arrow opens the calendar (DTS_UPDOWN: the two arrows step the selected field).
// Keys: Left and Right move between the fields, Up and Down step the selected field, Home
// and End give its first and last value, digits type into it (on to the next field once it
// is full, or when the separator after it is typed), A and P choose the half of the day,
// Space ticks or clears the check box, F4 and Alt+Down open the calendar. Editing a picker
// that holds no date gives it one. Every change by the user sends DTN_DATETIMECHANGE;
// messages never do. The picker has a sunken edge unless WS_BORDER asks for a frame.
//
// Not supported: DTS_APPCANPARSE (the text is not editable as a whole), callback fields
// ("X") with DTN_FORMAT, DTN_FORMATQUERY, DTN_WMKEYDOWN and DTN_USERSTRING, DTM_SETFORMATA,
// typing the first letters of month and day names, auto-repeat of a held up-down arrow.
#include "commctrl/DateTimePick.h"

#include "commctrl/ControlProc.h"
#include "commctrl/DateTimeDropDown.h"
#include "commctrl/DateTimePickLayout.h"
#include "commctrl/DateTimePickPainter.h"
#include "user/ControlDescription.h"
#include "user/PaintWith.h"
#include "user/User.h"
#include "user/controls/ControlSupport.h"

#include <cstdio>

namespace platform {

namespace {

DateTimePickLayout LayoutOf(const DateTimePicker& picker)
{
    RECT client{};
    GetClientRect(picker.Window(), &client);
    return DateTimePickLayout(picker, client);
}

bool NotifySimple(HWND hwnd, UINT code)
{
    NMHDR header{};
    SendNotify(hwnd, code, &header);
    return IsWindow(hwnd) != FALSE;
}

LRESULT OnPaint(DateTimePicker& picker)
{
    HWND hwnd = picker.Window();
    return PaintWith(hwnd, [&](HDC hdc, const PaintArea& area) {
        RECT client = area.client;
        DateTimePickLayout layout(picker, client);
        DateTimePickPainter(hdc, picker, layout).Paint(client, GetFocus() == hwnd, IsWindowEnabled(hwnd) != FALSE);
    });
}

LRESULT OnKeyDown(DateTimePicker& picker, WPARAM key)
{
    if (picker.dropDown)
        return DateTimeDropDown::OnKey(picker, key), 0;
    bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        picker.MoveField(key == VK_LEFT ? -1 : 1);
        break;
    case VK_UP:
    case VK_DOWN:
        if (!alt)
            picker.UserStep(key == VK_UP ? 1 : -1);
        else if (key == VK_DOWN)
            DateTimeDropDown::Open(picker);
        break;
    case VK_HOME:
    case VK_END:
        picker.UserLimit(key == VK_END);
        break;
    case VK_SPACE:
        picker.UserToggleCheck();
        break;
    case VK_F4:
        DateTimeDropDown::Open(picker);
        break;
    default:
        break;
    }
    return 0;
}

// A character of the literal text after the selected field moves on to the next field.
bool IsSeparatorAfterSelection(const DateTimePicker& picker, WCHAR ch)
{
    const DateTimeFormat& format = picker.Format();
    int next = picker.SelectedField() + 1;
    if (next >= format.Count() || format.IsEditable(next))
        return false;
    return format.Fields()[static_cast<size_t>(next)].picture.find(ch) != std::u16string::npos;
}

LRESULT OnChar(DateTimePicker& picker, WCHAR ch)
{
    if (picker.dropDown)
        return 0;
    if (ch >= u'0' && ch <= u'9')
        picker.UserDigit(ch - u'0');
    else if (ch == u'a' || ch == u'A' || ch == u'p' || ch == u'P')
        picker.UserAmPm(ch == u'p' || ch == u'P');
    else if (ch > u' ' && IsSeparatorAfterSelection(picker, ch))
        picker.MoveField(1);
    return 0;
}

LRESULT OnButtonDown(DateTimePicker& picker, WPARAM flags, POINT point)
{
    if (picker.dropDown)
        return DateTimeDropDown::OnStylus(picker, WM_LBUTTONDOWN, flags, point), 0;
    HWND self = picker.Window();
    if (GetFocus() != self)
        SetFocus(self);
    if (!IsWindow(self))
        return 0;
    int field = -1;
    using Part = DateTimePickLayout::Part;
    Part part = LayoutOf(picker).HitTest(point, &field);
    switch (part) {
    case Part::CheckBox:
        picker.UserToggleCheck();
        break;
    case Part::Field:
        if (picker.SelectField(field))
            InvalidateRect(self, nullptr, FALSE);
        break;
    case Part::DropButton:
        DateTimeDropDown::Open(picker);
        break;
    case Part::UpButton:
    case Part::DownButton:
        picker.spinPressed = part == Part::UpButton ? 1 : -1;
        SetCapture(self);
        picker.UserStep(picker.spinPressed);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT OnButtonUp(DateTimePicker& picker, WPARAM flags, POINT point)
{
    if (picker.dropDown)
        return DateTimeDropDown::OnStylus(picker, WM_LBUTTONUP, flags, point), 0;
    if (picker.spinPressed) {
        picker.spinPressed = 0;
        InvalidateRect(picker.Window(), nullptr, FALSE);
        if (GetCapture() == picker.Window())
            ReleaseCapture();
    }
    return 0;
}

LRESULT OnCaptureChanged(DateTimePicker& picker, HWND taker)
{
    if (taker == picker.Window())
        return 0;
    if (picker.dropDown)
        DateTimeDropDown::Cancel(picker);
    else if (picker.spinPressed)
        picker.spinPressed = 0;
    InvalidateRect(picker.Window(), nullptr, FALSE);
    return 0;
}

LRESULT OnSetFocus(DateTimePicker& picker)
{
    InvalidateRect(picker.Window(), nullptr, FALSE);
    NotifySimple(picker.Window(), NM_SETFOCUS);
    return 0;
}

LRESULT OnKillFocus(DateTimePicker& picker)
{
    HWND self = picker.Window();
    if (picker.dropDown && !DateTimeDropDown::Cancel(picker))
        return 0;
    if (!picker.FinishTyping())
        return 0;
    InvalidateRect(self, nullptr, FALSE);
    NotifySimple(self, NM_KILLFOCUS);
    return 0;
}

// While the calendar is open, Enter and Escape belong to it; Tab still leaves the picker
// (and so closes the calendar).
LRESULT OnGetDlgCode(const DateTimePicker& picker, const MSG* msg)
{
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (picker.dropDown && msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        code |= DLGC_WANTMESSAGE;
    return code;
}

LRESULT OnGetText(const DateTimePicker& picker, WPARAM size, WCHAR* buffer)
{
    if (!buffer || size == 0)
        return 0;
    std::u16string text = picker.Text();
    size_t length = std::min<size_t>(text.size(), size - 1);
    text.copy(buffer, length);
    buffer[length] = 0;
    return static_cast<LRESULT>(length);
}

LRESULT OnEnable(DateTimePicker& picker, bool enabled)
{
    if (!enabled && picker.dropDown)
        DateTimeDropDown::Cancel(picker);
    InvalidateRect(picker.Window(), nullptr, FALSE);
    return 0;
}

// WM_DESCRIBE: the date held (the window text shows it formatted) and whether the calendar
// is down.
LRESULT OnDescribe(const DateTimePicker& picker, ControlDescription* lines)
{
    if (!lines)
        return FALSE;
    char date[64] = "none";
    const SYSTEMTIME& value = picker.Value();
    if (picker.HasDate()) {
        std::snprintf(date, sizeof date, "%04u-%02u-%02u %02u:%02u:%02u", value.wYear, value.wMonth, value.wDay,
                      value.wHour, value.wMinute, value.wSecond);
    }
    lines->Add(std::string("date=") + date + " dropped=" + (picker.dropDown ? "yes" : "no"));
    return TRUE;
}

LRESULT OnPickerMessage(DateTimePicker& picker, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case DTM_GETSYSTEMTIME:
        return picker.GetSystemTime(reinterpret_cast<SYSTEMTIME*>(lParam));
    case DTM_SETSYSTEMTIME:
        return picker.SetSystemTime(static_cast<DWORD>(wParam), reinterpret_cast<const SYSTEMTIME*>(lParam)) ? TRUE
                                                                                                           : FALSE;
    case DTM_GETRANGE:
        return static_cast<LRESULT>(picker.GetRange(reinterpret_cast<SYSTEMTIME*>(lParam)));
    case DTM_SETRANGE:
        return picker.SetRange(static_cast<DWORD>(wParam), reinterpret_cast<const SYSTEMTIME*>(lParam)) ? TRUE : FALSE;
    case DTM_SETFORMATW:
        picker.SetFormat(reinterpret_cast<const WCHAR*>(lParam));
        return TRUE;
    case DTM_SETMCCOLOR: {
        if (wParam >= picker.calendarColors.size())
            return static_cast<LRESULT>(CLR_INVALID);
        COLORREF old = picker.calendarColors[wParam];
        picker.calendarColors[wParam] = static_cast<COLORREF>(lParam);
        if (picker.calendar)
            SendMessageW(picker.calendar, MCM_SETCOLOR, wParam, lParam);
        return static_cast<LRESULT>(old);
    }
    case DTM_GETMCCOLOR:
        return wParam < picker.calendarColors.size() ? static_cast<LRESULT>(picker.calendarColors[wParam])
                                                     : static_cast<LRESULT>(CLR_INVALID);
    case DTM_GETMONTHCAL:
        return static_cast<LRESULT>(picker.calendar.value);
    case DTM_SETMCFONT:
        picker.calendarFont = HFONT(static_cast<DWORD>(wParam));
        if (picker.calendar)
            SendMessageW(picker.calendar, WM_SETFONT, wParam, lParam);
        return 0;
    case DTM_GETMCFONT:
        return static_cast<LRESULT>(picker.calendarFont.value);
    default:
        return 0;
    }
}

LRESULT OnMessage(DateTimePicker& picker, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = picker.Window();
    switch (message) {
    case WM_PAINT:
        return OnPaint(picker);
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
        return OnEnable(picker, wParam != 0);
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE))
            picker.StyleChanged();
        return 0;
    case WM_SETTINGCHANGE:
        picker.StyleChanged();
        return 0;
    case WM_SETFONT:
        picker.SetFont(HFONT(static_cast<DWORD>(wParam)));
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return static_cast<LRESULT>(picker.Font().value);
    case WM_GETTEXT:
        return OnGetText(picker, wParam, reinterpret_cast<WCHAR*>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(picker.Text().size());
    case WM_SETFOCUS:
        return OnSetFocus(picker);
    case WM_KILLFOCUS:
        return OnKillFocus(picker);
    case WM_GETDLGCODE:
        return OnGetDlgCode(picker, reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN:
        return OnKeyDown(picker, wParam);
    case WM_SYSKEYDOWN:
        // Alt+Down opens the calendar and Alt+Up closes it; other Alt keys are the system's.
        if (wParam == VK_DOWN || wParam == VK_UP)
            return OnKeyDown(picker, wParam);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_CHAR:
        return OnChar(picker, static_cast<WCHAR>(wParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnButtonDown(picker, wParam, PointFromLParam(lParam));
    case WM_MOUSEMOVE:
        if (picker.dropDown)
            DateTimeDropDown::OnStylus(picker, WM_MOUSEMOVE, wParam, PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        return OnButtonUp(picker, wParam, PointFromLParam(lParam));
    case WM_CAPTURECHANGED:
        return OnCaptureChanged(picker, HWND(static_cast<DWORD>(lParam)));
    case WM_CONTEXTMENU:
        return picker.dropDown ? 0 : DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_NOTIFY:
        if (lParam)
            DateTimeDropDown::OnCalendarNotify(picker, *reinterpret_cast<const NMHDR*>(lParam));
        return 0;
    case WM_DESTROY:
        if (picker.dropDown)
            DateTimeDropDown::Dismiss(picker);
        return 0;
    case WM_DESCRIBE:
        return OnDescribe(picker, reinterpret_cast<ControlDescription*>(lParam));
    default:
        if (message >= DTM_FIRST && message <= DTM_SETFORMATW)
            return OnPickerMessage(picker, message, wParam, lParam);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// The picker looks like an edit box: a sunken edge, unless WS_BORDER asks for a frame.
void OnNcCreate(HWND hwnd)
{
    LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    if (!(static_cast<DWORD>(style) & WS_BORDER))
        SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | static_cast<LONG>(WS_EX_CLIENTEDGE));
    ControlState<DateTimePicker>::Attach(hwnd, hwnd);
}

LRESULT DateTimePickProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        OnNcCreate(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return ControlState<DateTimePicker>::Run(hwnd, message, wParam, lParam, [&](DateTimePicker& picker) {
        return OnMessage(picker, message, wParam, lParam);
    });
}

}  // namespace

bool RegisterDateTimePickClass()
{
    if (!DateTimeDropDown::RegisterPopupClass() || !RegisterMonthCalClass())
        return false;
    return RegisterControlClass(DATETIMEPICK_CLASSW, DateTimePickProc, CS_GLOBALCLASS,
                                ControlState<DateTimePicker>::kExtraBytes);
}

}  // namespace platform
