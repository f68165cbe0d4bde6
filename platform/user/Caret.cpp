// CreateCaret, DestroyCaret, SetCaretPos, GetCaretPos, ShowCaret, HideCaret.
//
// The caret is drawn by inverting its rectangle on the owner's client area, so drawing it
// twice takes it away. It is created hidden (hide count 1); ShowCaret and HideCaret count.
// While its window paints, the caret is taken off and drawn again after EndPaint.
//
// Not supported: blinking (the caret is steady; the blink time is only kept), grey carets
// (a bitmap handle of 1), patterned bitmap carets (a bitmap gives only its size).
#include "user/Caret.h"

#include "core/LastError.h"
#include "gdi/Gdi.h"
#include "user/PaintApi.h"
#include "user/Window.h"

namespace platform {

namespace {

struct CaretState {
    HWND owner;
    POINT position{0, 0};
    int width = 1;
    int height = 1;
    int hideCount = 1;
    bool drawn = false;
    int paintDepth = 0;
};

CaretState gCaret;
UINT gBlinkTime = 500;

RECT CaretRect()
{
    return RECT{gCaret.position.x, gCaret.position.y, gCaret.position.x + gCaret.width,
                gCaret.position.y + gCaret.height};
}

void Invert()
{
    HDC hdc = GetDC(gCaret.owner);
    if (!hdc)
        return;
    RECT area = CaretRect();
    InvertRect(hdc, &area);
    ReleaseDC(gCaret.owner, hdc);
}

bool ShouldShow()
{
    if (!gCaret.owner || !IsWindow(gCaret.owner) || gCaret.hideCount > 0 || gCaret.paintDepth > 0)
        return false;
    auto window = Window::Get(gCaret.owner);
    return window && IsShownOnScreen(*window);
}

// Puts the caret on the screen or takes it off so that it matches its state.
void Refresh()
{
    bool want = ShouldShow();
    if (want == gCaret.drawn)
        return;
    if (gCaret.owner && IsWindow(gCaret.owner))
        Invert();
    gCaret.drawn = want;
}

void TakeOff()
{
    if (gCaret.drawn && gCaret.owner && IsWindow(gCaret.owner))
        Invert();
    gCaret.drawn = false;
}

bool OwnedBy(HWND hwnd)
{
    return gCaret.owner && (!hwnd || hwnd == gCaret.owner);
}

}  // namespace

void Caret::PaintBegins(HWND hwnd)
{
    if (!gCaret.owner || hwnd != gCaret.owner)
        return;
    TakeOff();
    gCaret.paintDepth++;
}

void Caret::PaintEnds(HWND hwnd)
{
    if (!gCaret.owner || hwnd != gCaret.owner || gCaret.paintDepth == 0)
        return;
    gCaret.paintDepth--;
    Refresh();
}

HWND Caret::Owner()
{
    return gCaret.owner && IsWindow(gCaret.owner) ? gCaret.owner : HWND();
}

RECT Caret::Area()
{
    return Owner() ? CaretRect() : RECT{0, 0, 0, 0};
}

bool Caret::IsDrawn()
{
    return Owner() && gCaret.drawn;
}

}  // namespace platform

using platform::gCaret;

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height)
{
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    DestroyCaret();
    BITMAP info{};
    if (bitmap && GetObjectW(bitmap, sizeof info, &info)) {
        width = info.bmWidth;
        height = info.bmHeight;
    }
    gCaret = platform::CaretState{};
    gCaret.owner = hwnd;
    gCaret.width = width > 0 ? width : 1;
    gCaret.height = height > 0 ? height : 1;
    return TRUE;
}

BOOL DestroyCaret()
{
    if (!gCaret.owner)
        return FALSE;
    platform::TakeOff();
    gCaret = platform::CaretState{};
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    if (!gCaret.owner)
        return FALSE;
    if (gCaret.position.x == x && gCaret.position.y == y)
        return TRUE;
    platform::TakeOff();
    gCaret.position = POINT{x, y};
    platform::Refresh();
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point)
{
    if (!point || !gCaret.owner)
        return FALSE;
    *point = gCaret.position;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    if (!platform::OwnedBy(hwnd) || gCaret.hideCount == 0)
        return FALSE;
    gCaret.hideCount--;
    platform::Refresh();
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    if (!platform::OwnedBy(hwnd))
        return FALSE;
    gCaret.hideCount++;
    platform::Refresh();
    return TRUE;
}

UINT GetCaretBlinkTime()
{
    return platform::gBlinkTime;
}

BOOL SetCaretBlinkTime(UINT milliseconds)
{
    platform::gBlinkTime = milliseconds;
    return TRUE;
}
