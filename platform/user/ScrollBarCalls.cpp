// The scroll bars of windows: SetScrollInfo, GetScrollInfo, SetScrollPos, GetScrollPos,
// SetScrollRange, GetScrollRange, ShowScrollBar.
//
// A bar whose range leaves nothing to scroll is hidden (its style bit cleared, the client
// area grows and the window gets WM_SIZE) unless SIF_DISABLENOSCROLL asks to keep it; a
// range with something to scroll shows a hidden bar again.
//
// SB_CTL passes the call to a scroll bar control as SBM_SETSCROLLINFO or SBM_GETSCROLLINFO.
//
// Not supported: EnableScrollBar.
#include "core/LastError.h"
#include "user/PaintState.h"
#include "user/ScrollApi.h"
#include "user/Window.h"
#include "user/controls/ScrollBarControl.h"

#include <algorithm>

namespace platform {

namespace {

ScrollBar* BarOf(Window& window, int bar)
{
    if (bar == SB_VERT)
        return &window.verticalBar;
    if (bar == SB_HORZ)
        return &window.horizontalBar;
    return nullptr;
}

DWORD StyleOf(int bar)
{
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// Changing which bars a window has changes its client area: the window hears of it
// through WM_SIZE. Nested changes (a WM_SIZE handler setting ranges again) stop after a
// few rounds, so two bars that depend on each other cannot loop for ever.
void SetBarShown(Window& window, int bar, bool shown)
{
    DWORD flag = StyleOf(bar);
    if (((window.style & flag) != 0) == shown || window.frameChangeDepth > 3)
        return;
    if (shown)
        window.style |= flag;
    else
        window.style &= ~flag;
    PaintState::InvalidateFrame(window);
    PaintState::Invalidate(window, nullptr, true);
    window.frameChangeDepth++;
    HWND hwnd = window.handle;
    SetWindowPos(hwnd, HWND(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (IsWindow(hwnd))
        window.frameChangeDepth--;
}

}  // namespace

}  // namespace platform

using namespace platform;

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (bar == SB_CTL && info && IsWindow(hwnd))
        return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    auto window = Window::Get(hwnd);
    ScrollBar* scroll = window ? BarOf(*window, bar) : nullptr;
    if (!scroll || !info) {
        SetLastError(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (info->fMask & SIF_RANGE) {
        scroll->minValue = info->nMin;
        scroll->maxValue = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) {
        long long range = static_cast<long long>(scroll->maxValue) - scroll->minValue + 1;
        scroll->page = static_cast<UINT>(std::min<long long>(info->nPage, range));
    }
    if (info->fMask & SIF_POS)
        scroll->position = info->nPos;
    scroll->position = scroll->Clamp(scroll->position);
    int position = scroll->position;
    if (redraw && (window->style & StyleOf(bar)))
        PaintState::InvalidateFrame(*window);
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        bool scrollable = scroll->IsScrollable();
        if (scrollable || !(info->fMask & SIF_DISABLENOSCROLL))
            SetBarShown(*window, bar, scrollable);
    }
    return position;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    if (bar == SB_CTL && info && IsWindow(hwnd))
        return SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) ? TRUE : FALSE;
    auto window = Window::Get(hwnd);
    ScrollBar* scroll = window ? BarOf(*window, bar) : nullptr;
    if (!scroll || !info) {
        SetLastError(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (info->fMask & SIF_RANGE) {
        info->nMin = scroll->minValue;
        info->nMax = scroll->maxValue;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = scroll->page;
    if (info->fMask & SIF_POS)
        info->nPos = scroll->position;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = scroll->tracking ? scroll->trackPosition : scroll->position;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw)
{
    int old = GetScrollPos(hwnd, bar);
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, position, 0};
    if (!SetScrollInfo(hwnd, bar, &info, redraw) && !IsWindow(hwnd))
        return 0;
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPosition, int maxPosition, BOOL redraw)
{
    SCROLLINFO info{sizeof info, SIF_RANGE, minPosition, maxPosition, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return IsWindow(hwnd);
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPosition, int* maxPosition)
{
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    if (!minPosition || !maxPosition || !GetScrollInfo(hwnd, bar, &info))
        return FALSE;
    *minPosition = info.nMin;
    *maxPosition = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    auto window = Window::Get(hwnd);
    if (window && bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (bar == SB_VERT || bar == SB_BOTH)
        SetBarShown(*window, SB_VERT, show != FALSE);
    if ((bar == SB_HORZ || bar == SB_BOTH) && IsWindow(hwnd))
        SetBarShown(*window, SB_HORZ, show != FALSE);
    return TRUE;
}
