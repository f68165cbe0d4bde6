/*
 * Small stateless helpers the standard controls share, each working only on the handles it is
 * given. They send WM_COMMAND notifications, resolve a background brush through WM_CTLCOLOR* with
 * a system-colour fallback, pick a usable font and read its metrics with fixed fallbacks, draw
 * normal or embossed disabled text, read window text, and decode mouse coordinates, key state and
 * styles.
 */
#include "user/controls/ControlSupport.h"

#include "user/InputApi.h"
#include "user/TextMeasure.h"

#include <vector>

namespace platform {

// Only a window with WS_CHILD notifies; for a pop-up, the window GetParent returns gets nothing.
// The control's identifier is truncated to a word.
void NotifyParent(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (!parent || !(StyleOf(control) & WS_CHILD))
        return;
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                 static_cast<LPARAM>(control.value));
}

// The system colours are set first so a parent that ignores the message leaves the defaults. The
// answer counts only if it is a live brush object; for example, a parent answering 0 or with a
// non-brush handle gets GetSysColorBrush(backgroundColor).
HBRUSH ControlBrush(HWND control, HDC hdc, UINT ctlColorMessage, int backgroundColor, int textColor)
{
    SetTextColor(hdc, GetSysColor(textColor));
    SetBkColor(hdc, GetSysColor(backgroundColor));
    HWND parent = GetParent(control);
    if (parent) {
        LRESULT answer = SendMessageW(parent, ctlColorMessage, static_cast<WPARAM>(hdc.value),
                                      static_cast<LPARAM>(control.value));
        HBRUSH brush(static_cast<DWORD>(answer));
        if (answer && GetObjectType(brush) == OBJ_BRUSH)
            return brush;
    }
    return GetSysColorBrush(backgroundColor);
}

HFONT ControlFont(HFONT chosen)
{
    // With no font set, or a handle that is not a font object, the stock SYSTEM_FONT is used.
    if (chosen && GetObjectType(chosen) == OBJ_FONT)
        return chosen;
    return HFONT(GetStockObject(SYSTEM_FONT));
}

int FontLineHeight(HFONT font)
{
    int height = TextMeasure(font).Metrics().tmHeight;
    // A zero or negative metric falls back to a fixed value, so callers never divide by or lay out
    // with zero.
    return height > 0 ? height : 13;
}

int FontAverageWidth(HFONT font)
{
    int width = TextMeasure(font).Metrics().tmAveCharWidth;
    return width > 0 ? width : 6;
}

void DrawControlText(HDC hdc, const std::u16string& text, RECT rect, UINT format, bool enabled)
{
    // Disabled text is drawn twice: first one pixel right and down in the 3D highlight colour,
    // then in grey at the rectangle, so the grey sits over a light shadow. The text colour and
    // background mode are restored afterwards.
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    if (enabled) {
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    } else {
        COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
        RECT emboss = rect;
        OffsetRect(&emboss, 1, 1);
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &emboss, format);
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rect, format);
        SetTextColor(hdc, old);
    }
    SetBkMode(hdc, oldMode);
}

std::u16string WindowText(HWND hwnd)
{
    int length = static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
    if (length <= 0)
        return std::u16string();
    // One extra slot for the terminator; the string takes the count actually copied, so a shorter
    // copy gives a shorter string.
    std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1, 0);
    int copied = static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())));
    return std::u16string(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

POINT PointFromLParam(LPARAM lParam)
{
    // The SHORT casts keep the sign, so points left of or above the client area (possible while
    // the mouse is captured) stay negative instead of becoming 65535.
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

bool IsKeyPressed(int virtualKey)
{
    // The high bit of GetKeyState means the key was down as of the message being processed, not at
    // this instant.
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

}  // namespace platform
