// The tooltip window.
//
// Not supported: the tooltip control's own messages (TTM_ADDTOOLW and the rest): the bars
// show their tips through ToolTip::Show; multi-line tips; the tip appearing by itself after
// a delay.
#include "commctrl/ToolTip.h"

#include "commctrl/ControlProc.h"
#include "user/PaintWith.h"
#include "user/TextMeasure.h"
#include "user/User.h"

#include <algorithm>

namespace platform {

namespace {

// Shows one line of text in a small pop-up tip near a rectangle on the screen. Create makes a
// hidden, topmost tool window owned by the top-level window of the given owner. Show sets the
// window text, sizes the tip from the system font's measure plus padding and a one-pixel frame,
// places it, and shows it without activating it. The window procedure paints from that window text
// and answers hit tests as transparent, so the stylus reaches whatever lies beneath. Hide only
// hides the window and leaves it in place for the next Show.
constexpr int kPaddingX = 3;
constexpr int kPaddingY = 1;
constexpr int kDistance = 2;

// Climbs parents while the window has WS_CHILD; a null handle comes back as null.
HWND TopLevelOf(HWND hwnd)
{
    while (hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}

HFONT TipFont()
{
    return HFONT(static_cast<DWORD>(GetStockObject(SYSTEM_FONT).value));
}

void Paint(HWND hwnd)
{
    PaintWith(hwnd, [&](HDC hdc, const PaintArea& area) {
        RECT client = area.client;
        FillRect(hdc, &client, GetSysColorBrush(COLOR_INFOBK));
        FrameRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // GetWindowTextW with 256 copies at most 255 characters, so only those are drawn.
        WCHAR text[256] = {};
        int length = GetWindowTextW(hwnd, text, 256);
        HGDIOBJ old = SelectObject(hdc, TipFont());
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
        DrawTextW(hdc, text, length, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(hdc, old);
    });
}

LRESULT CALLBACK TipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_ERASEBKGND:
        // Claims the erase as done, because Paint fills the whole client area itself.
        return 1;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void ToolTip::RegisterClass()
{
    RegisterControlClass(TOOLTIPS_CLASSW, TipProc, CS_GLOBALCLASS, 0);
}

HWND ToolTip::Create(HWND owner)
{
    RegisterClass();
    return CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, u"", WS_POPUP, 0, 0, 0, 0,
                           TopLevelOf(owner), HMENU(), HINSTANCE(), nullptr);
}

void ToolTip::Show(HWND tip, const std::u16string& text, RECT explained)
{
    if (!IsWindow(tip))
        return;
    SetWindowTextW(tip, text.c_str());
    TextMeasure measure(TipFont());
    // Two pixels are added for the one-pixel frame on each side; text 40 wide gives 40 + 6 + 2 =
    // 48.
    int width = measure.Width(text) + 2 * kPaddingX + 2;
    int height = measure.Height() + 2 * kPaddingY + 2;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The upper bound is held at 0 or above so that std::clamp keeps its bounds in order when the
    // tip is wider than the screen; on a 240-wide screen a 60-wide tip for left 200 lands at x =
    // 180.
    int x = std::clamp(static_cast<int>(explained.left), 0, std::max(0, screenWidth - width));
    int y = explained.bottom + kDistance;
    // When there is no room below, the tip goes above the rectangle, never above the screen's top.
    if (y + height > screenHeight)
        y = std::max(0, static_cast<int>(explained.top) - kDistance - height);
    SetWindowPos(tip, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(tip);
}

void ToolTip::Hide(HWND tip)
{
    if (IsWindow(tip) && IsWindowVisible(tip))
        ShowWindow(tip, SW_HIDE);
}

}  // namespace platform
