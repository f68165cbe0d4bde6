// The scroll bar control: its range and position messages, the requests a tap, a drag and
// the keys send to the parent, and its looks.
#include "user/controls/tests/ControlTest.h"

namespace controlstest {

namespace {

// The requests (low word of wParam) and positions (high word) the parent received.
struct Scroll {
    UINT message;
    WORD request;
    WORD position;
    // The defaulted equality lets a whole vector of requests be compared with one EXPECT_EQ, and
    // gtest prints both vectors when they differ.
    bool operator==(const Scroll&) const = default;
};

class ScrollBarControlTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The filter is set after the base SetUp, so it applies to the whole test; Requests
        // depends on it, because it splits the wParam of every recorded message into request and
        // position.
        recorder.Only({WM_VSCROLL, WM_HSCROLL});
    }
    std::vector<Scroll> Requests(HWND bar) const
    {
        std::vector<Scroll> requests;
        for (const usertest::Recorded& each : recorder.Messages()) {
            // Each recorded message must carry this bar's handle in lParam, so a request from any
            // other window fails the test rather than being skipped.
            EXPECT_EQ(each.lParam, static_cast<LPARAM>(bar.value)) << "the control is named in lParam";
            // For example, a wParam of MAKEWPARAM(SB_THUMBPOSITION, 80) gives request
            // SB_THUMBPOSITION and position 80.
            requests.push_back(Scroll{each.message, LOWORD(each.wParam), HIWORD(each.wParam)});
        }
        return requests;
    }
};

TEST_F(ScrollBarControlTest, RangeAndPositionThroughMessagesAndScrollCalls)
{
    HWND bar = Make(u"SCROLLBAR", u"", SBS_VERT, RECT{200, 10, 213, 210}, 30);
    EXPECT_EQ(SendMessageW(bar, SBM_SETRANGE, 0, 50), 0);
    // 80 lies past the maximum of 50 set just above; the call returns the old position 0, and the
    // bar keeps 50.
    EXPECT_EQ(SendMessageW(bar, SBM_SETPOS, 80, TRUE), 0) << "the old position";
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 50) << "clamped to the range";
    int low = -1;
    int high = -1;
    SendMessageW(bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 50);
    // With null range pointers the call has nowhere to write, and it must simply return.
    SendMessageW(bar, SBM_GETRANGE, 0, 0);  // null pointers are ignored
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 10, 95, 0};
    // With range 0..99 and page 10, the largest position is nMax - nPage + 1 = 99 - 10 + 1 = 90,
    // so 95 becomes 90, and SetScrollInfo returns that new position.
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 90) << "the page limits the position";
    SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
    EXPECT_EQ(got.nMax, 99);
    EXPECT_EQ(got.nPage, 10u);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 90);
    // SetScrollPos returns the position it replaced, which is 90 from the call above.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 3, TRUE), 90);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 3);
    EXPECT_EQ(SendMessageW(bar, SBM_SETSCROLLINFO, TRUE, 0), 0) << "a null SCROLLINFO";
    EXPECT_EQ(SendMessageW(bar, SBM_GETSCROLLINFO, 0, 0), FALSE);
    // With SB_CTL the control window itself is hidden.
    EXPECT_TRUE(ShowScrollBar(bar, SB_CTL, FALSE));
    EXPECT_FALSE(IsWindowVisible(bar));
}

TEST_F(ScrollBarControlTest, TapsAndDragsAskTheParentToScroll)
{
    HWND bar = Make(u"SCROLLBAR", u"", SBS_VERT, RECT{200, 10, 213, 210}, 30);
    // The thumb is 20 of 100 units long and starts at position 0, so it sits at the top of the
    // track.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 20, 0, 0};
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    Tap(206, 15);       // the up arrow
    Tap(206, 205);      // the down arrow
    Tap(206, 150);      // the track below the thumb
    // Each tap sends one request on press and SB_ENDSCROLL on release, and these requests carry 0
    // in the position word.
    EXPECT_EQ(Requests(bar), (std::vector<Scroll>{{WM_VSCROLL, SB_LINEUP, 0},
                                                  {WM_VSCROLL, SB_ENDSCROLL, 0},
                                                  {WM_VSCROLL, SB_LINEDOWN, 0},
                                                  {WM_VSCROLL, SB_ENDSCROLL, 0},
                                                  {WM_VSCROLL, SB_PAGEDOWN, 0},
                                                  {WM_VSCROLL, SB_ENDSCROLL, 0}}));
    // Empties the record so that only the drag's requests are checked below.
    Clear();
    // The thumb starts just below the up arrow; dragged past the bar's end it stops at the
    // last position (the stylus stays captured outside the bar).
    Press(206, 30);
    MoveTo(206, 120);
    MoveTo(206, 300);
    Release(206, 300);
    std::vector<Scroll> got = Requests(bar);
    // A drag can send any number of SB_THUMBTRACK requests, so only the last three are fixed.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[got.size() - 3].request, SB_THUMBTRACK);
    // The last position is nMax - nPage + 1 = 99 - 20 + 1 = 80, even though the stylus ended 90
    // pixels below the bar.
    EXPECT_EQ(got[got.size() - 2], (Scroll{WM_VSCROLL, SB_THUMBPOSITION, 80}));
    EXPECT_EQ(got.back().request, SB_ENDSCROLL);
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 0) << "the parent sets the position, not the bar";
}

TEST_F(ScrollBarControlTest, KeysOfTheFocusedBar)
{
    HWND bar = Make(u"SCROLLBAR", u"", SBS_HORZ | WS_TABSTOP, RECT{10, 250, 230, 263}, 31);
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    SetFocus(bar);
    Clear();
    Key("Right");
    Key("PageUp");
    Key("Home");
    // On a horizontal bar Right asks for SB_LINEDOWN, PageUp for SB_PAGEUP and Home for SB_TOP,
    // each followed by SB_ENDSCROLL.
    EXPECT_EQ(Requests(bar), (std::vector<Scroll>{{WM_HSCROLL, SB_LINEDOWN, 0},
                                                  {WM_HSCROLL, SB_ENDSCROLL, 0},
                                                  {WM_HSCROLL, SB_PAGEUP, 0},
                                                  {WM_HSCROLL, SB_ENDSCROLL, 0},
                                                  {WM_HSCROLL, SB_TOP, 0},
                                                  {WM_HSCROLL, SB_ENDSCROLL, 0}}));
    // DLGC_WANTARROWS keeps the arrow keys with the bar instead of letting a dialog use them to
    // move the focus.
    EXPECT_EQ(SendMessageW(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(ScrollBarControlTest, Looks)
{
    HWND bar = Make(u"SCROLLBAR", u"", SBS_VERT, RECT{200, 10, 213, 210}, 30);
    HWND across = Make(u"SCROLLBAR", u"", SBS_HORZ, RECT{10, 250, 190, 263}, 31);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 20, 40, 0};
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    SetScrollInfo(across, SB_CTL, &info, TRUE);
    Screenshot("scrollbars");
    // The track is a checkerboard of light and face, so the face-coloured thumb stands out.
    for (POINT at : {POINT{206, 30}, POINT{40, 256}}) {
        // Both points lie in the track before the thumb, which is 20 units long at position 40.
        DWORD here = Pixel(at.x, at.y);
        EXPECT_TRUE(here == kWhite || here == kFace) << "track at " << at.x << "," << at.y;
        EXPECT_NE(Pixel(at.x + 1, at.y), here) << "the track alternates across";
        EXPECT_NE(Pixel(at.x, at.y + 1), here) << "the track alternates down";
    }
    EXPECT_EQ(Pixel(203, 5 + 13 + 70), kFace) << "the thumb's face";
    // Column 212 is the bar's last column, because its rectangle ends before x 213.
    EXPECT_EQ(Pixel(212, 22), kBlack) << "the up arrow's dark edge";
}

}  // namespace

}  // namespace controlstest
