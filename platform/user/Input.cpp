// Input events of the display turned into posted window messages.
//
// Stylus: a press goes to the window under it (or the capture window) as WM_LBUTTONDOWN
// with MK_LBUTTON and client coordinates; a press on a window's frame, caption or scroll
// bar goes to it as WM_NCLBUTTONDOWN with the hit-test code and screen coordinates, and
// the moves and the release of that press follow as WM_NCMOUSEMOVE and WM_NCLBUTTONUP.
// A double tap is WM_LBUTTONDBLCLK for classes with CS_DBLCLKS, else another
// WM_LBUTTONDOWN. A tap-and-hold is the handheld's context-menu gesture: after the
// WM_LBUTTONDOWN of the press, the window under the stylus gets WM_CONTEXTMENU with
// wParam the window and lParam the screen point (GN_CONTEXTMENU's meaning); the release
// still brings WM_LBUTTONUP. Disabled children pass presses to their parent; presses on a
// disabled top-level window (the owner of a modal dialog) are dropped.
// Keys: WM_KEYDOWN and WM_KEYUP to the focus window (else the active window); typed text
// becomes WM_CHAR, except the character that TranslateMessage makes from the key just
// pressed, which the host reports as text as well.
// Close: WM_CLOSE to the root owner of the active top-level window. Resize: top-level windows that filled
// the screen are resized to fill it again, and every top-level window gets
// WM_SETTINGCHANGE.
//
// Not supported: the right button (the display reports it as a hold), mouse wheel,
// WM_SETCURSOR, WM_MOUSEACTIVATE.
#include "user/Input.h"

#include "core/DateTime.h"
#include "display/Display.h"
#include "user/DisplayLink.h"
#include "user/Focus.h"
#include "user/InputApi.h"
#include "user/MessageQueue.h"
#include "user/PaintState.h"
#include "user/Window.h"
#include "user/WindowClass.h"
#include "user/WindowTree.h"

#include <array>
#include <atomic>

namespace platform {

namespace {

std::array<bool, 256> gKeyDown{};
std::array<bool, 256> gKeyToggled{};
std::array<bool, 256> gTakenDown{};
std::array<bool, 256> gTakenToggled{};
// Read by PostMessageW on any thread for the message's point, so kept atomic.
std::atomic<DWORD> gStylus{0};
bool gStylusDown = false;
HWND gPressTarget;          // the window that got the press
LRESULT gPressHit = HTCLIENT;
WCHAR gPendingChar = 0;     // the character the last key will make through TranslateMessage

void SetStylus(POINT at)
{
    gStylus = static_cast<DWORD>(MAKELONG(at.x, at.y));
}

WPARAM ModifierFlags()
{
    WPARAM flags = 0;
    if (gKeyDown[VK_SHIFT])
        flags |= MK_SHIFT;
    if (gKeyDown[VK_CONTROL])
        flags |= MK_CONTROL;
    return flags;
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd)
        PostMessageW(hwnd, message, wParam, lParam);
}

LPARAM ClientPoint(const Window& window, POINT screen)
{
    POINT origin = window.ClientOrigin();
    return MAKELPARAM(screen.x - origin.x, screen.y - origin.y);
}

// The window a stylus press at the point goes to: disabled children pass it to their
// parents; a disabled top-level window takes nothing.
HWND PressTarget(POINT screen)
{
    HWND hwnd = WindowTree::WindowAt(screen);
    auto window = Window::Get(hwnd);
    while (window && !window->IsEnabled() && window->IsChild())
        window = ParentOf(*window);
    if (!window || Window::IsDesktop(window->handle) || !window->IsEnabled())
        return HWND();
    return window->handle;
}

void StylusDown(POINT at, bool doubleTap)
{
    SetStylus(at);
    gStylusDown = true;
    gKeyDown[VK_LBUTTON] = true;
    HWND capture = Focus::CaptureWindow();
    HWND target = capture ? capture : PressTarget(at);
    auto window = Window::Get(target);
    gPressTarget = target;
    gPressHit = HTCLIENT;
    if (!window)
        return;
    gPressHit = capture ? HTCLIENT : window->HitTest(at);
    if (gPressHit != HTCLIENT) {
        Post(target, doubleTap ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN, static_cast<WPARAM>(gPressHit),
             MAKELPARAM(at.x, at.y));
        return;
    }
    bool wantsDouble = doubleTap && (window->windowClass->style & CS_DBLCLKS);
    Post(target, wantsDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON | ModifierFlags(), ClientPoint(*window, at));
}

void StylusMove(POINT at)
{
    SetStylus(at);
    HWND capture = Focus::CaptureWindow();
    if (gStylusDown && gPressHit != HTCLIENT && !capture) {
        Post(gPressTarget, WM_NCMOUSEMOVE, static_cast<WPARAM>(gPressHit), MAKELPARAM(at.x, at.y));
        return;
    }
    HWND target = capture ? capture : PressTarget(at);
    if (auto window = Window::Get(target))
        Post(target, WM_MOUSEMOVE, (gStylusDown ? MK_LBUTTON : 0) | ModifierFlags(), ClientPoint(*window, at));
}

void StylusUp(POINT at)
{
    SetStylus(at);
    bool wasDown = gStylusDown;
    gStylusDown = false;
    gKeyDown[VK_LBUTTON] = false;
    HWND capture = Focus::CaptureWindow();
    if (wasDown && gPressHit != HTCLIENT && !capture) {
        Post(gPressTarget, WM_NCLBUTTONUP, static_cast<WPARAM>(gPressHit), MAKELPARAM(at.x, at.y));
        gPressHit = HTCLIENT;
        return;
    }
    HWND target = capture ? capture : PressTarget(at);
    if (auto window = Window::Get(target))
        Post(target, WM_LBUTTONUP, ModifierFlags(), ClientPoint(*window, at));
}

void Hold(POINT at)
{
    if (!gStylusDown)
        StylusDown(at, false);
    if (gPressHit != HTCLIENT || !IsWindow(gPressTarget))
        return;
    Post(gPressTarget, WM_CONTEXTMENU, static_cast<WPARAM>(gPressTarget.value), MAKELPARAM(at.x, at.y));
}

HWND KeyTarget()
{
    HWND focus = Focus::FocusWindow();
    return focus ? focus : Focus::ActiveWindow();
}

// The character TranslateMessage will make of a key; 0 for none.
WCHAR CharacterOfKey(UINT key)
{
    if (key >= 'A' && key <= 'Z')
        return gKeyDown[VK_CONTROL] ? 0 : static_cast<WCHAR>(gKeyDown[VK_SHIFT] ? key : key + ('a' - 'A'));
    if (key >= '0' && key <= '9' && !gKeyDown[VK_SHIFT] && !gKeyDown[VK_CONTROL])
        return static_cast<WCHAR>(key);
    if (key == VK_SPACE || key == VK_RETURN || key == VK_BACK || key == VK_TAB || key == VK_ESCAPE)
        return static_cast<WCHAR>(key);
    return 0;
}

void KeyDown(UINT key)
{
    if (key >= gKeyDown.size())
        return;
    bool repeat = gKeyDown[key];
    gKeyDown[key] = true;
    if (!repeat)
        gKeyToggled[key] = !gKeyToggled[key];
    gPendingChar = CharacterOfKey(key);
    Post(KeyTarget(), WM_KEYDOWN, key, repeat ? 0x40000001 : 1);
}

void KeyUp(UINT key)
{
    if (key >= gKeyDown.size())
        return;
    gKeyDown[key] = false;
    Post(KeyTarget(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

void Text(const std::u16string& text)
{
    size_t start = 0;
    if (!text.empty() && gPendingChar && text[0] == gPendingChar)
        start = 1;
    gPendingChar = 0;
    HWND target = KeyTarget();
    for (size_t i = start; i < text.size(); ++i)
        Post(target, WM_CHAR, text[i], 1);
}

// The host window's close button closes the program, not only the box in front: the
// close goes to the window at the root of the active window's owners, so closing during a
// message box or dialog reaches the main window, which then ends the loops cleanly.
void Close()
{
    HWND target = Focus::ActiveWindow();
    for (auto window = Window::Get(target); window && window->owner; window = Window::Get(window->owner))
        target = window->owner;
    if (!target) {
        for (HWND hwnd : WindowTree::Children(Window::Desktop())) {
            auto window = Window::Get(hwnd);
            if (window && window->IsVisible()) {
                target = hwnd;
                break;
            }
        }
    }
    Post(target, WM_CLOSE, 0, 0);
}

constexpr UINT SPI_SETWORKAREA = 47;

void Resize(int width, int height)
{
    auto desktop = Window::Get(Window::Desktop());
    RECT old = desktop->rect;
    desktop->rect = RECT{0, 0, width, height};
    for (HWND hwnd : WindowTree::Children(desktop->handle)) {
        auto window = Window::Get(hwnd);
        if (window && EqualRect(&window->rect, &old))
            SetWindowPos(hwnd, HWND(), 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    PaintState::InvalidateScreen(desktop->rect);
    PaintState::Invalidate(*desktop, nullptr, true);
    for (HWND hwnd : WindowTree::Children(desktop->handle))
        Post(hwnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
}

}  // namespace

void Input::Connect()
{
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    DisplayLink::SetInputHandler(&Input::Handle);
}

void Input::Handle(const InputEvent& event)
{
    POINT at{event.x, event.y};
    using Type = InputEvent::Type;
    if (event.type != Type::Text)
        gPendingChar = event.type == Type::KeyDown ? gPendingChar : 0;
    switch (event.type) {
    case Type::StylusDown:
        StylusDown(at, false);
        break;
    case Type::StylusMove:
        StylusMove(at);
        break;
    case Type::StylusUp:
        StylusUp(at);
        break;
    case Type::DoubleTap:
        StylusDown(at, true);
        break;
    case Type::Hold:
        Hold(at);
        break;
    case Type::KeyDown:
        KeyDown(event.key);
        break;
    case Type::KeyUp:
        KeyUp(event.key);
        break;
    case Type::Text:
        Text(event.text);
        break;
    case Type::Close:
        Close();
        break;
    case Type::Resize:
        Resize(event.width > 0 ? event.width : DisplayLink::ScreenWidth(),
               event.height > 0 ? event.height : DisplayLink::ScreenHeight());
        break;
    }
}

void Input::MessageTaken(const MSG& msg)
{
    UINT key = static_cast<UINT>(msg.wParam);
    switch (msg.message) {
    case WM_KEYDOWN:
        if (key < gTakenDown.size()) {
            if (!gTakenDown[key])
                gTakenToggled[key] = !gTakenToggled[key];
            gTakenDown[key] = true;
        }
        break;
    case WM_KEYUP:
        if (key < gTakenDown.size())
            gTakenDown[key] = false;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        gTakenDown[VK_LBUTTON] = true;
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        gTakenDown[VK_LBUTTON] = false;
        break;
    default:
        break;
    }
}

bool Input::IsKeyDown(UINT key, bool async)
{
    const auto& state = async ? gKeyDown : gTakenDown;
    return key < state.size() && state[key];
}

bool Input::IsKeyToggled(UINT key, bool async)
{
    const auto& state = async ? gKeyToggled : gTakenToggled;
    return key < state.size() && state[key];
}

POINT Input::StylusPosition()
{
    DWORD packed = gStylus;
    return POINT{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))};
}

void Input::Reset()
{
    gKeyDown.fill(false);
    gKeyToggled.fill(false);
    gTakenDown.fill(false);
    gTakenToggled.fill(false);
    gStylusDown = false;
    gPressTarget = HWND();
    gPressHit = HTCLIENT;
    gPendingChar = 0;
}

}  // namespace platform

using platform::Input;

namespace {

SHORT KeyState(int virtualKey, bool async)
{
    if (virtualKey < 0)
        return 0;
    UINT key = static_cast<UINT>(virtualKey);
    SHORT state = Input::IsKeyDown(key, async) ? static_cast<SHORT>(0x8000) : 0;
    return static_cast<SHORT>(state | (Input::IsKeyToggled(key, async) ? 1 : 0));
}

}  // namespace

SHORT GetKeyState(int virtualKey)
{
    return KeyState(virtualKey, false);
}

SHORT GetAsyncKeyState(int virtualKey)
{
    return KeyState(virtualKey, true);
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    *point = Input::StylusPosition();
    return TRUE;
}
