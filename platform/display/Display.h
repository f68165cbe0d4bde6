// The device screen and the backend that shows it: an SDL2 window or memory only.
// Every input, from the host window or from a test, enters through Inject.
//
// The SDL2 backend lives in a module of its own (libplatform_display_sdl.so, beside this
// library) that is loaded only when a real window is first needed, so that programs that
// never show one (the device's tool, the installer without a message) never map SDL2 and
// the X11, Wayland and audio libraries it brings.
#pragma once

#include "core/WinTypes.h"
#include "gdi/Surface.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

struct InputEvent {
    enum class Type {
        StylusDown,  // x, y in screen pixels
        StylusMove,
        StylusUp,
        DoubleTap,   // a second tap close in time and place to the first
        Hold,        // tap-and-hold (right button, or a press held 600 ms)
        KeyDown,     // key: a virtual-key code
        KeyUp,
        Text,        // text: typed text, IME text included (becomes WM_CHAR)
        Close,       // the host window's close button
        Resize,      // width, height: the new screen size
    };
    Type type = Type::StylusDown;
    int x = 0;
    int y = 0;
    UINT key = 0;
    std::u16string text;
    int width = 0;
    int height = 0;
};

// What a host window reports, already in screen pixels. The stylus sequences are:
//   tap:         StylusDown, StylusMove*, StylusUp
//   double tap:  StylusDown, StylusUp, DoubleTap, StylusMove*, StylusUp
//                (DoubleTap stands in for the second StylusDown)
//   hold:        StylusDown, StylusMove*, Hold, StylusMove*, StylusUp
//                (the right button gives StylusDown and Hold at once)
// A key with text gives KeyDown, Text, KeyUp; modifiers come as keys of their own.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    // Shows the changed part of the screen.
    virtual void Present(const Surface& screen, const RECT& changed) = 0;
    // Turns pending host events into input (through Display::Inject); waits at most
    // timeoutMs for one (0: only what is pending, -1: no limit). Returns true when any
    // arrived. The headless backend never has any and returns at once.
    virtual bool PumpEvents(int timeoutMs) = 0;
    virtual bool IsHeadless() const = 0;
    // A wait cursor shown over the screen while the program is busy.
    virtual void ShowWaitCursor(bool show) = 0;
};

class Display;

// Whether the host has a display a window could be opened on (DISPLAY, WAYLAND_DISPLAY, or
// SDL_VIDEODRIVER naming another video driver).
bool HostHasDisplay();

// The entry point of the SDL2 backend's module: a new backend showing the display's
// screen, or null (after one line on stderr) when no window can be opened.
using OpenSdlBackendFunction = DisplayBackend* (*)(Display& display, int scale);
inline constexpr const char* kSdlBackendModule = "libplatform_display_sdl.so";
inline constexpr const char* kSdlBackendEntry = "VarnockOpenSdlBackend";

class Display {
public:
    static Display& Instance();

    // Chooses the backend once, before the first window: headless, or an SDL2 window at
    // the given scale. The window opens when it is first needed (the first Present,
    // PumpEvents or IsHeadless); it falls back to headless with a message when no display
    // can be opened.
    bool Open(int width, int height, int scale, bool headless);
    void Close();

    Surface& Screen() { return screen_; }
    int Width() const { return screen_.Width(); }
    int Height() const { return screen_.Height(); }
    bool IsHeadless();
    int Scale() const { return scale_; }

    // Marks part of the screen as changed; Present shows what changed since the last one.
    void Invalidate(const RECT& area);
    void Present();
    bool PumpEvents(int timeoutMs);
    void ShowWaitCursor(bool show);
    bool WaitCursorShown() const { return waitCursor_; }

    // Bookkeeping of Invalidate and Present, for tests: the area not yet presented (empty
    // when none), how many presents reached the backend and the area of the last one.
    RECT PendingArea() const { return changed_; }
    int PresentCount() const { return presentCount_; }
    RECT LastPresentedArea() const { return lastPresented_; }

    // The window system registers the handler that turns input into messages.
    void SetInputHandler(std::function<void(const InputEvent&)> handler);
    void Inject(const InputEvent& event);

    // A resize changes the screen (the window system then tells its windows).
    void ResizeScreen(int width, int height);

private:
    void OpenWindowIfWanted();

    Surface screen_{240, 320, 0xFFFFFF};
    std::unique_ptr<DisplayBackend> backend_;
    bool windowWanted_ = false;  // Open asked for a real window that is not open yet
    std::function<void(const InputEvent&)> handler_;
    RECT changed_{0, 0, 0, 0};
    RECT lastPresented_{0, 0, 0, 0};
    int presentCount_ = 0;
    int scale_ = 1;
    bool waitCursor_ = false;
};

}  // namespace platform
