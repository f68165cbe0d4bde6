// Window scroll bars: range and position arithmetic, showing and hiding, and the
// requests that taps and drags on them make.
#include "testing/MessageRecorder.h"

#include "display/Display.h"
#include "user/Input.h"

#include <gtest/gtest.h>

using platform::InputEvent;
using usertest::Expected;
using usertest::MessageRecorder;
using usertest::Pump;

namespace {

class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The input state is reset and queued messages are drained before each test, so no stylus
        // state or pending message from an earlier test reaches this one.
        platform::Input::Reset();
        Pump();
    }
    void TearDown() override { recorder.Reset(); }
    MessageRecorder& recorder = MessageRecorder::Instance();
};

struct RangeCase {
    const char* name;
    int min, max;
    UINT page;
    int requested;
    int expected;
};

TEST_F(ScrollBarTest, PositionIsClampedToTheRangeLessThePage)
{
    // A 100x100 window with only the vertical bar, which every case below reuses in turn.
    HWND hwnd = recorder.Create(0, WS_VSCROLL, HWND(), RECT{0, 0, 100, 100});
    const RangeCase cases[] = {
        {"inside", 0, 100, 0, 40, 40},
        {"above the maximum", 0, 100, 0, 150, 100},
        {"below the minimum", 10, 100, 0, 3, 10},
        {"page limits the maximum", 0, 100, 10, 100, 91},
        {"page of one changes nothing", 0, 100, 1, 100, 100},
        {"negative range", -50, -10, 0, 0, -10},
    };
    // Each case sets the range, page and position in one call, so it does not depend on the values
    // the previous case left behind.
    for (const RangeCase& each : cases) {
        SCOPED_TRACE(each.name);
        // With a page, the highest position is max - page + 1: range 0..100 with page 10 gives 91,
        // and page 1 gives 100 (no change). For range -50..-10, the request 0 lies above the
        // maximum and becomes -10.
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, each.min, each.max, each.page, each.requested, 0};
        // SetScrollInfo returns the position after clamping, not the requested one.
        EXPECT_EQ(SetScrollInfo(hwnd, SB_VERT, &info, TRUE), each.expected);
        EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), each.expected);
        int min = 0;
        int max = 0;
        EXPECT_TRUE(GetScrollRange(hwnd, SB_VERT, &min, &max));
        EXPECT_EQ(min, each.min);
        EXPECT_EQ(max, each.max);
    }
    // The FALSE redraw flags set up a known state without painting: range 0..20, position 20.
    SetScrollRange(hwnd, SB_VERT, 0, 20, FALSE);
    SetScrollPos(hwnd, SB_VERT, 20, FALSE);
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 5, TRUE), 20) << "SetScrollPos returns the previous position";
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 5);
    // Only SIF_PAGE is set, so the range 0..20 and position 5 are kept. The page of 500 is cut to
    // max - min + 1 = 21, and the position is then clamped to 20 - 21 + 1 = 0.
    SCROLLINFO page{sizeof page, SIF_PAGE, 0, 0, 500, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &page, TRUE);
    SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_VERT, &got);
    EXPECT_EQ(got.nPage, 21u) << "the page is at most the whole range";
    EXPECT_EQ(got.nPos, 0);
}

TEST_F(ScrollBarTest, ABarWithNothingToScrollIsHiddenAndTheClientAreaGrows)
{
    // Both bars are shown at first, so the client area is narrowed by the vertical bar and
    // shortened by the horizontal one.
    HWND hwnd = recorder.Create(0, WS_VSCROLL | WS_HSCROLL, HWND(), RECT{0, 0, 100, 100});
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(client.bottom, 100 - GetSystemMetrics(SM_CYHSCROLL));
    recorder.Clear();
    // Only WM_SIZE is recorded from here on, so the expectation below counts just the resize
    // caused by hiding the bar.
    recorder.Only({WM_SIZE});
    // An empty range (0..0) leaves nothing to scroll. The bar is hidden, WS_VSCROLL is cleared
    // from the style and the client area widens back to 100.
    SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 100);
    // One WM_SIZE reports the new client size. The width is now 100, while the height 87 is still
    // what the horizontal bar, which stays, leaves.
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_SIZE, true, SIZE_RESTORED, MAKELPARAM(100, 87)}}));
    // A range with something to scroll brings the bar and its style bit back.
    SetScrollRange(hwnd, SB_VERT, 0, 5, TRUE);
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL);
    // The zeroed fields set the range to 0..0 again. SIF_DISABLENOSCROLL makes the bar stay
    // instead of being hidden.
    SCROLLINFO keep{sizeof keep, SIF_RANGE | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &keep, TRUE);
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL) << "SIF_DISABLENOSCROLL keeps the bar";
}

// Builds a stylus event at screen coordinates; fields other than type, x and y keep their
// defaults.
InputEvent Stylus(InputEvent::Type type, int x, int y)
{
    InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    return event;
}

struct TapCase {
    const char* name;
    std::vector<InputEvent> events;
    std::vector<Expected> expected;
};

// The bar of a 100x100 window at 0,0 lies at x 87..99; its arrows are 13 pixels high and
// the thumb of the range 0..100 at position 0 is at y 13..25.
TEST_F(ScrollBarTest, TapsAndDragsMakeScrollRequests)
{
    using Type = InputEvent::Type;
    // The vertical bar's x range is 87..99, so x 93 hits it and x 40 does not. y 5 is in the up
    // arrow, y 95 in the down arrow, and y 60 is in the track below the thumb. Dragging the thumb
    // from y 20 to y 50 (a 30-pixel move) gives position 49. That value is sent with SB_THUMBTRACK
    // while moving and again with SB_THUMBPOSITION on release; every request ends with
    // SB_ENDSCROLL.
    const TapCase cases[] = {
        {"up arrow",
         {Stylus(Type::StylusDown, 93, 5), Stylus(Type::StylusUp, 93, 5)},
         {{0, WM_VSCROLL, true, SB_LINEUP, 0}, {0, WM_VSCROLL, true, SB_ENDSCROLL, 0}}},
        {"down arrow",
         {Stylus(Type::StylusDown, 93, 95), Stylus(Type::StylusUp, 93, 95)},
         {{0, WM_VSCROLL, true, SB_LINEDOWN, 0}, {0, WM_VSCROLL, true, SB_ENDSCROLL, 0}}},
        {"track below the thumb",
         {Stylus(Type::StylusDown, 93, 60), Stylus(Type::StylusUp, 93, 60)},
         {{0, WM_VSCROLL, true, SB_PAGEDOWN, 0}, {0, WM_VSCROLL, true, SB_ENDSCROLL, 0}}},
        {"thumb drag tracks, then sets the position at the release",
         {Stylus(Type::StylusDown, 93, 20), Stylus(Type::StylusMove, 93, 50), Stylus(Type::StylusUp, 93, 50)},
         {{0, WM_VSCROLL, true, MAKEWPARAM(SB_THUMBTRACK, 49), 0},
          {0, WM_VSCROLL, true, MAKEWPARAM(SB_THUMBPOSITION, 49), 0}, {0, WM_VSCROLL, true, SB_ENDSCROLL, 0}}},
        {"a tap in the client area is no scroll request",
         {Stylus(Type::StylusDown, 40, 40), Stylus(Type::StylusUp, 40, 40)},
         {}},
    };
    for (const TapCase& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case creates a fresh visible window at the same rectangle, so the fixed tap
        // coordinates land on the same parts of the bar.
        recorder.Create(0, WS_VISIBLE | WS_VSCROLL, HWND(), RECT{0, 0, 100, 100});
        Pump();
        recorder.Clear();
        // Only scroll requests are recorded, which makes the client-area case expect an empty
        // list.
        recorder.Only({WM_VSCROLL, WM_HSCROLL});
        for (const InputEvent& event : each.events)
            platform::Display::Instance().Inject(event);
        Pump();
        EXPECT_MESSAGES(each.expected);
        recorder.Reset();
    }
}

TEST_F(ScrollBarTest, TrackPositionIsReportedWhileDragging)
{
    using Type = InputEvent::Type;
    HWND hwnd = recorder.Create(0, WS_VISIBLE | WS_HSCROLL, HWND(), RECT{0, 0, 100, 100});
    int trackSeen = -1;
    // The recorder calls this reply for each message. It reads the track position while the thumb
    // is dragged and returns 0 for every message.
    recorder.reply = [&](HWND window, UINT message, WPARAM wParam, LPARAM, bool*) -> LRESULT {
        if (message == WM_HSCROLL && LOWORD(wParam) == SB_THUMBTRACK) {
            SCROLLINFO info{sizeof info, SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
            GetScrollInfo(window, SB_HORZ, &info);
            trackSeen = info.nTrackPos;
            // nPos stays 0 during tracking because this reply never calls SetScrollPos. Only the
            // window moves the position, not the drag.
            EXPECT_EQ(info.nPos, 0) << "the position waits for the window to set it";
        }
        return 0;
    };
    // Creation messages are handled before any stylus input arrives.
    Pump();
    // The horizontal bar lies along y 87..99, so y 93 hits it. The same 30-pixel move from x 20 to
    // x 50 as in the vertical case gives 49.
    platform::Display::Instance().Inject(Stylus(Type::StylusDown, 20, 93));
    platform::Display::Instance().Inject(Stylus(Type::StylusMove, 50, 93));
    // Pumping before the release makes the SB_THUMBTRACK request arrive while the stylus is still
    // down.
    Pump();
    EXPECT_EQ(trackSeen, 49);
    // The release finishes the drag.
    platform::Display::Instance().Inject(Stylus(Type::StylusUp, 50, 93));
    Pump();
    (void)hwnd;
}

}  // namespace
