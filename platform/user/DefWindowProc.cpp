// DefWindowProcW and CallWindowProcW.
//
// Alt alone and F10 open the menu bar of the window's top-level window (see MenuBar.h).
// WM_SETFONT and WM_GETFONT keep the font of a window whose procedure does not (null: the
// system font). WM_CTLCOLOR* answer with the system colours: edit and list boxes white
// with window text, everything else (dialogs, message boxes, statics, buttons, scroll
// bars) the face colour with window text.
//
// Not supported: WM_SYSCOMMAND other than SC_CLOSE, WM_HELP.
#include "core/LastError.h"
#include "core/WideText.h"
#include "user/Focus.h"
#include "user/MenuBar.h"
#include "user/NonClient.h"
#include "user/PaintApi.h"
#include "user/PaintState.h"
#include "user/PaintWith.h"
#include "user/Painting.h"
#include "user/Window.h"
#include "user/WindowRegistry.h"

#include <algorithm>

namespace platform {

namespace {

// Dialog templates give an icon or a resource as the text 0xFFFF followed by its number.
void KeepCreationText(Window& window, LPCWSTR text)
{
    if (!text || IS_INTRESOURCE(text) || text[0] == 0xFFFF)
        return;
    window.text = text;
}

// A scroll bar that a window is created with starts at the range 0 to 100.
void InitialScrollBars(Window& window)
{
    if (window.style & WS_VSCROLL)
        window.verticalBar.maxValue = 100;
    if (window.style & WS_HSCROLL)
        window.horizontalBar.maxValue = 100;
}

LRESULT OnNcCreate(Window& window, const CREATESTRUCTW* cs)
{
    if (cs)
        KeepCreationText(window, cs->lpszName);
    InitialScrollBars(window);
    return TRUE;
}

LRESULT OnSetText(Window& window, LPCWSTR text)
{
    window.text = text ? text : u"";
    if ((window.style & WS_CAPTION) == WS_CAPTION)
        PaintState::InvalidateFrame(window);
    if (!window.IsChild())
        WindowRegistry::TitleChanged(window.handle);
    return TRUE;
}

LRESULT OnGetText(Window& window, WPARAM size, LPWSTR buffer)
{
    if (!buffer || size == 0)
        return 0;
    return static_cast<LRESULT>(CopyText(buffer, size, window.text.c_str()));
}

LRESULT OnPaint(HWND hwnd)
{
    return PaintWith(hwnd, [](HDC, const PaintArea&) {});
}

LRESULT OnWindowPosChanged(Window& window, const WINDOWPOS* pos)
{
    if (!pos)
        return 0;
    if (!(pos->flags & SWP_NOMOVE)) {
        RECT inner = window.ClientInWindow();
        SendMessageW(window.handle, WM_MOVE, 0, MAKELPARAM(window.rect.left + inner.left, window.rect.top + inner.top));
    }
    if (!(pos->flags & SWP_NOSIZE) && IsWindow(window.handle)) {
        RECT client = window.ClientRect();
        SendMessageW(window.handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
    return 0;
}

LRESULT OnSetIcon(Window& window, WPARAM kind, HICON icon)
{
    HICON& slot = kind == ICON_BIG ? window.bigIcon : window.smallIcon;
    HICON old = slot;
    slot = icon;
    return static_cast<LRESULT>(old.value);
}

// A child lets its parent decide first whether a press activates (the parent's own answer,
// when it has one, stands).
LRESULT OnMouseActivate(Window& window, WPARAM wParam, LPARAM lParam)
{
    if (window.IsChild() && IsWindow(window.parent)) {
        LRESULT parent = SendMessageW(window.parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (parent)
            return parent;
    }
    return MA_ACTIVATE;
}

// Tap-and-hold and WM_CONTEXTMENU travel up from a child until a window handles them.
LRESULT PassToParent(Window& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!window.IsChild() || !IsWindow(window.parent))
        return 0;
    return SendMessageW(window.parent, message, wParam, lParam);
}

LRESULT OnSetFont(Window& window, HFONT font, bool redraw)
{
    window.font = font;
    if (redraw)
        InvalidateRect(window.handle, nullptr, TRUE);
    return 0;
}

LRESULT OnControlColor(UINT message, HDC hdc)
{
    bool white = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    int background = white ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(background));
    return static_cast<LRESULT>(GetSysColorBrush(background).value);
}

POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

}  // namespace

}  // namespace platform

using namespace platform;

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!proc)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return proc(hwnd, message, wParam, lParam);
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (message) {
    case WM_NCCREATE:
        return OnNcCreate(*window, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_SETTEXT:
        return OnSetText(*window, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
        return OnGetText(*window, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_PAINT:
        return OnPaint(hwnd);
    case WM_ERASEBKGND:
        return Painting::FillBackground(*window, HDC(static_cast<DWORD>(wParam))) ? 1 : 0;
    case WM_WINDOWPOSCHANGED:
        return OnWindowPosChanged(*window, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_SETREDRAW:
        window->redraw = wParam != 0;
        return 0;
    case WM_SETICON:
        return OnSetIcon(*window, wParam, HICON(static_cast<DWORD>(lParam)));
    case WM_GETICON:
        return static_cast<LRESULT>((wParam == ICON_BIG ? window->bigIcon : window->smallIcon).value);
    case WM_CONTEXTMENU:
        return PassToParent(*window, message, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(*window, wParam, lParam);
    case WM_CANCELMODE:
        if (Focus::CaptureWindow() == hwnd)
            Focus::SetCaptureTo(HWND());
        return 0;
    case WM_NCHITTEST:
        return window->HitTest(PointOf(lParam));
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        return NonClient::OnButtonDown(*window, static_cast<LRESULT>(wParam), PointOf(lParam));
    case WM_NCMOUSEMOVE:
        return NonClient::OnMouseMove(*window, static_cast<LRESULT>(wParam), PointOf(lParam));
    case WM_NCLBUTTONUP:
        return NonClient::OnButtonUp(*window, static_cast<LRESULT>(wParam), PointOf(lParam));
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_LBUTTONDOWN:
        MenuBar::OnDefaultKey(hwnd, message, wParam, lParam);
        return 0;
    case WM_SETFONT:
        return OnSetFont(*window, HFONT(static_cast<DWORD>(wParam)), LOWORD(lParam) != 0);
    case WM_GETFONT:
        return static_cast<LRESULT>(window->font.value);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return OnControlColor(message, HDC(static_cast<DWORD>(wParam)));
    case WM_NOTIFYFORMAT:
        return 2;  // NFR_UNICODE
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return -1;
    default:
        return 0;
    }
}
