// FindWindowW, SetForegroundWindow and GetForegroundWindow, within the process and
// across the processes of the device (the single-instance rule).
//
// FindWindowW looks at this process's top-level windows first, from the top of the
// z-order, then at the windows other processes registered. A search by class name that
// finds no window keeps the device's check lock until this process creates a window of
// that class, so two processes that each look for the other and then create their own end
// with one window (see WindowRegistry.h). A window of another process is
// represented here by a stand-in handle: IsWindow and GetClassNameW accept it,
// SetForegroundWindow asks the owning process to raise the window; messages cannot be
// sent or posted to it.
//
// Not supported: class atoms as class names; FindWindowExW.
#include "user/Foreground.h"

#include "core/LastError.h"
#include "core/WideText.h"
#include "user/Focus.h"
#include "user/InputApi.h"
#include "user/Window.h"
#include "user/WindowClass.h"
#include "user/WindowRegistry.h"
#include "user/WindowTree.h"

#include <map>

namespace platform {

namespace {

LRESULT ForeignProc(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

constexpr DWORD kNoThread = 0xFFFFFFFF;

bool Matches(std::u16string_view className, std::u16string_view title, LPCWSTR wantedClass, LPCWSTR wantedTitle)
{
    if (wantedClass && !EqualsIgnoreCase(className, wantedClass))
        return false;
    return !wantedTitle || title == std::u16string_view(wantedTitle);
}

void BringToFront(HWND hwnd, bool show)
{
    HWND top = WindowTree::TopLevelOf(hwnd);
    auto window = Window::Get(top);
    if (!window || window->foreignPid || window->destroying)
        return;
    if (show && !window->IsVisible())
        ShowWindow(top, SW_SHOWNA);
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (IsWindow(top) && window->IsEnabled())
        Focus::Activate(top, WA_ACTIVE);
}

}  // namespace

void Foreground::RaiseFromRequest(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    if (!window || window->IsChild() || window->foreignPid || window->threadId != GetCurrentThreadId())
        return;
    BringToFront(hwnd, true);
}

HWND Foreground::ForeignWindow(int pid, DWORD handle, const std::u16string& className)
{
    static auto* known = new std::map<std::pair<int, DWORD>, HWND>;
    auto key = std::make_pair(pid, handle);
    auto it = known->find(key);
    if (it != known->end() && Window::Get(it->second))
        return it->second;
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->name = className;
    windowClass->proc = ForeignProc;
    auto window = std::make_shared<Window>();
    window->windowClass = windowClass;
    window->proc = ForeignProc;
    window->threadId = kNoThread;
    window->foreignPid = pid;
    window->foreignHandle = handle;
    HWND hwnd = Window::Add(std::move(window));
    (*known)[key] = hwnd;
    return hwnd;
}

}  // namespace platform

using namespace platform;

HWND FindWindowW(LPCWSTR className, LPCWSTR title)
{
    if (className && IS_INTRESOURCE(className)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HWND();
    }
    for (HWND hwnd : WindowTree::Children(Window::Desktop())) {
        auto window = Window::Get(hwnd);
        if (window && !window->destroying && Matches(window->windowClass->name, window->text, className, title))
            return hwnd;
    }
    // A search by class is the single-instance check: atomic with the creation that follows.
    if (className)
        WindowRegistry::BeginCheck();
    HWND found{};
    for (const WindowRegistry::Entry& entry : WindowRegistry::OtherProcesses()) {
        if (Matches(entry.className, entry.title, className, title)) {
            found = Foreground::ForeignWindow(entry.pid, entry.handle, entry.className);
            break;
        }
    }
    if (className)
        WindowRegistry::EndCheck(className, found != HWND());
    return found;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    if (!window || Window::IsDesktop(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (window->foreignPid)
        return WindowRegistry::RequestRaise(window->foreignPid, window->foreignHandle) ? TRUE : FALSE;
    BringToFront(hwnd, false);
    return TRUE;
}

HWND GetForegroundWindow()
{
    return Focus::ActiveWindow();
}
