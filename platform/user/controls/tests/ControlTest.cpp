/*
 * Helpers that every control test shares. SetUp resets input, makes a visible popup parent the
 * size of the display through the message recorder, and gives it a reply that erases with the
 * button face brush; it then records only WM_COMMAND and clears what creation produced. Make
 * creates children of that parent, and Notices reads the recorded WM_COMMANDs back as id and code
 * pairs. Each input helper injects into the display and pumps messages before returning, so a test
 * can check state right after. Pixel and Screenshot pump first so that pending painting has
 * reached the screen.
 */
#include "user/controls/tests/ControlTest.h"

#include "testing/KeyStroke.h"
#include "testing/PngFile.h"

#include <cstdio>
#include <cstdlib>

namespace controlstest {

using platform::InputEvent;
using Type = InputEvent::Type;

void PrintTo(const Notice& notice, std::ostream* out)
{
    *out << notice.id << ":" << notice.code;
}

void ControlTest::SetUp()
{
    platform::Input::Reset();
    usertest::Pump();
    RECT screen{0, 0, platform::Display::Instance().Width(), platform::Display::Instance().Height()};
    parent = recorder.Create(0, WS_POPUP | WS_VISIBLE, HWND(), screen);
    // The parent's own background is erased here with the button face brush. Setting handled and
    // returning 1 reports the erase as done.
    recorder.reply = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM, bool* handled) -> LRESULT {
        if (message != WM_ERASEBKGND)
            return 0;
        RECT client;
        GetClientRect(hwnd, &client);
        // wParam carries the device context, which is turned back into an HDC through DWORD.
        FillRect(HDC(static_cast<DWORD>(wParam)), &client, GetSysColorBrush(COLOR_BTNFACE));
        *handled = true;
        return 1;
    };
    usertest::Pump();
    // From here on only WM_COMMAND is kept, and the messages from creating the parent are thrown
    // away.
    recorder.Only({WM_COMMAND});
    recorder.Clear();
}

void ControlTest::TearDown()
{
    recorder.Reset();
    platform::Input::Reset();
}

HWND ControlTest::Make(const char16_t* className, const char16_t* text, DWORD style, RECT rect, int id, DWORD exStyle)
{
    // WS_CHILD and WS_VISIBLE are always added to the given style. The control id travels in the
    // HMENU argument, and the rect's width and height come from its edges.
    HWND hwnd = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, parent,
                                HMENU(static_cast<DWORD>(id)), HINSTANCE(), nullptr);
    usertest::Pump();
    return hwnd;
}

std::vector<Notice> ControlTest::Notices() const
{
    std::vector<Notice> notices;
    for (const usertest::Recorded& each : recorder.Messages())
        if (each.message == WM_COMMAND)
            notices.push_back(Notice{LOWORD(each.wParam), HIWORD(each.wParam)});
    return notices;
}

void ControlTest::Inject(const InputEvent& event)
{
    platform::Display::Instance().Inject(event);
}

namespace {

// Only the type and position are set; every other field of the event keeps its default.
InputEvent Stylus(Type type, int x, int y)
{
    InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    return event;
}

}  // namespace

void ControlTest::Press(int x, int y)
{
    Inject(Stylus(Type::StylusDown, x, y));
    usertest::Pump();
}

void ControlTest::MoveTo(int x, int y)
{
    Inject(Stylus(Type::StylusMove, x, y));
    usertest::Pump();
}

void ControlTest::Release(int x, int y)
{
    Inject(Stylus(Type::StylusUp, x, y));
    usertest::Pump();
}

void ControlTest::Tap(int x, int y)
{
    Press(x, y);
    Release(x, y);
}

void ControlTest::DoubleTap(int x, int y)
{
    // A full tap comes first; the DoubleTap event then stands in for the second press and is
    // closed by a release.
    Tap(x, y);
    Inject(Stylus(Type::DoubleTap, x, y));
    usertest::Pump();
    Release(x, y);
}

void ControlTest::Drag(POINT from, POINT to)
{
    Press(from.x, from.y);
    // The stylus passes through one midpoint, rounded down by integer division: from 10 to 31 it
    // moves through 20.
    MoveTo((from.x + to.x) / 2, (from.y + to.y) / 2);
    MoveTo(to.x, to.y);
    Release(to.x, to.y);
}

void ControlTest::Key(const char* name)
{
    platform::KeyStroke stroke;
    std::string error;
    // If the name fails to parse, the ASSERT fails the test and returns from Key before any event
    // is sent.
    ASSERT_TRUE(platform::ParseKeyStroke(name, stroke, error)) << error;
    for (const InputEvent& event : platform::KeyStrokeEvents(stroke)) {
        Inject(event);
        usertest::Pump();
    }
}

void ControlTest::Type(const char16_t* text)
{
    InputEvent event;
    event.type = Type::Text;
    event.text = text;
    Inject(event);
    usertest::Pump();
}

DWORD ControlTest::Pixel(int x, int y) const
{
    usertest::Pump();
    return platform::Display::Instance().Screen().Pixel(x, y);
}

void ControlTest::Screenshot(const char* name)
{
    usertest::Pump();
    const char* dir = std::getenv("VARNOCK_TEST_DIR");
    // The directory comes from an environment variable, or the current directory if it is unset,
    // and the file is named controls-NAME.png.
    std::string path = std::string(dir ? dir : ".") + "/controls-" + name + ".png";
    std::string error;
    EXPECT_TRUE(platform::WritePng(platform::Display::Instance().Screen(), path, error)) << error;
}

std::u16string TextOf(HWND hwnd)
{
    // At most 511 characters are read, leaving room for the terminator.
    WCHAR buffer[512] = {};
    GetWindowTextW(hwnd, buffer, 512);
    return buffer;
}

}  // namespace controlstest
