// Window data, geometry, the tree and classes.
#include "testing/MessageRecorder.h"

#include "core/LastError.h"
#include "display/Display.h"

#include <gtest/gtest.h>

using usertest::Expected;
using usertest::MessageRecorder;
using usertest::Pump;

namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { Pump(); }
    void TearDown() override { recorder.Reset(); }
    MessageRecorder& recorder = MessageRecorder::Instance();
};

TEST_F(WindowTest, LongsKeepTheirValues)
{
    // The inner call makes top-level window 1. Window 0 is its child, with control ID 1234 as the
    // last argument; the argument before it is the extended style.
    HWND hwnd = recorder.Create(0, WS_CHILD, recorder.Create(1, 0, HWND(), RECT{0, 0, 50, 50}), RECT{0, 0, 10, 10},
                                0, 1234);
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_ID), 1234);
    EXPECT_EQ(GetDlgCtrlID(hwnd), 1234);
    EXPECT_EQ(GetDlgItem(recorder.Window(1), 1234), hwnd);
    // 0x123456789 does not fit in 32 bits, so reading it back proves the slot holds a full
    // pointer-sized value. The previous user data was 0.
    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWL_USERDATA, 0x123456789LL), 0);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_USERDATA), 0x123456789LL);
    recorder.Clear();
    // SetWindowLongW returns the old style. Changing the style sends WM_STYLECHANGING and then
    // WM_STYLECHANGED, which are recorded because the log was cleared just before.
    LONG old = SetWindowLongW(hwnd, GWL_STYLE, WS_CHILD | WS_BORDER);
    EXPECT_EQ(static_cast<DWORD>(old), WS_CHILD);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), WS_CHILD | WS_BORDER);
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_STYLECHANGING},
                                           {0, WM_STYLECHANGED}}));
    // The error is cleared first, so the check below sees an error set by this call and not one
    // left over from earlier. Offset 0 addresses extra window bytes, and the recorder's class has
    // none.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongW(hwnd, 0), 0) << "no extra bytes";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(WindowTest, DefaultProcedureKeepsTheFontOfAWindowThatDoesNot)
{
    HWND hwnd = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 50, 50});
    // Painting the new visible window first empties its update region. Otherwise the pending first
    // paint would make the "no redraw asked" check fail.
    UpdateWindow(hwnd);
    EXPECT_EQ(SendMessageW(hwnd, WM_GETFONT, 0, 0), 0) << "the system font at first";
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    // A FALSE lParam stores the font without invalidating the window; TRUE on the next call marks
    // it for redraw.
    SendMessageW(hwnd, WM_SETFONT, static_cast<WPARAM>(font.value), FALSE);
    EXPECT_EQ(SendMessageW(hwnd, WM_GETFONT, 0, 0), static_cast<LRESULT>(font.value));
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE)) << "no redraw asked";
    SendMessageW(hwnd, WM_SETFONT, static_cast<WPARAM>(font.value), TRUE);
    EXPECT_TRUE(GetUpdateRect(hwnd, nullptr, FALSE)) << "redraw asked";
}

struct ColorCase {
    UINT message;
    int background;
};

TEST_F(WindowTest, DefaultProcedureAnswersControlColoursWithSystemColours)
{
    const ColorCase cases[] = {
        {WM_CTLCOLOREDIT, COLOR_WINDOW},     {WM_CTLCOLORLISTBOX, COLOR_WINDOW}, {WM_CTLCOLORDLG, COLOR_BTNFACE},
        {WM_CTLCOLORSTATIC, COLOR_BTNFACE},  {WM_CTLCOLORBTN, COLOR_BTNFACE},    {WM_CTLCOLORMSGBOX, COLOR_BTNFACE},
        {WM_CTLCOLORSCROLLBAR, COLOR_BTNFACE},
    };
    HWND hwnd = recorder.Create(0, 0, HWND(), RECT{0, 0, 50, 50});
    HDC hdc = CreateCompatibleDC(HDC());
    for (const ColorCase& each : cases) {
        SCOPED_TRACE(usertest::MessageName(each.message));
        // The DC colours are first set to values no system colour is expected to have, so a
        // passing check shows the default procedure wrote the colours itself.
        SetTextColor(hdc, RGB(1, 2, 3));
        SetBkColor(hdc, RGB(4, 5, 6));
        // The DC goes in wParam. The default procedure returns the system brush for the message's
        // background colour, sets the text to COLOR_WINDOWTEXT and sets the background to the
        // matching system colour.
        LRESULT brush = SendMessageW(hwnd, each.message, static_cast<WPARAM>(hdc.value), 0);
        EXPECT_EQ(brush, static_cast<LRESULT>(GetSysColorBrush(each.background).value));
        EXPECT_EQ(GetTextColor(hdc), GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_EQ(GetBkColor(hdc), GetSysColor(each.background));
    }
    DeleteDC(hdc);
}

// Answers WM_USER itself with 99 and passes every other message to the procedure stored in
// GWL_USERDATA. The test stores that procedure right after installing this one, before sending any
// message.
LRESULT Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER)
        return 99;
    auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, SubclassingReplacesTheProcedure)
{
    HWND hwnd = recorder.Create(0, 0, HWND(), RECT{0, 0, 10, 10});
    // SetWindowLongPtrW returns the previous procedure (the recorder's), which is kept so Subclass
    // can forward to it.
    LONG_PTR original = SetWindowLongPtrW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass));
    SetWindowLongPtrW(hwnd, GWL_USERDATA, original);
    recorder.Clear();
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 99);
    SendMessageW(hwnd, WM_USER + 1, 0, 0);
    // Only WM_USER + 1 appears in the log. WM_USER was answered by Subclass and never reached the
    // recorder's procedure.
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_USER + 1}})) << "other messages reach the original procedure";
}

LRESULT DialogLikeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, DialogSlotsAndExtraBytes)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DialogLikeProc;
    // The class reserves the dialog slots plus 8 bytes of its own, which start at offset
    // DLGWINDOWEXTRA.
    wc.cbWndExtra = DLGWINDOWEXTRA + 8;
    wc.lpszClassName = u"WindowTestDialog";
    ASSERT_TRUE(RegisterClassW(&wc));
    HWND hwnd = CreateWindowExW(0, u"WindowTestDialog", u"", 0, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
    SetWindowLongW(hwnd, DWL_MSGRESULT, -1);
    SetWindowLongPtrW(hwnd, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(&DialogLikeProc));
    SetWindowLongPtrW(hwnd, DWL_USER, 0x7766554433LL);
    EXPECT_EQ(GetWindowLongW(hwnd, DWL_MSGRESULT), -1);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, DWL_DLGPROC), reinterpret_cast<LONG_PTR>(&DialogLikeProc));
    // Each slot is written with a different value and all three are read back, so any overlap
    // would overwrite one of them.
    EXPECT_EQ(GetWindowLongPtrW(hwnd, DWL_USER), 0x7766554433LL) << "the slots do not overlap";
    // The 8-byte value fills the class's own bytes exactly.
    SetWindowLongPtrW(hwnd, DLGWINDOWEXTRA, 0x1122334455667788LL);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, DLGWINDOWEXTRA), 0x1122334455667788LL);
    // A 4-byte read at offset DLGWINDOWEXTRA + 6 would reach 2 bytes past the 8 extra bytes, so it
    // returns 0.
    EXPECT_EQ(GetWindowLongW(hwnd, DLGWINDOWEXTRA + 6), 0) << "past the end of the extra bytes";
    // Unregistering fails while a window of the class exists and succeeds once that window is
    // destroyed.
    EXPECT_FALSE(UnregisterClassW(u"WindowTestDialog", HINSTANCE())) << "a class in use stays";
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClassW(u"WindowTestDialog", HINSTANCE()));
}

TEST_F(WindowTest, TextIsCutToTheBuffer)
{
    HWND hwnd = recorder.Create(0, 0, HWND(), RECT{0, 0, 10, 10});
    SetWindowTextW(hwnd, u"Varnock");
    WCHAR buffer[8];
    EXPECT_EQ(GetWindowTextLengthW(hwnd), 7);
    // The buffer size counts the terminator: 8 holds all 7 characters, 4 holds 3 characters, and 0
    // copies nothing and returns 0.
    EXPECT_EQ(GetWindowTextW(hwnd, buffer, 8), 7);
    EXPECT_EQ(std::u16string(buffer), u"Varnock");
    EXPECT_EQ(GetWindowTextW(hwnd, buffer, 4), 3);
    EXPECT_EQ(std::u16string(buffer), u"Var");
    EXPECT_EQ(GetWindowTextW(hwnd, buffer, 0), 0);
    // The title passed at creation becomes the window text.
    HWND titled = CreateWindowExW(0, u"Recorder", u"Created", 0, 0, 0, 5, 5, HWND(), HMENU(), HINSTANCE(), nullptr);
    GetWindowTextW(titled, buffer, 8);
    EXPECT_EQ(std::u16string(buffer), u"Created");
    DestroyWindow(titled);
}

struct GeometryCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    // The expected client rectangle is given relative to the window's top-left corner, so its size
    // and offset can be checked separately.
    RECT client;  // in window coordinates
};

TEST_F(WindowTest, ClientAreaLeavesRoomForTheFrame)
{
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    // Every window is 100x80. A border takes 1 pixel on each side, a caption frame takes 3 pixels
    // plus the caption height above, and a client edge takes 2 pixels. The bars use the vertical
    // bar's width for both the right and bottom strips.
    const GeometryCase cases[] = {
        {"plain", WS_POPUP, 0, {0, 0, 100, 80}},
        {"border", WS_POPUP | WS_BORDER, 0, {1, 1, 99, 79}},
        {"caption", WS_POPUP | WS_CAPTION, 0, {3, 3 + caption, 97, 77}},
        {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 98, 78}},
        {"both bars", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 100 - bar, 80 - bar}},
    };
    for (const GeometryCase& each : cases) {
        SCOPED_TRACE(each.name);
        HWND hwnd = recorder.Create(0, each.style, HWND(), RECT{10, 20, 110, 100}, each.exStyle);
        RECT client;
        GetClientRect(hwnd, &client);
        // GetClientRect always starts at 0,0, so only the size is compared. For example, "border"
        // gives 98x78.
        EXPECT_EQ(client.right, each.client.right - each.client.left);
        EXPECT_EQ(client.bottom, each.client.bottom - each.client.top);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        // The client origin on screen is the window's screen corner (10, 20) plus the client
        // offset. "Caption" gives y = 23 + caption height.
        EXPECT_EQ(origin.x, 10 + each.client.left);
        EXPECT_EQ(origin.y, 20 + each.client.top);
        // Mapping back must undo the shift; only x is checked.
        ScreenToClient(hwnd, &origin);
        EXPECT_EQ(origin.x, 0);
        recorder.Reset();
    }
}

TEST_F(WindowTest, MapWindowPointsBetweenWindows)
{
    HWND parent = recorder.Create(0, WS_BORDER, HWND(), RECT{10, 10, 110, 110});
    HWND child = recorder.Create(1, WS_CHILD, parent, RECT{20, 30, 40, 50});
    POINT points[2] = {{0, 0}, {5, 5}};
    // Child-to-parent mapping adds the child's position in the parent's client area, so (5, 5)
    // becomes (25, 35). The signed x shift is returned in the low word and the y shift in the high
    // word.
    int shift = MapWindowPoints(child, parent, points, 2);
    EXPECT_EQ(points[0].x, 20);
    EXPECT_EQ(points[1].y, 35);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(shift)), 20);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(shift)), 30);
    RECT rect;
    GetWindowRect(child, &rect);
    // The child's screen left edge is the parent's left (10), plus its 1-pixel border, plus the
    // child's offset (20): 31.
    EXPECT_EQ(rect.left, 10 + 1 + 20) << "screen coordinates pass the parent's border";
    // A null source means screen coordinates. points[0] is now (20, 30), which lies 31 pixels left
    // of the child's client origin, giving -11.
    MapWindowPoints(HWND(), child, points, 1);
    EXPECT_EQ(points[0].x, 20 - 31);
}

TEST_F(WindowTest, ZOrderAndEnumeration)
{
    HWND parent = recorder.Create(0, 0, HWND(), RECT{0, 0, 100, 100});
    HWND a = recorder.Create(1, WS_CHILD, parent, RECT{0, 0, 10, 10});
    HWND b = recorder.Create(2, WS_CHILD, parent, RECT{0, 0, 10, 10});
    HWND c = recorder.Create(3, WS_CHILD, b, RECT{0, 0, 5, 5});
    // Each new child goes to the bottom, so the first child created is the first in Z order.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a) << "children are added at the bottom: creation order";
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), HWND());
    EXPECT_EQ(GetParent(c), b);
    EXPECT_TRUE(IsChild(parent, c));
    EXPECT_FALSE(IsChild(c, parent));
    std::vector<HWND> seen;
    EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    // The enumeration reaches c, b's child, after b, so it includes grandchildren as well as
    // direct children.
    EXPECT_EQ(seen, (std::vector<HWND>{a, b, c}));
    // HWND_TOP with SWP_NOMOVE | SWP_NOSIZE changes only the Z order.
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), b);
    // The topmost window is created before the plain one, yet it stays first among the desktop's
    // children.
    HWND top = recorder.Create(4, 0, HWND(), RECT{0, 0, 10, 10}, WS_EX_TOPMOST);
    HWND plain = recorder.Create(5, 0, HWND(), RECT{0, 0, 10, 10});
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), top) << "topmost windows stay above new ones";
    EXPECT_EQ(GetWindow(top, GW_HWNDNEXT), plain);
    // SetParent returns the previous parent.
    EXPECT_EQ(SetParent(c, a), b);
    EXPECT_EQ(GetParent(c), a);
    EXPECT_FALSE(SetParent(a, c)) << "a window cannot move under its own descendant";
}

TEST_F(WindowTest, ClassesAreUniqueAndNamed)
{
    MessageRecorder::RegisterClasses();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"RECORDER";
    // "Recorder" is already registered by RegisterClasses, so the upper-case name clashes with it.
    EXPECT_FALSE(RegisterClassW(&wc)) << "names ignore case";
    EXPECT_FALSE(CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr));
    EXPECT_FALSE(CreateWindowExW(0, u"Recorder", u"", WS_CHILD, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr))
        << "a child needs a parent";
    HWND hwnd = recorder.Create(0, 0, HWND(), RECT{0, 0, 1, 1});
    WCHAR name[5];
    // A 5-character buffer takes 4 characters and the terminator; the return value counts only the
    // characters copied.
    EXPECT_EQ(GetClassNameW(hwnd, name, 5), 4);
    EXPECT_EQ(std::u16string(name), u"Reco");
    WNDCLASSW info{};
    // The lookup also ignores case.
    EXPECT_TRUE(GetClassInfoW(HINSTANCE(), u"recorder", &info));
}

TEST_F(WindowTest, DefaultPositionFillsTheScreen)
{
    // CW_USEDEFAULT for both the position and the size gives a window the size of the whole
    // screen.
    HWND hwnd = CreateWindowExW(0, u"Recorder", u"", 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                HWND(), HMENU(), HINSTANCE(), nullptr);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rect.bottom - rect.top, GetSystemMetrics(SM_CYSCREEN));
    DestroyWindow(hwnd);
}

TEST_F(WindowTest, WaitCursorShowsOnTheDisplay)
{
    HCURSOR wait = LoadCursorW(HINSTANCE(), IDC_WAIT);
    ASSERT_TRUE(wait);
    // Loading the same system cursor twice returns the same handle.
    EXPECT_EQ(LoadCursorW(HINSTANCE(), IDC_WAIT), wait);
    SetCursor(wait);
    EXPECT_TRUE(platform::Display::Instance().WaitCursorShown());
    EXPECT_EQ(GetCursor(), wait);
    // A null cursor hides the wait cursor, and so does any other cursor, such as the arrow below.
    SetCursor(HCURSOR());
    EXPECT_FALSE(platform::Display::Instance().WaitCursorShown());
    SetCursor(LoadCursorW(HINSTANCE(), IDC_ARROW));
    EXPECT_FALSE(platform::Display::Instance().WaitCursorShown());
}

}  // namespace
