// What the tests of the program's dialogs share: stylus and key input injected as a user's,
// a driver that plays steps inside modal loops (dialogs, sheets, message boxes), pixel
// reads and screenshots at both screen sizes.
#pragma once

#include "commctrl/PropertySheet.h"
#include "commctrl/TabControl.h"
#include "display/Display.h"
#include "testing/KeyStroke.h"
#include "testing/PngFile.h"
#include "user/Input.h"
#include "user/ModalLoop.h"
#include "user/User.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace uitest {

using platform::InputEvent;

inline void Inject(const std::vector<InputEvent>& events)
{
    for (const InputEvent& event : events)
        platform::Display::Instance().Inject(event);
}

inline InputEvent Stylus(InputEvent::Type type, POINT at)
{
    InputEvent event;
    event.type = type;
    event.x = at.x;
    event.y = at.y;
    return event;
}

inline POINT ToScreen(HWND hwnd, POINT client)
{
    ClientToScreen(hwnd, &client);
    return client;
}

inline POINT Centre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The input of a tap, a double tap or a tap-and-hold at a screen point; it is taken when a
// loop next runs.
inline void TapAt(POINT screen)
{
    Inject({Stylus(InputEvent::Type::StylusDown, screen), Stylus(InputEvent::Type::StylusUp, screen)});
}
inline void DoubleTapAt(POINT screen)
{
    Inject({Stylus(InputEvent::Type::StylusDown, screen), Stylus(InputEvent::Type::StylusUp, screen),
            Stylus(InputEvent::Type::DoubleTap, screen), Stylus(InputEvent::Type::StylusUp, screen)});
}
inline void Tap(HWND hwnd, POINT client)
{
    TapAt(ToScreen(hwnd, client));
}
inline void DoubleTap(HWND hwnd, POINT client)
{
    DoubleTapAt(ToScreen(hwnd, client));
}
// A tap in the middle of a window (a button, a tab).
inline void TapWindow(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    TapAt(Centre(rect));
}

// The page a property sheet shows, a control on it, and a tap on one of its tabs.
inline HWND SheetPage(HWND sheet)
{
    return PropSheet_GetCurrentPageHwnd(sheet);
}

inline HWND SheetControl(HWND sheet, int id)
{
    return GetDlgItem(SheetPage(sheet), id);
}

inline void ShowSheetPage(HWND sheet, int index)
{
    RECT tab{};
    HWND tabs = PropSheet_GetTabControl(sheet);
    TabCtrl_GetItemRect(tabs, index, &tab);
    Tap(tabs, Centre(tab));
}

// A key by its script name ("Enter", "Space", "Ctrl+Tab").
inline void Key(const char* name)
{
    platform::KeyStroke stroke;
    std::string error;
    ASSERT_TRUE(platform::ParseKeyStroke(name, stroke, error)) << error;
    Inject(platform::KeyStrokeEvents(stroke));
}

inline void Type(const char16_t* text)
{
    InputEvent event;
    event.type = InputEvent::Type::Text;
    event.text = text;
    Inject({event});
}

// Runs the thread's messages until none is waiting (WM_QUIT is left in place).
inline void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, HWND(), 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT)
            return;
        PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE);
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

inline DWORD ScreenPixel(int x, int y)
{
    return platform::Display::Instance().Screen().Pixel(x, y);
}
inline DWORD ClientPixel(HWND hwnd, POINT client)
{
    POINT at = ToScreen(hwnd, client);
    return ScreenPixel(at.x, at.y);
}

inline std::u16string WindowText(HWND hwnd)
{
    WCHAR buffer[512] = {};
    GetWindowTextW(hwnd, buffer, 512);
    return buffer;
}

// Writes the screen as it is to the test directory; the name says what it shows.
inline void Screenshot(const std::string& name)
{
    const char* dir = std::getenv("VARNOCK_TEST_DIR");
    std::string error;
    EXPECT_TRUE(platform::WritePng(platform::Display::Instance().Screen(), std::string(dir ? dir : ".") + "/" + name,
                                   error))
        << error;
}

// Changes the screen's size as the host window's resize would.
inline void ResizeScreen(int width, int height)
{
    InputEvent resize;
    resize.type = InputEvent::Type::Resize;
    resize.width = width;
    resize.height = height;
    platform::Display::Instance().Inject(resize);
}

// Plays steps inside modal loops: each time the innermost modal loop has nothing left to
// do, the next step runs with that loop's window (a dialog, a sheet, a message box). A loop
// is idle only once the input of the last step has been taken, so a loop still running
// after the last step is a fault of the test: it is reported and its window destroyed,
// so a test never hangs.
class ModalDriver {
public:
    using Step = std::function<void(HWND modal)>;

    explicit ModalDriver(std::vector<Step> steps) : steps_(std::move(steps))
    {
        platform::SetModalLoopHook([this](HWND modal) { OnIdle(modal); });
    }
    ~ModalDriver() { platform::SetModalLoopHook(nullptr); }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    size_t Played() const { return next_; }
    bool Finished() const { return next_ == steps_.size(); }

private:
    void OnIdle(HWND modal)
    {
        if (next_ < steps_.size()) {
            steps_[next_++](modal);
            return;
        }
        std::u16string caption = WindowText(modal);
        ADD_FAILURE() << "a modal loop still runs after the last step: " << std::string(caption.begin(), caption.end());
        DestroyWindow(modal);
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
};

}  // namespace uitest
