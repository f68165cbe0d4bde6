// Input events of the display turned into messages for the right windows.
#include "testing/MessageRecorder.h"

#include "display/Display.h"
#include "user/Input.h"

#include <gtest/gtest.h>

using platform::InputEvent;
using usertest::Expected;
using usertest::MessageRecorder;
using usertest::Pump;

namespace {

using Type = InputEvent::Type;

// Only the type and the screen point are set; the StylusCase table and the later tests give x and
// y in screen coordinates, and the window under them works out the client point.
InputEvent Stylus(Type type, int x, int y)
{
    InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    return event;
}

// Only the type and the virtual key are set. Whether a character also follows is decided by a Text
// event in the same sequence, or by TranslateMessage when none is given.
InputEvent Key(Type type, UINT key)
{
    InputEvent event;
    event.type = type;
    event.key = key;
    return event;
}

// A single Text event carries a whole run of characters; the key tests show each one turns into
// its own WM_CHAR with a repeat count of 1.
InputEvent Text(const char16_t* text)
{
    InputEvent event;
    event.type = Type::Text;
    event.text = text;
    return event;
}

// Every event is handed to the display before the single Pump, so the whole sequence is waiting in
// the queue before any of its messages is dispatched.
void Inject(const std::vector<InputEvent>& events)
{
    for (const InputEvent& event : events)
        platform::Display::Instance().Inject(event);
    Pump();
}

// The top-level window 0 at 10,20 (100x100) holds child 1 at 5,5 (50x40) in client
// coordinates, so the child's client 0,0 is the screen point 15,25.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Input::Reset runs before each test and again in TearDown, so key, button and cursor
        // state left by one test does not show up in another.
        platform::Input::Reset();
        Pump();
    }
    void TearDown() override
    {
        // Capture is released before the input reset, so a window captured in
        // CaptureTakesTheStylusWherever cannot take the stylus in the next test.
        ReleaseCapture();
        recorder.Reset();
        platform::Input::Reset();
    }
    // Window 0 spans 10,20 to 110,120 on screen, which is 100x100. Child 1 spans 5,5 to 55,45 in
    // the parent's client coordinates, which is 50x40. The Pump and Clear drop the creation
    // messages, so a test sees only what its own input produced.
    void MakeWindows(const WCHAR* childClass = u"Recorder", DWORD childStyle = 0)
    {
        recorder.Create(0, WS_VISIBLE, HWND(), RECT{10, 20, 110, 120});
        recorder.Create(1, WS_CHILD | WS_VISIBLE | childStyle, recorder.Window(0), RECT{5, 5, 55, 45}, 0, 0, childClass);
        Pump();
        recorder.Clear();
    }
    // One shared recorder is used by every test. It is reset in TearDown and at the end of each
    // pass through a case table.
    MessageRecorder& recorder = MessageRecorder::Instance();
};

// This is the filter passed to recorder.Only in the stylus tests, so hit-testing, activation and
// focus messages stay out of the expected lists.
const std::vector<UINT> kMouse = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE, WM_CONTEXTMENU};

struct StylusCase {
    const char* name;
    const WCHAR* childClass;
    std::vector<InputEvent> events;
    std::vector<Expected> expected;
};

TEST_F(InputTest, StylusEventsReachTheWindowUnderTheStylusInClientCoordinates)
{
    // Child 1's client origin is the screen point 15,25, so the tap at 25,35 arrives as 10,10. The
    // parent's origin is 10,20, so 100,100 arrives as 90,80. In the drag, 30,36 becomes 15,11.
    // Presses carry MK_LBUTTON and releases carry 0. The point 200,300 lies outside 10..110 by
    // 20..120, so nothing is recorded.
    const StylusCase cases[] = {
        {"tap on the child",
         u"Recorder",
         {Stylus(Type::StylusDown, 25, 35), Stylus(Type::StylusUp, 25, 35)},
         {{1, WM_LBUTTONDOWN, true, MK_LBUTTON, MAKELPARAM(10, 10)}, {1, WM_LBUTTONUP, true, 0, MAKELPARAM(10, 10)}}},
        {"tap on the parent beside the child",
         u"Recorder",
         {Stylus(Type::StylusDown, 100, 100), Stylus(Type::StylusUp, 100, 100)},
         {{0, WM_LBUTTONDOWN, true, MK_LBUTTON, MAKELPARAM(90, 80)}, {0, WM_LBUTTONUP, true, 0, MAKELPARAM(90, 80)}}},
        {"drag: moves carry MK_LBUTTON",
         u"Recorder",
         {Stylus(Type::StylusDown, 25, 35), Stylus(Type::StylusMove, 30, 36), Stylus(Type::StylusUp, 30, 36)},
         {{1, WM_LBUTTONDOWN}, {1, WM_MOUSEMOVE, true, MK_LBUTTON, MAKELPARAM(15, 11)}, {1, WM_LBUTTONUP}}},
        {"double tap without CS_DBLCLKS is a second press",
         u"Recorder",
         {Stylus(Type::StylusDown, 25, 35), Stylus(Type::StylusUp, 25, 35), Stylus(Type::DoubleTap, 25, 35),
          Stylus(Type::StylusUp, 25, 35)},
         {{1, WM_LBUTTONDOWN}, {1, WM_LBUTTONUP}, {1, WM_LBUTTONDOWN}, {1, WM_LBUTTONUP}}},
        {"double tap with CS_DBLCLKS",
         u"RecorderDbl",
         {Stylus(Type::StylusDown, 25, 35), Stylus(Type::StylusUp, 25, 35), Stylus(Type::DoubleTap, 25, 35),
          Stylus(Type::StylusUp, 25, 35)},
         {{1, WM_LBUTTONDOWN}, {1, WM_LBUTTONUP}, {1, WM_LBUTTONDBLCLK, true, MK_LBUTTON, MAKELPARAM(10, 10)},
          {1, WM_LBUTTONUP}}},
        {"hold: press, context menu (passed on to the parent), release",
         u"Recorder",
         {Stylus(Type::StylusDown, 25, 35), Stylus(Type::Hold, 25, 35), Stylus(Type::StylusUp, 25, 35)},
         {{1, WM_LBUTTONDOWN, true, MK_LBUTTON, MAKELPARAM(10, 10)}, {1, WM_CONTEXTMENU}, {0, WM_CONTEXTMENU},
          {1, WM_LBUTTONUP}}},
        {"hold without a press first brings its own press",
         u"Recorder",
         {Stylus(Type::Hold, 25, 35), Stylus(Type::StylusUp, 25, 35)},
         {{1, WM_LBUTTONDOWN}, {1, WM_CONTEXTMENU}, {0, WM_CONTEXTMENU}, {1, WM_LBUTTONUP}}},
        {"tap outside every window reaches nobody",
         u"Recorder",
         {Stylus(Type::StylusDown, 200, 300), Stylus(Type::StylusUp, 200, 300)},
         {}},
    };
    // Each pass builds fresh windows with its own child class, since the double-click case needs
    // "RecorderDbl". SCOPED_TRACE names the failing case, and Reset at the end keeps one case's
    // windows and messages out of the next.
    for (const StylusCase& each : cases) {
        SCOPED_TRACE(each.name);
        MakeWindows(each.childClass);
        recorder.Only(kMouse);
        Inject(each.events);
        EXPECT_MESSAGES(each.expected);
        recorder.Reset();
    }
}

// The hold's WM_CONTEXTMENU names the child in wParam and carries the screen point 25,35 in
// lParam, not the client point 10,10 that the button messages use.
TEST_F(InputTest, HoldNamesTheWindowAndTheScreenPoint)
{
    MakeWindows();
    recorder.Only({WM_CONTEXTMENU});
    Inject({Stylus(Type::StylusDown, 25, 35), Stylus(Type::Hold, 25, 35), Stylus(Type::StylusUp, 25, 35)});
    ASSERT_FALSE(recorder.Messages().empty());
    EXPECT_EQ(recorder.Messages()[0].wParam, static_cast<WPARAM>(recorder.Window(1).value));
    EXPECT_EQ(recorder.Messages()[0].lParam, MAKELPARAM(25, 35));
}

TEST_F(InputTest, CaptureTakesTheStylusWherever)
{
    MakeWindows();
    // With capture on the child, the press at 100,100 over the parent still reaches the child as
    // 100-15, 100-25 = 85,75. The release at 5,15 lies outside every window and arrives as the
    // negative client point -10,-10.
    SetCapture(recorder.Window(1));
    recorder.Only(kMouse);
    Inject({Stylus(Type::StylusDown, 100, 100), Stylus(Type::StylusUp, 5, 15)});
    EXPECT_MESSAGES((std::vector<Expected>{{1, WM_LBUTTONDOWN, true, MK_LBUTTON, MAKELPARAM(85, 75)},
                                           {1, WM_LBUTTONUP, true, 0, MAKELPARAM(-10, -10)}}));
}

TEST_F(InputTest, DisabledChildPassesThePressToItsParentAndDisabledTopLevelTakesNone)
{
    MakeWindows();
    recorder.Only(kMouse);
    // The disabled child is skipped and the press lands on the parent at its own client point:
    // 25-10, 35-20 = 15,15. Once the top-level window is disabled too, the same tap produces no
    // message at all.
    EnableWindow(recorder.Window(1), FALSE);
    Inject({Stylus(Type::StylusDown, 25, 35), Stylus(Type::StylusUp, 25, 35)});
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_LBUTTONDOWN, true, MK_LBUTTON, MAKELPARAM(15, 15)},
                                           {0, WM_LBUTTONUP}}));
    recorder.Clear();
    EnableWindow(recorder.Window(0), FALSE);
    Inject({Stylus(Type::StylusDown, 25, 35), Stylus(Type::StylusUp, 25, 35)});
    EXPECT_MESSAGES(std::vector<Expected>{});
}

TEST_F(InputTest, PressOnAnInactiveWindowActivatesItFirst)
{
    MakeWindows();
    // Window 2 is created after window 0. The expected list shows it is the active one when the
    // tap comes in.
    recorder.Create(2, WS_VISIBLE, HWND(), RECT{150, 150, 200, 200});
    recorder.Clear();
    recorder.Only({WM_ACTIVATE, WM_LBUTTONDOWN});
    Inject({Stylus(Type::StylusDown, 25, 35), Stylus(Type::StylusUp, 25, 35)});
    // Activation comes before the press. Window 2 is deactivated first, then window 0 gets
    // WA_CLICKACTIVE with window 2's handle in lParam as the window that lost activation, and only
    // then does child 1 get WM_LBUTTONDOWN.
    EXPECT_MESSAGES((std::vector<Expected>{{2, WM_ACTIVATE, false}, {0, WM_ACTIVATE, true, WA_CLICKACTIVE,
                                                                        static_cast<LPARAM>(recorder.Window(2).value)},
                                           {1, WM_LBUTTONDOWN}}));
}

struct ActivateCase {
    const char* name;
    int answering;     // the window that answers WM_MOUSEACTIVATE (-1: none, the default)
    LRESULT answer;
    std::vector<Expected> expected;
};

// A press on a window of an inactive top-level window asks the window (and, through the
// default procedure, its parent) whether to activate and whether the press goes on.
TEST_F(InputTest, APressAsksTheWindowWhetherToActivate)
{
    // The low word is the hit-test result and the high word is the mouse message that caused the
    // question. The wParam stays 0 here and is filled in for each pass after the windows exist.
    const LPARAM asked = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    auto ask = [asked](int window) { return Expected{window, WM_MOUSEACTIVATE, true, 0, asked}; };  // wParam: below
    // Window 2 is deactivated before window 0 is activated, in this order.
    const Expected activated[] = {{2, WM_ACTIVATE}, {0, WM_ACTIVATE}};
    // The parent is asked only when the child leaves the question to the default procedure, which
    // happens when the answering window is -1 or 0. The "eat" answers drop WM_LBUTTONDOWN, but the
    // matching WM_LBUTTONUP still arrives.
    const ActivateCase cases[] = {
        {"by default the parent is asked too, and the window activates", -1, 0,
         {ask(1), ask(0), activated[0], activated[1], {1, WM_LBUTTONDOWN}, {1, WM_LBUTTONUP}}},
        {"MA_NOACTIVATE leaves the activation", 1, MA_NOACTIVATE, {ask(1), {1, WM_LBUTTONDOWN}, {1, WM_LBUTTONUP}}},
        {"the parent's answer stands", 0, MA_NOACTIVATE,
         {ask(1), ask(0), {1, WM_LBUTTONDOWN}, {1, WM_LBUTTONUP}}},
        {"MA_ACTIVATEANDEAT activates and drops the press", 1, MA_ACTIVATEANDEAT,
         {ask(1), activated[0], activated[1], {1, WM_LBUTTONUP}}},
        {"MA_NOACTIVATEANDEAT drops the press only", 1, MA_NOACTIVATEANDEAT, {ask(1), {1, WM_LBUTTONUP}}},
    };
    for (const ActivateCase& each : cases) {
        SCOPED_TRACE(each.name);
        MakeWindows();
        HWND other = recorder.Create(2, WS_VISIBLE, HWND(), RECT{150, 150, 200, 200});
        // Making window 2 active ensures that window 0 is inactive when the tap arrives, so the
        // activation question is asked.
        SetActiveWindow(other);
        recorder.Clear();
        recorder.Only({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP});
        // Only the window named by each.answering claims WM_MOUSEACTIVATE. Every other message,
        // and every other window, leaves handled untouched, so the default procedure decides.
        recorder.reply = [&](HWND hwnd, UINT message, WPARAM, LPARAM, bool* handled) -> LRESULT {
            if (message != WM_MOUSEACTIVATE || recorder.IndexOf(hwnd) != each.answering)
                return 0;
            *handled = true;
            return each.answer;
        };
        Inject({Stylus(Type::StylusDown, 25, 35), Stylus(Type::StylusUp, 25, 35)});
        // The expected list is copied because the table is const. The top-level handle that
        // WM_MOUSEACTIVATE carries in wParam is known only after MakeWindows.
        std::vector<Expected> expected = each.expected;
        for (Expected& message : expected)
            if (message.message == WM_MOUSEACTIVATE)
                message.wParam = static_cast<WPARAM>(recorder.Window(0).value);  // the top-level window
        EXPECT_MESSAGES(expected);
        recorder.Clear();
        // The second tap is checked only when the first one activated window 0. In the no-activate
        // cases window 2 stays active, and the tap would ask again.
        bool active = GetActiveWindow() == recorder.Window(0);
        Inject({Stylus(Type::StylusDown, 25, 35), Stylus(Type::StylusUp, 25, 35)});
        if (active) {
            EXPECT_MESSAGES((std::vector<Expected>{{1, WM_LBUTTONDOWN}, {1, WM_LBUTTONUP}}))
                << "a window already active is not asked";
        }
        recorder.Reset();
    }
}

// Input waits raw in the queue; its window is chosen when its message is taken, so a tap
// that moves the focus sends the text typed right after it to the new focus.
TEST_F(InputTest, InputIsRoutedWhenItIsTakenNotWhenItArrives)
{
    MakeWindows();
    // Child 2 covers client 60..90 by 5..45, which is screen 70..100 by 25..65. The tap at 80,30
    // therefore hits child 2 while the focus is still on child 1.
    HWND second = recorder.Create(2, WS_CHILD | WS_VISIBLE, recorder.Window(0), RECT{60, 5, 90, 45});
    SetFocus(recorder.Window(1));
    Pump();
    // The handler moves the focus inside child 2's WM_LBUTTONDOWN. Because the text is routed only
    // when its message is taken, both characters go to child 2 even though they were queued while
    // child 1 had the focus.
    recorder.reply = [second](HWND hwnd, UINT message, WPARAM, LPARAM, bool*) -> LRESULT {
        if (hwnd == second && message == WM_LBUTTONDOWN)
            SetFocus(second);
        return 0;
    };
    recorder.Clear();
    recorder.Only({WM_LBUTTONDOWN, WM_CHAR, WM_SETFOCUS});
    platform::Display& display = platform::Display::Instance();
    display.Inject(Stylus(Type::StylusDown, 80, 30));
    display.Inject(Stylus(Type::StylusUp, 80, 30));
    display.Inject(Text(u"ok"));
    Pump();
    EXPECT_MESSAGES((std::vector<Expected>{
        {2, WM_LBUTTONDOWN}, {2, WM_SETFOCUS}, {2, WM_CHAR, true, u'o', 1}, {2, WM_CHAR, true, u'k', 1}}));
}

TEST_F(InputTest, PostedMessagesComeBeforeInputThatWaits)
{
    MakeWindows();
    SetFocus(recorder.Window(1));
    Pump();
    recorder.Clear();
    recorder.Only({WM_CHAR, WM_USER});
    // The text is queued first and WM_USER is posted afterwards, yet WM_USER is dispatched first.
    platform::Display::Instance().Inject(Text(u"x"));
    PostMessageW(recorder.Window(0), WM_USER, 0, 0);
    Pump();
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_USER}, {1, WM_CHAR}}));
}

// This sentinel means child 1 leaves WM_NCHITTEST unhandled, so the default answer applies.
constexpr LRESULT kDefaultHit = -100;

struct HitCase {
    const char* name;
    LRESULT childAnswer;  // what child 1 answers to WM_NCHITTEST (kDefaultHit: the default)
    std::vector<Expected> expected;
};

// Takes the messages without looking first, so each input is routed (and hit-tested) once.
void TakeAll()
{
    MSG msg;
    // The loop stops when the queue is empty or when WM_QUIT is taken. Nothing is translated,
    // which is enough for stylus input.
    while (PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE) && msg.message != WM_QUIT)
        DispatchMessageW(&msg);
}

// Child 1 lies over child 2 (same place); the tap at 25,35 is inside both.
TEST_F(InputTest, TheWindowUnderTheStylusIsAskedWhereThePressLands)
{
    // The default hit test is asked with the screen point 25,35. HTTRANSPARENT hands the press to
    // child 2, which sits in the same place, so it arrives at the same client point 10,10.
    // HTCAPTION turns it into a non-client press whose wParam is the hit code and whose lParam is
    // the screen point. HTNOWHERE delivers nothing.
    const HitCase cases[] = {
        {"the default answer takes the press in the client area",
         kDefaultHit,
         {{1, WM_NCHITTEST, true, 0, MAKELPARAM(25, 35)}, {1, WM_LBUTTONDOWN}}},
        {"HTTRANSPARENT passes it to the window beneath",
         HTTRANSPARENT,
         {{1, WM_NCHITTEST}, {2, WM_NCHITTEST}, {2, WM_LBUTTONDOWN, true, MK_LBUTTON, MAKELPARAM(10, 10)}}},
        {"HTCAPTION makes it a press on the frame",
         HTCAPTION,
         {{1, WM_NCHITTEST}, {1, WM_NCLBUTTONDOWN, true, HTCAPTION, MAKELPARAM(25, 35)}}},
        {"HTNOWHERE goes nowhere", HTNOWHERE, {{1, WM_NCHITTEST}}},
    };
    for (const HitCase& each : cases) {
        SCOPED_TRACE(each.name);
        MakeWindows();
        // Child 2 gets the same rectangle as child 1. The file's comment above this test has child
        // 1 lying over child 2.
        recorder.Create(2, WS_CHILD | WS_VISIBLE, recorder.Window(0), RECT{5, 5, 55, 45});
        Pump();
        LRESULT answer = each.childAnswer;
        // The flag is true only for child 1 in a case that sets an answer. Every other window, and
        // the default case, falls through to the default hit test.
        recorder.reply = [&](HWND hwnd, UINT message, WPARAM, LPARAM, bool* handled) -> LRESULT {
            *handled = message == WM_NCHITTEST && hwnd == recorder.Window(1) && answer != kDefaultHit;
            return answer;
        };
        recorder.Clear();
        recorder.Only({WM_NCHITTEST, WM_LBUTTONDOWN, WM_NCLBUTTONDOWN});
        // The press is taken with TakeAll instead of Pump, so exactly one hit test is recorded for
        // it.
        platform::Display::Instance().Inject(Stylus(Type::StylusDown, 25, 35));
        TakeAll();
        EXPECT_MESSAGES(each.expected);
        // The release is queued only after the check, so nothing it causes enters the expected
        // list.
        platform::Display::Instance().Inject(Stylus(Type::StylusUp, 25, 35));
        recorder.Reset();
    }
}

struct KeyCase {
    const char* name;
    std::vector<InputEvent> events;
    std::vector<Expected> expected;
};

TEST_F(InputTest, KeysGoToTheFocusWindowWithCharacters)
{
    // On a key down, lParam 1 is a repeat count of 1. On a key up, 0xC0000001 also sets bit 30
    // (the key was down before) and bit 31 (it is being released). A key with no Text event gets
    // its character through TranslateMessage, as Return gives '\r' here. Text alone gives
    // characters without key messages, and é arrives as 0xE9.
    const KeyCase cases[] = {
        {"a key with its text makes one character",
         {Key(Type::KeyDown, 'A'), Text(u"a"), Key(Type::KeyUp, 'A')},
         {{1, WM_KEYDOWN, true, 'A', 1}, {1, WM_CHAR, true, u'a', 1}, {1, WM_KEYUP, true, 'A', static_cast<LPARAM>(0xC0000001u)}}},
        {"a key alone makes its character through TranslateMessage",
         {Key(Type::KeyDown, VK_RETURN), Key(Type::KeyUp, VK_RETURN)},
         {{1, WM_KEYDOWN}, {1, WM_CHAR, true, u'\r', 1}, {1, WM_KEYUP}}},
        {"typed text alone",
         {Text(u"Hi\u00e9")},
         {{1, WM_CHAR, true, u'H', 1}, {1, WM_CHAR, true, u'i', 1}, {1, WM_CHAR, true, 0xE9, 1}}},
        {"a key that makes no character",
         {Key(Type::KeyDown, VK_DOWN), Key(Type::KeyUp, VK_DOWN)},
         {{1, WM_KEYDOWN, true, VK_DOWN, 1}, {1, WM_KEYUP}}},
        {"shift makes capitals",
         {Key(Type::KeyDown, VK_SHIFT), Key(Type::KeyDown, 'B'), Text(u"B"), Key(Type::KeyUp, 'B'),
          Key(Type::KeyUp, VK_SHIFT)},
         {{1, WM_KEYDOWN}, {1, WM_KEYDOWN}, {1, WM_CHAR, true, u'B', 1}, {1, WM_KEYUP}, {1, WM_KEYUP}}},
    };
    for (const KeyCase& each : cases) {
        SCOPED_TRACE(each.name);
        MakeWindows();
        SetFocus(recorder.Window(1));
        recorder.Clear();
        recorder.Only({WM_KEYDOWN, WM_KEYUP, WM_CHAR});
        Inject(each.events);
        EXPECT_MESSAGES(each.expected);
        recorder.Reset();
    }
}

// Keys with Alt held (and F10) are the system's: menus and FALT accelerators take them.
TEST_F(InputTest, AltCombinationsAndF10AreSystemKeys)
{
    // Bit 29 is the Alt context flag. It is set on every message sent while Alt is held, including
    // Alt's own key down.
    constexpr LPARAM kAlt = 0x20000000;
    const LPARAM down = 1;
    const LPARAM up = static_cast<LPARAM>(0xC0000001u);
    // Alt+F arrives as system messages, and its WM_SYSCHAR is a lowercase 'f' because no Text
    // event is given. F10 is a system key but carries no Alt flag. When Ctrl is also down, Alt+X
    // yields ordinary messages with the Alt flag still set; the character is Ctrl+X, 'X' - 0x40 =
    // 0x18. The final Ctrl release comes after Alt is up, so it has no Alt flag.
    const KeyCase cases[] = {
        {"Alt+F",
         {Key(Type::KeyDown, VK_MENU), Key(Type::KeyDown, 'F'), Key(Type::KeyUp, 'F'), Key(Type::KeyUp, VK_MENU)},
         {{1, WM_SYSKEYDOWN, true, VK_MENU, down | kAlt},
          {1, WM_SYSKEYDOWN, true, 'F', down | kAlt},
          {1, WM_SYSCHAR, true, u'f', down | kAlt},
          {1, WM_SYSKEYUP, true, 'F', up | kAlt},
          {1, WM_SYSKEYUP, true, VK_MENU, up | kAlt}}},
        {"F10 alone", {Key(Type::KeyDown, VK_F10), Key(Type::KeyUp, VK_F10)},
         {{1, WM_SYSKEYDOWN, true, VK_F10, down}, {1, WM_SYSKEYUP, true, VK_F10, up}}},
        {"with Ctrl, Alt makes an ordinary combination",
         {Key(Type::KeyDown, VK_CONTROL), Key(Type::KeyDown, VK_MENU), Key(Type::KeyDown, 'X'), Key(Type::KeyUp, 'X'),
          Key(Type::KeyUp, VK_MENU), Key(Type::KeyUp, VK_CONTROL)},
         {{1, WM_KEYDOWN, true, VK_CONTROL, down},
          {1, WM_KEYDOWN, true, VK_MENU, down | kAlt},
          {1, WM_KEYDOWN, true, 'X', down | kAlt},
          {1, WM_CHAR, true, 0x18, down | kAlt},
          {1, WM_KEYUP, true, 'X', up | kAlt},
          {1, WM_KEYUP, true, VK_MENU, up | kAlt},
          {1, WM_KEYUP, true, VK_CONTROL, up}}},
    };
    for (const KeyCase& each : cases) {
        SCOPED_TRACE(each.name);
        MakeWindows();
        SetFocus(recorder.Window(1));
        recorder.Clear();
        recorder.Only({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR});
        Inject(each.events);
        EXPECT_MESSAGES(each.expected);
        recorder.Reset();
    }
}

TEST_F(InputTest, KeyStateFollowsTheKeys)
{
    MakeWindows();
    platform::Display::Instance().Inject(Key(Type::KeyDown, VK_MENU));
    // GetAsyncKeyState reflects the injected key at once, but GetKeyState changes only when the
    // key message is processed in the Pump that follows.
    EXPECT_NE(GetAsyncKeyState(VK_MENU) & 0x8000, 0) << "the async state follows the input at once";
    EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0) << "the message state waits for the message";
    Pump();
    EXPECT_NE(GetKeyState(VK_MENU) & 0x8000, 0);
    platform::Display::Instance().Inject(Key(Type::KeyUp, VK_MENU));
    Pump();
    EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
    // A stylus press counts as VK_LBUTTON and moves the cursor to the screen point of the press.
    platform::Display::Instance().Inject(Stylus(Type::StylusDown, 25, 35));
    Pump();
    EXPECT_NE(GetKeyState(VK_LBUTTON) & 0x8000, 0);
    POINT at{};
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 25);
    EXPECT_EQ(at.y, 35);
    platform::Display::Instance().Inject(Stylus(Type::StylusUp, 25, 35));
    Pump();
    EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
}

TEST_F(InputTest, CloseGoesToTheActiveWindow)
{
    MakeWindows();
    recorder.Only({WM_CLOSE, WM_DESTROY});
    InputEvent close;
    close.type = Type::Close;
    // Close goes to the active top-level window 0. Its default WM_CLOSE destroys the window, and
    // window 0 receives WM_DESTROY before its child does.
    Inject({close});
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_CLOSE}, {0, WM_DESTROY}, {1, WM_DESTROY}}));
}

TEST_F(InputTest, CloseDuringAnOwnedWindowGoesToItsOwner)
{
    HWND owner = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 240, 320});
    recorder.Create(1, WS_VISIBLE | WS_POPUP, owner, RECT{20, 20, 200, 100});
    Pump();
    recorder.Clear();
    recorder.Only({WM_CLOSE});
    InputEvent close;
    close.type = Type::Close;
    // The pop-up owned by window 0 is created last, but the close request is still sent only to
    // its owner.
    Inject({close});
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_CLOSE}}));
}

TEST_F(InputTest, ResizeRefitsFullScreenWindows)
{
    HWND full = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 240, 320});
    recorder.Create(1, WS_VISIBLE, HWND(), RECT{10, 10, 50, 50});
    Pump();
    recorder.Clear();
    recorder.Only({WM_SIZE, WM_SETTINGCHANGE});
    InputEvent resize;
    resize.type = Type::Resize;
    resize.width = 320;
    resize.height = 240;
    Inject({resize});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 240);
    RECT rect;
    GetWindowRect(full, &rect);
    EXPECT_EQ(rect.right, 320);
    EXPECT_EQ(rect.bottom, 240);
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_SIZE, true, SIZE_RESTORED, MAKELPARAM(320, 240)},
                                           {1, WM_SETTINGCHANGE}, {0, WM_SETTINGCHANGE}}));
    // The original 240x320 screen size is restored so that later tests see the screen they expect.
    resize.width = 240;
    resize.height = 320;
    Inject({resize});
}

}  // namespace
