// CreateWindowExW and DestroyWindow.
//
// Creation sends, in this order: WM_NCCREATE, WM_CREATE (a -1 result destroys the window
// and creation fails), WM_SIZE and WM_MOVE with the first client size and position, and
// for WS_VISIBLE what ShowWindow sends (WM_SHOWWINDOW, then for a top-level window the
// activation: WM_ACTIVATE and WM_SETFOCUS). The window does not have WS_VISIBLE during
// WM_CREATE.
// Destruction: owned windows are destroyed first; the window is hidden (focus, activation
// and capture move on, WM_KILLFOCUS and WM_ACTIVATE included); WM_DESTROY goes to the
// window and then to its descendants, parents first; WM_NCDESTROY goes to the descendants
// and then to the window, children first; after its WM_NCDESTROY a handle is dead.
//
// Not supported: WM_GETMINMAXINFO, WM_NCCALCSIZE and WM_PARENTNOTIFY are not sent;
// class menus; MDI.
#include "core/LastError.h"
#include "user/Focus.h"
#include "user/Input.h"
#include "user/MessageQueue.h"
#include "user/PaintState.h"
#include "user/SystemMetrics.h"
#include "user/Window.h"
#include "user/WindowClass.h"
#include "user/WindowRegistry.h"
#include "user/WindowTree.h"

namespace platform {

namespace {

constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;

// Default positions: a top-level window fills the screen, a child starts at 0, 0.
void ApplyDefaults(CREATESTRUCTW& cs, bool child)
{
    if (cs.x == CW_USEDEFAULT) {
        cs.x = 0;
        cs.y = 0;
    }
    if (cs.cx == CW_USEDEFAULT) {
        auto desktop = Window::Get(Window::Desktop());
        cs.cx = child ? 0 : desktop->Width() - cs.x;
        cs.cy = child ? 0 : desktop->Height() - cs.y;
    }
    if (cs.y == CW_USEDEFAULT)
        cs.y = 0;
    if (cs.cy == CW_USEDEFAULT)
        cs.cy = 0;
    cs.cx = cs.cx < 0 ? 0 : cs.cx;
    cs.cy = cs.cy < 0 ? 0 : cs.cy;
}

void SendFirstSizeAndMove(const Window& window)
{
    RECT client = window.ClientRect();
    RECT inner = window.ClientInWindow();
    SendMessageW(window.handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (IsWindow(window.handle))
        SendMessageW(window.handle, WM_MOVE, 0,
                     MAKELPARAM(window.rect.left + inner.left, window.rect.top + inner.top));
}

void SendDestroy(HWND hwnd)
{
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    for (HWND child : WindowTree::Children(hwnd))
        if (IsWindow(child))
            SendDestroy(child);
}

// Sends WM_NCDESTROY children first and frees each window after its message.
void SendFinalDestroy(HWND hwnd)
{
    for (HWND child : WindowTree::Children(hwnd))
        if (IsWindow(child))
            SendFinalDestroy(child);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    auto window = Window::Get(hwnd);
    if (!window)
        return;
    WindowTree::Unlink(*window);
    window->windowClass->windowCount--;
    if (auto queue = MessageQueue::ForThread(window->threadId)) {
        queue->DropMessagesFor(hwnd);
        queue->DropTimersFor(hwnd);
    }
    if (!window->IsChild())
        WindowRegistry::Forget(hwnd);
    Window::Remove(hwnd);
}

void MarkDestroying(Window& window)
{
    window.destroying = true;
    for (HWND child : window.children)
        if (auto each = Window::Get(child))
            MarkDestroying(*each);
}

}  // namespace

}  // namespace platform

using namespace platform;

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parentHandle, HMENU menu, HINSTANCE instance, LPVOID param)
{
    if (!className || IS_INTRESOURCE(className)) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return HWND();
    }
    Input::Connect();
    auto windowClass = WindowClass::Find(className);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return HWND();
    }
    bool child = (style & WS_CHILD) != 0;
    auto parent = Window::Get(parentHandle);
    if ((parentHandle && !parent) || (child && !parent)) {
        SetLastError(child && !parentHandle ? ERROR_TLW_WITH_WSCHILD : ERROR_INVALID_WINDOW_HANDLE);
        return HWND();
    }
    CREATESTRUCTW cs{param, instance, menu, parentHandle, height, width, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    ApplyDefaults(cs, child);

    auto window = std::make_shared<Window>();
    window->threadId = GetCurrentThreadId();
    window->windowClass = windowClass;
    window->style = style & ~WS_VISIBLE;
    window->exStyle = exStyle;
    window->rect = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    window->proc = windowClass->proc;
    window->instance = instance;
    window->extraBytes.assign(static_cast<size_t>(windowClass->windowExtra), 0);
    window->isDialog = windowClass->windowExtra >= DLGWINDOWEXTRA;
    if (child) {
        window->parent = parentHandle;
        window->id = static_cast<LONG_PTR>(menu.value);
    } else {
        window->parent = Window::Desktop();
        window->owner = parentHandle ? WindowTree::TopLevelOf(parentHandle) : HWND();
        if (Window::IsDesktop(window->owner))
            window->owner = HWND();
        window->id = static_cast<LONG_PTR>(menu.value);
    }
    // WM_SETTEXT is not sent for the first text; DefWindowProc's WM_NCCREATE keeps it.
    HWND hwnd = Window::Add(window);
    if (!hwnd) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return HWND();
    }
    windowClass->windowCount++;
    WindowTree::Link(*window, child ? HWND_BOTTOM : HWND_TOP);

    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        SetLastError(ERROR_INVALID_PARAMETER);
        return HWND();
    }
    if (!IsWindow(hwnd))
        return HWND();
    SendFirstSizeAndMove(*window);
    if (!child && IsWindow(hwnd))
        WindowRegistry::Remember(hwnd);
    if ((style & WS_VISIBLE) && IsWindow(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    return IsWindow(hwnd) ? hwnd : HWND();
}

BOOL DestroyWindow(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    if (!window || Window::IsDesktop(hwnd) || (window->threadId && window->threadId != GetCurrentThreadId())) {
        SetLastError(window ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (window->destroying)
        return TRUE;
    for (HWND owned : WindowTree::OwnedBy(hwnd))
        DestroyWindow(owned);
    if (!IsWindow(hwnd))
        return TRUE;
    bool shown = IsShownOnScreen(*window);
    RECT area = window->ScreenRect();
    MarkDestroying(*window);
    Focus::WindowGoingAway(hwnd, true);
    if (!IsWindow(hwnd))
        return TRUE;
    window->style &= ~WS_VISIBLE;
    if (shown)
        PaintState::InvalidateScreen(area);
    SendDestroy(hwnd);
    if (IsWindow(hwnd))
        SendFinalDestroy(hwnd);
    return TRUE;
}
