// Input events of the display turned into window messages.
//
// Stylus and key events wait raw in the input thread's queue, behind the posted messages,
// and are given a window only when their message is taken (Input::Route), so that input
// follows the focus and capture as the messages before it left them.
// Stylus: a press goes to the capture window, else to the window under the stylus: each
// window there is asked with WM_NCHITTEST, and one answering HTTRANSPARENT passes the
// point to the window beneath it. A press on the client area is WM_LBUTTONDOWN with
// MK_LBUTTON and client coordinates; a press on a window's frame, caption or scroll bar
// goes to it as WM_NCLBUTTONDOWN with the hit-test code and screen coordinates, and the
// moves and the release of that press follow as WM_NCMOUSEMOVE and WM_NCLBUTTONUP.
// A double tap is WM_LBUTTONDBLCLK for classes with CS_DBLCLKS, else another
// WM_LBUTTONDOWN. A tap-and-hold is the handheld's context-menu gesture: after the
// WM_LBUTTONDOWN of the press, the window under the stylus gets WM_CONTEXTMENU with
// wParam the window and lParam the screen point (GN_CONTEXTMENU's meaning); the release
// still brings WM_LBUTTONUP. Disabled children pass presses to their parent; presses on a
// disabled top-level window (the owner of a modal dialog) are dropped.
// Keys: WM_KEYDOWN and WM_KEYUP to the focus window (else the active window); typed text
// becomes WM_CHAR, except the character that TranslateMessage makes from the key just
// pressed, which the host reports as text as well. Keys pressed and released while Alt is
// held (Alt itself included, Ctrl not held) and F10 are system keys: WM_SYSKEYDOWN and
// WM_SYSKEYUP, whose characters TranslateMessage makes WM_SYSCHAR; their lParam has the
// context bit (29) set while Alt is down.
// Close: WM_CLOSE to the root owner of the active top-level window, at once. Resize:
// top-level windows that filled the screen are resized to fill it again, and every
// top-level window gets WM_SETTINGCHANGE.
//
// Not supported: the right button (the display reports it as a hold), mouse wheel,
// WM_SETCURSOR, keys as system keys when no window has the focus.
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
#include <vector>

namespace platform {

namespace {

// The state of the latest input event (GetAsyncKeyState, GetCursorPos).
std::array<bool, 256> gKeyDown{};
std::array<bool, 256> gKeyToggled{};
// Read by PostMessageW on any thread for the message's point, so kept atomic.
std::atomic<DWORD> gStylus{0};
bool gStylusDown = false;
WCHAR gPendingChar = 0;  // the character the last key will make through TranslateMessage
constexpr LPARAM kAltContext = 0x20000000;  // lParam bit 29 of a key message: Alt is down
DWORD gInputThread = 0;  // the thread whose queue takes the input

// The state of the messages taken so far (GetKeyState).
std::array<bool, 256> gTakenDown{};
std::array<bool, 256> gTakenToggled{};

// The press as the routed messages left it: the window that took it and where.
struct Press {
    bool down = false;
    HWND target;
    LRESULT hit = HTCLIENT;
};
Press gPress;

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

void Queue(RawInput::Kind kind, POINT at, UINT key = 0, LPARAM keyData = 0)
{
    auto queue = MessageQueue::ForThread(gInputThread);
    if (!queue)
        return;
    RawInput raw;
    raw.kind = kind;
    raw.at = at;
    raw.key = key;
    raw.keyData = keyData;
    raw.modifiers = ModifierFlags();
    raw.time = GetTickCount();
    queue->PostInput(raw);
}

void StylusDown(POINT at, bool doubleTap)
{
    SetStylus(at);
    gStylusDown = true;
    gKeyDown[VK_LBUTTON] = true;
    Queue(doubleTap ? RawInput::Kind::DoubleTap : RawInput::Kind::StylusDown, at);
}

void StylusUp(POINT at)
{
    SetStylus(at);
    gStylusDown = false;
    gKeyDown[VK_LBUTTON] = false;
    Queue(RawInput::Kind::StylusUp, at);
}

// A hold without a press first (the right button) brings its own press.
void Hold(POINT at)
{
    if (!gStylusDown)
        StylusDown(at, false);
    Queue(RawInput::Kind::Hold, at);
}

void KeyDown(UINT key)
{
    if (key >= gKeyDown.size())
        return;
    bool repeat = gKeyDown[key];
    gKeyDown[key] = true;
    if (!repeat)
        gKeyToggled[key] = !gKeyToggled[key];
    gPendingChar = Input::CharacterOf(key, gKeyDown[VK_SHIFT], gKeyDown[VK_CONTROL]);
    LPARAM data = (repeat ? 0x40000001 : 1) | (gKeyDown[VK_MENU] ? kAltContext : 0);
    Queue(RawInput::Kind::KeyDown, Input::StylusPosition(), key, data);
}

void KeyUp(UINT key)
{
    if (key >= gKeyDown.size())
        return;
    gKeyDown[key] = false;
    // Alt's own release still counts as a key of Alt.
    bool alt = gKeyDown[VK_MENU] || key == VK_MENU;
    Queue(RawInput::Kind::KeyUp, Input::StylusPosition(), key, static_cast<LPARAM>(0xC0000001u) | (alt ? kAltContext : 0));
}

void Text(const std::u16string& text)
{
    size_t start = 0;
    if (!text.empty() && gPendingChar && text[0] == gPendingChar)
        start = 1;
    gPendingChar = 0;
    for (size_t i = start; i < text.size(); ++i)
        Queue(RawInput::Kind::Char, Input::StylusPosition(), text[i], 1);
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
    if (target)
        PostMessageW(target, WM_CLOSE, 0, 0);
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
        PostMessageW(hwnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
}

// Routing, when the input is taken.

LPARAM ClientPoint(HWND hwnd, POINT screen)
{
    auto window = Window::Get(hwnd);
    POINT origin = window ? window->ClientOrigin() : POINT{0, 0};
    return MAKELPARAM(screen.x - origin.x, screen.y - origin.y);
}

LPARAM ScreenPoint(POINT screen)
{
    return MAKELPARAM(screen.x, screen.y);
}

bool Message(MSG* msg, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd || !IsWindow(hwnd))
        return false;
    msg->hwnd = hwnd;
    msg->message = message;
    msg->wParam = wParam;
    msg->lParam = lParam;
    return true;
}

// The window under the stylus and the hit-test code it gives for the point. A window that
// answers HTTRANSPARENT passes the point on to what lies beneath it.
HWND WindowUnder(POINT at, LRESULT* hit)
{
    std::vector<HWND> passed;
    for (;;) {
        HWND hwnd = WindowTree::WindowAt(at, passed);
        if (!hwnd || Window::IsDesktop(hwnd))
            return HWND();
        LRESULT code = SendMessageW(hwnd, WM_NCHITTEST, 0, ScreenPoint(at));
        if (!IsWindow(hwnd))
            return HWND();
        if (code != HTTRANSPARENT) {
            *hit = code;
            return hwnd;
        }
        passed.push_back(hwnd);
    }
}

// The window a stylus event at the point goes to, when nothing has the capture: disabled
// children pass it to their parents (whose client area holds them); a disabled top-level
// window takes nothing, nor do its children (its owner's modal dialog runs), and neither
// does a point that hits nothing.
HWND StylusTarget(POINT at, LRESULT* hit)
{
    *hit = HTNOWHERE;
    auto window = Window::Get(WindowUnder(at, hit));
    while (window && !window->IsEnabled() && window->IsChild()) {
        window = ParentOf(*window);
        *hit = HTCLIENT;
    }
    if (!window || Window::IsDesktop(window->handle) || !window->IsEnabled() || *hit == HTNOWHERE ||
        *hit == HTERROR)
        return HWND();
    if (!IsWindowEnabled(WindowTree::TopLevelOf(window->handle)))
        return HWND();
    return window->handle;
}

bool RoutePress(const RawInput& raw, MSG* msg)
{
    bool doubleTap = raw.kind == RawInput::Kind::DoubleTap;
    HWND capture = Focus::CaptureWindow();
    LRESULT hit = HTCLIENT;
    HWND target = capture ? capture : StylusTarget(raw.at, &hit);
    auto window = Window::Get(target);
    if (!window)
        return false;
    if (hit != HTCLIENT)
        return Message(msg, target, doubleTap ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit),
                       ScreenPoint(raw.at));
    bool wantsDouble = doubleTap && (window->windowClass->style & CS_DBLCLKS);
    return Message(msg, target, wantsDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON | raw.modifiers,
                   ClientPoint(target, raw.at));
}

bool RouteMove(const RawInput& raw, MSG* msg)
{
    HWND capture = Focus::CaptureWindow();
    if (gPress.down && gPress.hit != HTCLIENT && !capture)
        return Message(msg, gPress.target, WM_NCMOUSEMOVE, static_cast<WPARAM>(gPress.hit), ScreenPoint(raw.at));
    LRESULT hit = HTCLIENT;
    HWND target = capture ? capture : StylusTarget(raw.at, &hit);
    return Message(msg, target, WM_MOUSEMOVE, (gPress.down ? MK_LBUTTON : 0) | raw.modifiers,
                   ClientPoint(target, raw.at));
}

bool RouteRelease(const RawInput& raw, MSG* msg)
{
    HWND capture = Focus::CaptureWindow();
    if (gPress.down && gPress.hit != HTCLIENT && !capture)
        return Message(msg, gPress.target, WM_NCLBUTTONUP, static_cast<WPARAM>(gPress.hit), ScreenPoint(raw.at));
    LRESULT hit = HTCLIENT;
    HWND target = capture ? capture : StylusTarget(raw.at, &hit);
    return Message(msg, target, WM_LBUTTONUP, raw.modifiers, ClientPoint(target, raw.at));
}

bool RouteHold(const RawInput& raw, MSG* msg)
{
    if (!gPress.down || gPress.hit != HTCLIENT)
        return false;
    return Message(msg, gPress.target, WM_CONTEXTMENU, static_cast<WPARAM>(gPress.target.value), ScreenPoint(raw.at));
}

// Alt combinations and F10 belong to the system (menus, accelerators with FALT); with Ctrl
// held, Alt makes an ordinary combination.
bool IsSystemKey(const RawInput& raw)
{
    return raw.key == VK_F10 || ((raw.keyData & kAltContext) && !(raw.modifiers & MK_CONTROL));
}

HWND KeyTarget()
{
    HWND focus = Focus::FocusWindow();
    return focus ? focus : Focus::ActiveWindow();
}

}  // namespace

void Input::Connect()
{
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    gInputThread = GetCurrentThreadId();
    DisplayLink::SetInputHandler(&Input::Handle);
}

void Input::Handle(const InputEvent& event)
{
    POINT at{event.x, event.y};
    using Type = InputEvent::Type;
    if (event.type != Type::Text && event.type != Type::KeyDown)
        gPendingChar = 0;
    switch (event.type) {
    case Type::StylusDown:
        StylusDown(at, false);
        break;
    case Type::StylusMove:
        SetStylus(at);
        Queue(RawInput::Kind::StylusMove, at);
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

bool Input::Route(const RawInput& raw, MSG* msg)
{
    bool stylus = raw.kind != RawInput::Kind::KeyDown && raw.kind != RawInput::Kind::KeyUp &&
                  raw.kind != RawInput::Kind::Char;
    *msg = MSG{HWND(), WM_NULL, 0, 0, raw.time, stylus ? raw.at : StylusPosition()};
    switch (raw.kind) {
    case RawInput::Kind::StylusDown:
    case RawInput::Kind::DoubleTap:
        return RoutePress(raw, msg);
    case RawInput::Kind::StylusMove:
        return RouteMove(raw, msg);
    case RawInput::Kind::StylusUp:
        return RouteRelease(raw, msg);
    case RawInput::Kind::Hold:
        return RouteHold(raw, msg);
    case RawInput::Kind::KeyDown:
        return Message(msg, KeyTarget(), IsSystemKey(raw) ? WM_SYSKEYDOWN : WM_KEYDOWN, raw.key, raw.keyData);
    case RawInput::Kind::KeyUp:
        return Message(msg, KeyTarget(), IsSystemKey(raw) ? WM_SYSKEYUP : WM_KEYUP, raw.key, raw.keyData);
    case RawInput::Kind::Char:
        return Message(msg, KeyTarget(), WM_CHAR, raw.key, raw.keyData);
    }
    return false;
}

void Input::Commit(const RawInput& raw, bool routed, const MSG& msg)
{
    if (raw.kind == RawInput::Kind::StylusDown || raw.kind == RawInput::Kind::DoubleTap) {
        bool frame = routed && (msg.message == WM_NCLBUTTONDOWN || msg.message == WM_NCLBUTTONDBLCLK);
        gPress = Press{true, routed ? msg.hwnd : HWND(), frame ? static_cast<LRESULT>(msg.wParam) : HTCLIENT};
    } else if (raw.kind == RawInput::Kind::StylusUp) {
        gPress = Press{};
    }
}

// Printable keys make characters: letters (upper case with Shift, control characters with
// Ctrl), digits, space, and the editing keys Enter, Backspace, Tab and Escape.
WCHAR Input::CharacterOf(UINT key, bool shift, bool control)
{
    if (key >= 'A' && key <= 'Z') {
        if (control)
            return static_cast<WCHAR>(key - 'A' + 1);
        return static_cast<WCHAR>(shift ? key : key + ('a' - 'A'));
    }
    if (key >= '0' && key <= '9' && !shift && !control)
        return static_cast<WCHAR>(key);
    if (key == VK_SPACE || key == VK_RETURN || key == VK_BACK || key == VK_TAB || key == VK_ESCAPE)
        return static_cast<WCHAR>(key);
    return 0;
}

void Input::MessageTaken(const MSG& msg)
{
    UINT key = static_cast<UINT>(msg.wParam);
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (key < gTakenDown.size()) {
            if (!gTakenDown[key])
                gTakenToggled[key] = !gTakenToggled[key];
            gTakenDown[key] = true;
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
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
    gPress = Press{};
    gPendingChar = 0;
    if (auto queue = MessageQueue::ForThread(gInputThread))
        queue->DropInput();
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
