// The status bar: parts and their texts, simple mode, its place at the parent's bottom,
// the stylus notifications and its looks.
#include "BarLog.h"

#include "commctrl/StatusBar.h"
#include "user/Input.h"

#include <gtest/gtest.h>

using bartest::BarLog;
using bartest::Heard;

namespace {

// Pixel values that the looks tests compare against: kFace for the bar's own background, kShadow
// and kWhite for the two sides of a part's border.
constexpr DWORD kFace = 0xC0C0C0;
constexpr DWORD kShadow = 0x808080;
constexpr DWORD kWhite = 0xFFFFFF;

// Each test gets a fresh parent window from the log and at most one bar at a time, kept in the bar
// member. The helpers below all send their messages to that one window.
class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Input is reset, and pending messages are pumped, before the parent is made. This keeps
        // taps and holds left over from an earlier test from reaching this one.
        platform::Input::Reset();
        usertest::Pump();
        log.CreateParent();
    }
    void TearDown() override
    {
        // The tap and hold tests may leave the mouse captured, so capture is released before the
        // log and input are reset for the next test.
        ReleaseCapture();
        log.Reset();
        platform::Input::Reset();
    }
    // The program's status bar: two parts, the first 70 pixels wide.
    HWND MakeBar(DWORD style = 0)
    {
        // The control id 10 is the one every WM_NOTIFY expectation in this file checks. The empty
        // text leaves part 0 empty.
        bar = CreateStatusWindowW(static_cast<LONG>(WS_CHILD | WS_VISIBLE | style), u"", log.parent, 10);
        const int edges[] = {70, -1};
        // Each array entry is a part's right edge in client pixels, and -1 stretches the last part
        // to the window's edge.
        SendMessageW(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
        usertest::Pump();
        // The log is emptied after creation, so a test sees only the notifications its own steps
        // cause.
        log.Clear();
        return bar;
    }
    std::u16string Text(int part)
    {
        WCHAR buffer[64] = {};
        // The length is in the low word and the drawing type in the high word. The check against
        // 64 catches a text that would not fit before SB_GETTEXTW writes into the buffer.
        LRESULT length = SendMessageW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0);
        EXPECT_LT(LOWORD(length), 64);
        SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    RECT PartRect(int part)
    {
        RECT rect{};
        SendMessageW(bar, SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    RECT BarRect()
    {
        RECT rect{};
        GetWindowRect(bar, &rect);
        return rect;
    }
    BarLog log;
    HWND bar;
};

TEST_F(StatusBarTest, PartsKeepTheirTexts)
{
    MakeBar();
    EXPECT_TRUE(SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u"3 of 12")));
    EXPECT_TRUE(SendMessageW(bar, SB_SETTEXTW, 1 | SBT_POPOUT, reinterpret_cast<LPARAM>(u"Active Tasks")));
    EXPECT_EQ(Text(0), u"3 of 12");
    EXPECT_EQ(Text(1), u"Active Tasks");
    WCHAR buffer[32] = {};
    // The low word is the length of "Active Tasks", which is 12. The high word gives back the
    // SBT_POPOUT flag that was passed with the text.
    EXPECT_EQ(SendMessageW(bar, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(buffer)), MAKELONG(12, SBT_POPOUT))
        << "the length and the drawing type";
    // "3 of 12" is 7 characters long, and it was set with no drawing type, so the high word is 0.
    EXPECT_EQ(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0), MAKELONG(7, 0));

    int edges[4] = {};
    EXPECT_EQ(SendMessageW(bar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 2);
    EXPECT_EQ(edges[0], 70);
    EXPECT_EQ(edges[1], -1);
    EXPECT_EQ(PartRect(0).right, 70);
    // The bar spans the parent's full width of 240, so the -1 part's right edge lands there.
    EXPECT_EQ(PartRect(1).right, 240) << "-1 reaches the window's edge";
    EXPECT_GT(PartRect(1).left, 70);

    EXPECT_EQ(GetWindowTextLengthW(bar), 7) << "the window's text is the first part's";
    SetWindowTextW(bar, u"none");
    EXPECT_EQ(Text(0), u"none");
    // With a count of 3, there is room for two characters and the terminator, so only "no" is
    // copied.
    GetWindowTextW(bar, buffer, 3);
    EXPECT_EQ(std::u16string(buffer), u"no") << "cut to the buffer";

    // The bar drops to one part and then grows back to two. Part 1's old "Active Tasks" text must
    // not return.
    const int one[] = {-1};
    SendMessageW(bar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(one));
    EXPECT_EQ(Text(0), u"none") << "a part that stays keeps its text";
    EXPECT_EQ(SendMessageW(bar, SB_GETTEXTLENGTHW, 1, 0), 0) << "the dropped part is gone";
    const int two[] = {50, -1};
    SendMessageW(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(two));
    EXPECT_EQ(Text(1), u"") << "a new part starts empty";
    // None of the messages above notifies the parent.
    EXPECT_TRUE(log.heard.empty()) << log.Describe();
}

TEST_F(StatusBarTest, BadInputGivesTheFailureResult)
{
    MakeBar();
    SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u"kept"));
    int edges[300] = {};
    RECT rect{};
    // Each row is a message with bad arguments and the result it must return. The bar has 2 parts
    // and part 0 holds "kept" (4 characters). So an index of 2 or more names a part that is not
    // there, and the buffer-less read still reports MAKELONG(4, 0).
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    } cases[] = {
        {"no parts", SB_SETPARTS, 0, reinterpret_cast<LPARAM>(edges), FALSE},
        {"too many parts", SB_SETPARTS, 257, reinterpret_cast<LPARAM>(edges), FALSE},
        {"negative count", SB_SETPARTS, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(edges), FALSE},
        {"parts without edges", SB_SETPARTS, 2, 0, FALSE},
        {"edges asked without an array", SB_GETPARTS, 5, 0, 2},
        {"text of a part that is not there", SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(u"x"), FALSE},
        {"text of the 255th pane", SB_SETTEXTW, 254, reinterpret_cast<LPARAM>(u"x"), FALSE},
        {"reading a part that is not there", SB_GETTEXTW, 7, reinterpret_cast<LPARAM>(edges), 0},
        {"reading far beyond", SB_GETTEXTW, 70000, reinterpret_cast<LPARAM>(edges), 0},
        {"length of a part that is not there", SB_GETTEXTLENGTHW, 2, 0, 0},
        {"length without a buffer is still told", SB_GETTEXTW, 0, 0, MAKELONG(4, 0)},
        {"rectangle without a rectangle", SB_GETRECT, 0, 0, FALSE},
        {"rectangle of a part that is not there", SB_GETRECT, 2, reinterpret_cast<LPARAM>(&rect), FALSE},
        {"borders without an array", SB_GETBORDERS, 0, 0, FALSE},
        {"window text without a buffer", WM_GETTEXT, 10, 0, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(SendMessageW(bar, each.message, each.wParam, each.lParam), each.expected);
    }
    // Only valid part 1 is given a null text pointer, which must clear the text rather than fail.
    EXPECT_TRUE(SendMessageW(bar, SB_SETTEXTW, 1, 0)) << "no text is an empty text";
    EXPECT_EQ(Text(1), u"");
    EXPECT_EQ(Text(0), u"kept");
    // The rejected SB_SETPARTS calls above must have left the two parts in place. A null array
    // still gets the count back.
    EXPECT_EQ(SendMessageW(bar, SB_GETPARTS, 0, 0), 2);
    EXPECT_TRUE(log.heard.empty()) << log.Describe();
}

TEST_F(StatusBarTest, ItKeepsItselfAtTheParentsBottom)
{
    MakeBar();
    RECT rect = BarRect();
    // The bar picks its own height from its font. The range of 16 to 24 only bounds the default
    // font's result, and that height is reused below.
    int height = rect.bottom - rect.top;
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 240);
    // The parent's client area is 240 by 320, so the bar spans the full width and sits flush with
    // the bottom.
    EXPECT_EQ(rect.bottom, 320);
    EXPECT_GE(height, 16);
    EXPECT_LE(height, 24);

    // Position and size passed to MoveWindow are overridden: the bar stays full width at the
    // bottom and keeps its own height.
    MoveWindow(bar, 30, 40, 100, 100, TRUE);
    EXPECT_EQ(BarRect().top, 320 - height) << "moved anywhere, it goes back";
    EXPECT_EQ(BarRect().right - BarRect().left, 240);

    // The parent grows and moves the bar with its own rectangle, as a frame does on WM_SIZE.
    MoveWindow(log.parent, 0, 0, 240, 300, TRUE);
    RECT own = BarRect();
    // Passing the bar's current rectangle back makes it lay itself out again against the parent's
    // new 300-pixel height.
    MoveWindow(bar, own.left, own.top, own.right - own.left, own.bottom - own.top, TRUE);
    EXPECT_EQ(BarRect().bottom, 300);
    EXPECT_EQ(BarRect().top, 300 - height);

    LOGFONTW big{};
    big.lfHeight = -24;
    HFONT font = CreateFontIndirectW(&big);
    SendMessageW(bar, WM_SETFONT, static_cast<WPARAM>(font.value), TRUE);
    // After WM_SETFONT with a 24-pixel font, the bar recomputes its height and re-anchors its
    // bottom edge.
    EXPECT_GT(BarRect().bottom - BarRect().top, height) << "a bigger font makes it taller";
    EXPECT_EQ(BarRect().bottom, 300) << "still at the bottom";
    EXPECT_EQ(SendMessageW(bar, WM_GETFONT, 0, 0), static_cast<LRESULT>(font.value));
    // The bar is destroyed before the font is deleted, because WM_GETFONT shows the bar still
    // holds that font.
    DestroyWindow(bar);
    DeleteObject(font);

    // Each style changes how a bar created at (30, 40) with size 100 x 100 is placed. CCS_TOP
    // keeps full width but anchors to the top. CCS_NOPARENTALIGN keeps x, y and width but still
    // sets its own height. Adding CCS_NORESIZE keeps the whole rectangle as given.
    struct Case {
        const char* name;
        DWORD style;
        RECT expected;
    } cases[] = {
        {"at the top", CCS_TOP, RECT{0, 0, 240, height}},
        {"where it was put", CCS_NOPARENTALIGN, RECT{30, 40, 130, 40 + height}},
        {"as it was put", CCS_NOPARENTALIGN | CCS_NORESIZE, RECT{30, 40, 130, 140}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        bar = CreateWindowExW(0, STATUSCLASSNAMEW, u"", WS_CHILD | WS_VISIBLE | each.style, 30, 40, 100, 100,
                              log.parent, HMENU(11u), HINSTANCE(), nullptr);
        MoveWindow(bar, 30, 40, 100, 100, TRUE);
        rect = BarRect();
        EXPECT_TRUE(EqualRect(&rect, &each.expected))
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
        DestroyWindow(bar);
    }
}

TEST_F(StatusBarTest, SimpleModeShowsOneTextAcrossTheBar)
{
    MakeBar();
    SendMessageW(bar, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(u"All Tasks"));
    // SB_SIMPLEID stores the simple-mode text apart from the parts, so it can be set while the bar
    // still shows parts.
    SendMessageW(bar, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(u"Saving..."));
    EXPECT_FALSE(SendMessageW(bar, SB_ISSIMPLE, 0, 0));
    usertest::Pump();
    int y = (BarRect().top + BarRect().bottom) / 2;
    // Part 0 ends at 70, so column 69 is its last pixel and shows the light right border.
    EXPECT_EQ(bartest::Pixel(69, y), kWhite) << "the first part's right edge";

    SendMessageW(bar, SB_SIMPLE, TRUE, 0);
    EXPECT_TRUE(SendMessageW(bar, SB_ISSIMPLE, 0, 0));
    EXPECT_HEARD(log, {{WM_NOTIFY, 10, SBN_SIMPLEMODECHANGE}});
    // Turning simple mode on a second time must not send SBN_SIMPLEMODECHANGE again.
    SendMessageW(bar, SB_SIMPLE, TRUE, 0);
    EXPECT_EQ(log.heard.size(), 1u) << "no change, no word";
    usertest::Pump();
    // In simple mode, column 69 is inside the single full-width part, and that part's right border
    // moves to column 239.
    EXPECT_EQ(bartest::Pixel(69, y), kFace) << "one part across the bar";
    EXPECT_EQ(bartest::Pixel(239, y), kWhite) << "its right edge";
    EXPECT_EQ(Text(SB_SIMPLEID), u"Saving...");
    EXPECT_EQ(Text(1), u"All Tasks") << "the parts keep their texts";

    SendMessageW(bar, SB_SIMPLE, FALSE, 0);
    usertest::Pump();
    EXPECT_EQ(bartest::Pixel(69, y), kWhite);
}

TEST_F(StatusBarTest, TheStylusIsToldToTheParentWithThePart)
{
    MakeBar();
    RECT bar0 = PartRect(0);
    RECT bar1 = PartRect(1);
    POINT first = bartest::CentreOnScreen(bar, bar0);
    POINT second = bartest::CentreOnScreen(bar, bar1);
    // A tap on part 1, then a double tap on part 0, then a hold on part 1. The expected order
    // shows that a double tap gives a click, a double click and another click. A hold gives
    // NM_RCLICK and then NM_CLICK, even with NM_RCLICK answered TRUE.
    bartest::Tap(second);
    bartest::DoubleTap(first);
    log.Answer(NM_RCLICK, TRUE);
    bartest::Hold(second);
    EXPECT_HEARD(log, {{WM_NOTIFY, 10, NM_CLICK, 1},
                       {WM_NOTIFY, 10, NM_CLICK, 0},
                       {WM_NOTIFY, 10, NM_DBLCLK, 0},
                       {WM_NOTIFY, 10, NM_CLICK, 0},
                       {WM_NOTIFY, 10, NM_RCLICK, 1},
                       {WM_NOTIFY, 10, NM_CLICK, 1}});
    log.Clear();
    SendMessageW(bar, SB_SIMPLE, TRUE, 0);
    // This second clear drops the SBN_SIMPLEMODECHANGE caused by entering simple mode. In simple
    // mode, a tap reports SB_SIMPLEID as the part instead of 0 or 1.
    log.Clear();
    bartest::Tap(first);
    EXPECT_HEARD(log, {{WM_NOTIFY, 10, NM_CLICK, SB_SIMPLEID}});
}

TEST_F(StatusBarTest, PartsAreSunkenByOnePixel)
{
    MakeBar();
    SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u"WWWW"));
    // Part 1 is set without borders and left empty, so its pixels show only the bar's face.
    SendMessageW(bar, SB_SETTEXTW, 1 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(u""));
    usertest::Pump();
    RECT bar0 = PartRect(0);
    RECT bar1 = PartRect(1);
    // PartRect gives bar-client coordinates, so the bar's top on screen is added to compare screen
    // pixels.
    int top = BarRect().top;
    // Part 0 is sunken: shadow on its top and left edges, white on its bottom and right edges, and
    // face colour just inside them and in the gap before part 1.
    struct Probe {
        const char* name;
        int x;
        int y;
        DWORD expected;
    } probes[] = {
        {"above the parts", 30, top, kFace},
        {"first part's top edge", 30, top + bar0.top, kShadow},
        {"first part's left edge", 0, top + 8, kShadow},
        {"first part's bottom edge", 30, top + bar0.bottom - 1, kWhite},
        {"first part's right edge", bar0.right - 1, top + 8, kWhite},
        {"inside the first part, beside the text", bar0.right - 3, top + 8, kFace},
        {"between the parts", bar0.right, top + 8, kFace},
        {"a part without borders", bar1.left, top + bar1.top, kFace},
        {"its right end", 239, top + 8, kFace},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        EXPECT_EQ(bartest::Pixel(probe.x, probe.y), probe.expected);
    }
    // The inside of part 0, past its one-pixel border, must hold more than 20 dark pixels of the
    // "WWWW" text.
    EXPECT_GT(bartest::InkIn(RECT{bar0.left + 1, top + bar0.top + 1, bar0.right - 1, top + bar0.bottom - 1}), 20)
        << "the text is drawn in black";

    // SBT_POPOUT turns part 1's border around, so its top-left corner becomes light.
    SendMessageW(bar, SB_SETTEXTW, 1 | SBT_POPOUT, reinterpret_cast<LPARAM>(u""));
    usertest::Pump();
    EXPECT_EQ(bartest::Pixel(bar1.left, top + bar1.top), kWhite) << "a raised part is lit at its top left";
}

TEST_F(StatusBarTest, AnOwnerDrawnPartIsDrawnByTheParent)
{
    MakeBar();
    // With SBT_OWNERDRAW, the LPARAM is kept as item data rather than read as text, and
    // SB_GETTEXTW returns it unchanged.
    SendMessageW(bar, SB_SETTEXTW, 1 | SBT_OWNERDRAW, 0x1234);
    EXPECT_EQ(SendMessageW(bar, SB_GETTEXTW, 1, 0), 0x1234) << "the data comes back";
    log.Clear();
    usertest::Pump();
    // The pump paints the bar, and only the owner-drawn part goes to the parent as a draw request.
    ASSERT_EQ(log.drawn.size(), 1u);
    EXPECT_EQ(log.drawn[0].CtlType, ODT_STATIC);
    EXPECT_EQ(log.drawn[0].CtlID, 10u);
    EXPECT_EQ(log.drawn[0].itemID, 1u);
    EXPECT_EQ(log.drawn[0].itemData, 0x1234u);
    EXPECT_EQ(log.drawn[0].hwndItem, bar);
    RECT part = PartRect(1);
    // The rectangle handed to the parent is inset by one pixel from the part's rectangle.
    EXPECT_EQ(log.drawn[0].rcItem.left, part.left + 1) << "inside the part's edge";
}

}  // namespace
