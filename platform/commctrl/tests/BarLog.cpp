/*
 * Test support for the bar controls: a parent window that logs what the bars send it, stylus and
 * key helpers, and pixel and screenshot helpers. CreateParent routes the recorder's reply hook to
 * Reply, which turns each WM_COMMAND, WM_NOTIFY, WM_CLOSE and WM_HELP to the parent into a Heard
 * entry in heard and passes it to onHeard. WM_DRAWITEM records go into drawn instead. Matches and
 * Describe compare and print the log, where kAny in an expected field matches any value. Reset
 * clears the recorder and the log between tests.
 */
#include "BarLog.h"

#include "commctrl/CommCtrl.h"
#include "commctrl/CommandBands.h"
#include "commctrl/StatusBar.h"
#include "testing/PngFile.h"
#include "user/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace bartest {

namespace {

using platform::InputEvent;

// Each input helper below injects into the display and then pumps, so the bar has handled the
// event before the test's next step.
void Inject(InputEvent::Type type, POINT at, UINT key = 0)
{
    InputEvent event;
    event.type = type;
    event.x = at.x;
    event.y = at.y;
    event.key = key;
    platform::Display::Instance().Inject(event);
}

// Only the expected side is a wildcard: Same(kAny, 5) is true, and Same(5, kAny) is false.
bool Same(long long expected, long long got)
{
    return expected == kAny || expected == got;
}

// The item a notification names, for the codes whose record carries one.
long long ItemOf(const NMHDR& header)
{
    // Notification codes with no item in their record get kAny, so an expectation naming an item
    // for them fails.
    switch (header.code) {
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK:
        return static_cast<long long>(reinterpret_cast<const NMMOUSE&>(header).dwItemSpec);
    case RBN_BEGINDRAG:
    case RBN_ENDDRAG:
    case RBN_DELETINGBAND:
        return reinterpret_cast<const NMREBAR&>(header).uBand;
    default:
        return kAny;
    }
}

const char* MessageName(UINT message)
{
    switch (message) {
    case WM_COMMAND:
        return "WM_COMMAND";
    case WM_NOTIFY:
        return "WM_NOTIFY";
    case WM_CLOSE:
        return "WM_CLOSE";
    case WM_HELP:
        return "WM_HELP";
    default:
        return "WM_?";
    }
}

std::string CodeName(UINT message, long long code)
{
    // Codes of other messages print as plain numbers, and kAny prints as nothing.
    if (message != WM_NOTIFY || code == kAny)
        return code == kAny ? "" : std::to_string(code);
    static const std::map<UINT, const char*> names = {
        {NM_CLICK, "NM_CLICK"}, {NM_DBLCLK, "NM_DBLCLK"}, {NM_RCLICK, "NM_RCLICK"},
        {SBN_SIMPLEMODECHANGE, "SBN_SIMPLEMODECHANGE"}, {RBN_HEIGHTCHANGE, "RBN_HEIGHTCHANGE"},
        {RBN_LAYOUTCHANGED, "RBN_LAYOUTCHANGED"}, {RBN_BEGINDRAG, "RBN_BEGINDRAG"}, {RBN_ENDDRAG, "RBN_ENDDRAG"},
        {RBN_DELETINGBAND, "RBN_DELETINGBAND"}, {RBN_DELETEDBAND, "RBN_DELETEDBAND"},
    };
    auto found = names.find(static_cast<UINT>(code));
    // Unnamed codes are cast to int, so a code stored as a large unsigned value prints as its
    // signed number.
    return found == names.end() ? std::to_string(static_cast<int>(code)) : found->second;
}

}  // namespace

HWND BarLog::CreateParent()
{
    InitCommonControls();
    auto& recorder = usertest::MessageRecorder::Instance();
    recorder.Only({WM_CLOSE});
    // Messages for any window but the parent get 0 and are neither logged nor marked handled.
    recorder.reply = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) -> LRESULT {
        if (hwnd != parent)
            return 0;
        return Reply(message, wParam, lParam, handled);
    };
    // The parent covers the whole screen, so bars placed in it can be hit at screen points.
    RECT screen{0, 0, platform::Display::Instance().Screen().Width(), platform::Display::Instance().Screen().Height()};
    parent = recorder.Create(0, WS_VISIBLE, HWND(), screen);
    return parent;
}

void BarLog::Reset()
{
    // Clearing the recorder and the log together keeps one test's messages and answers out of the
    // next.
    usertest::MessageRecorder::Instance().Reset();
    parent = HWND();
    onHeard = nullptr;
    answers_.clear();
    Clear();
}

LRESULT BarLog::Reply(UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    Heard entry;
    entry.message = message;
    LRESULT answer = 0;
    switch (message) {
    case WM_COMMAND:
        entry.id = LOWORD(wParam);
        entry.code = HIWORD(wParam);
        break;
    case WM_NOTIFY: {
        // A notification without a record returns 0 without being logged or marked handled.
        if (!lParam)
            return 0;
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        entry.id = static_cast<long long>(header.idFrom);
        entry.code = header.code;
        entry.item = ItemOf(header);
        // An answer set for this code is what the bar gets back; any other notification gets 0.
        auto found = answers_.find(header.code);
        if (found != answers_.end())
            answer = found->second;
        break;
    }
    case WM_CLOSE:
    case WM_HELP:
        break;
    // Owner-draw requests are copied and answered TRUE, but they never enter heard.
    case WM_DRAWITEM:
        if (lParam)
            drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *handled = true;
        return TRUE;
    default:
        return 0;
    }
    *handled = true;
    heard.push_back(entry);
    if (onHeard)
        onHeard(entry);
    return answer;
}

bool BarLog::Matches(const std::vector<Heard>& expected) const
{
    // The whole log must match in length and order, not just contain the expected entries.
    if (expected.size() != heard.size())
        return false;
    for (size_t i = 0; i < expected.size(); ++i) {
        const Heard& want = expected[i];
        const Heard& got = heard[i];
        if (want.message != got.message || !Same(want.id, got.id) || !Same(want.code, got.code) ||
            !Same(want.item, got.item))
            return false;
    }
    return true;
}

std::string BarLog::Describe(const std::vector<Heard>& list)
{
    std::string text;
    for (const Heard& each : list) {
        text += std::string("  ") + MessageName(each.message);
        if (each.id != kAny)
            text += " id=" + std::to_string(each.id);
        if (each.code != kAny)
            text += " " + CodeName(each.message, each.code);
        if (each.item != kAny)
            text += " item=" + std::to_string(each.item);
        text += "\n";
    }
    return text;
}

std::vector<Heard> BarLog::Of(UINT message) const
{
    std::vector<Heard> some;
    std::copy_if(heard.begin(), heard.end(), std::back_inserter(some),
                 [message](const Heard& each) { return each.message == message; });
    return some;
}

void Press(POINT at)
{
    Inject(InputEvent::Type::StylusDown, at);
    usertest::Pump();
}

void MoveTo(POINT at)
{
    Inject(InputEvent::Type::StylusMove, at);
    usertest::Pump();
}

void Release(POINT at)
{
    Inject(InputEvent::Type::StylusUp, at);
    usertest::Pump();
}

void HoldHere(POINT at)
{
    Inject(InputEvent::Type::Hold, at);
    usertest::Pump();
}

void Tap(POINT at)
{
    Press(at);
    Release(at);
}

// After a complete tap, DoubleTap and its StylusUp are injected together and handled in a single
// pump.
void DoubleTap(POINT at)
{
    Tap(at);
    Inject(InputEvent::Type::DoubleTap, at);
    Inject(InputEvent::Type::StylusUp, at);
    usertest::Pump();
}

// The Hold event is pumped while the stylus is still down, and the release follows it, as a
// tap-and-hold does.
void Hold(POINT at)
{
    Press(at);
    HoldHere(at);
    Release(at);
}

void Drag(POINT from, POINT to, int steps)
{
    Press(from);
    for (int step = 1; step <= steps; ++step)
        MoveTo(POINT{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
    Release(to);
}

void Key(UINT key)
{
    // Key events carry no position, so 0,0 is used.
    Inject(InputEvent::Type::KeyDown, POINT{0, 0}, key);
    Inject(InputEvent::Type::KeyUp, POINT{0, 0}, key);
    usertest::Pump();
}

DWORD Pixel(int x, int y)
{
    return platform::Display::Instance().Screen().Pixel(x, y);
}

bool IsInk(DWORD pixel)
{
    // A pixel is ink when all three channels are below 0x60, which counts only dark pixels.
    return ((pixel >> 16) & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
}

int InkIn(RECT rect)
{
    int ink = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            ink += IsInk(Pixel(x, y)) ? 1 : 0;
    return ink;
}

namespace {

void Write(const platform::Surface& surface, const char* name)
{
    const char* dir = std::getenv("VARNOCK_TEST_DIR");
    // Without the environment variable, the files go to the current directory.
    std::string path = std::string(dir ? dir : ".") + "/bars-" + name + ".png";
    std::string error;
    EXPECT_TRUE(platform::WritePng(surface, path, error)) << error;
}

}  // namespace

void Screenshot(const char* name)
{
    usertest::Pump();
    Write(platform::Display::Instance().Screen(), name);
}

void Closeup(const char* name, RECT rect, int scale)
{
    usertest::Pump();
    // Each screen pixel becomes a scale-by-scale block: with scale 4, big pixel (5,2) reads screen
    // pixel (left+1, top+0).
    platform::Surface big((rect.right - rect.left) * scale, (rect.bottom - rect.top) * scale);
    for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x)
            big.SetPixel(x, y, Pixel(rect.left + x / scale, rect.top + y / scale));
    Write(big, name);
}

void ResizeScreen(int width, int height)
{
    // The window library hears of the new size only once it takes the display's input.
    platform::Input::Connect();
    platform::Display& display = platform::Display::Instance();
    // The surface is resized first, and the Resize event then tells the window library the new
    // size.
    display.ResizeScreen(width, height);
    InputEvent resize;
    resize.type = InputEvent::Type::Resize;
    resize.width = width;
    resize.height = height;
    display.Inject(resize);
    usertest::Pump();
}

POINT CentreOnScreen(HWND hwnd, RECT rect)
{
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // The centre is worked out in the window's client coordinates and then turned into the screen
    // point the stylus helpers take.
    ClientToScreen(hwnd, &centre);
    return centre;
}

}  // namespace bartest
