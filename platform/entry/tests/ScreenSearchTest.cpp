// What scripts aim at: controls of the active window by identifier, and texts on the screen
// (exact texts before window titles before texts that merely contain the words, the topmost
// window first, covered texts never).
#include "entry/ScreenSearch.h"

#include "commctrl/CommCtrl.h"
#include "commctrl/Toolbar.h"

#include "testing/MessageRecorder.h"

#include <gtest/gtest.h>

#include <map>

using usertest::MessageRecorder;
using usertest::Pump;

namespace {

// SetUp installs a reply on the recorder. For each recorder window whose index has an entry in
// labels, it paints that label at the top left of the client area. Each test therefore picks the
// exact text every window draws, and windows without a label draw nothing this way.
class ScreenSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Handles any messages left over before the test creates its windows.
        Pump();
        recorder.reply = [this](HWND hwnd, UINT message, WPARAM, LPARAM, bool* handled) -> LRESULT {
            int index = recorder.IndexOf(hwnd);
            // For any other message the reply leaves handled unset and returns 0.
            if (message != WM_PAINT || !labels.count(index))
                return 0;
            *handled = true;
            PAINTSTRUCT paint;
            HDC hdc = BeginPaint(hwnd, &paint);
            // A 16-pixel line at the client origin. The points found in the tests below lie 7
            // pixels under their window's top, inside this line.
            RECT line{0, 0, 200, 16};
            DrawTextW(hdc, labels[index].c_str(), -1, &line, DT_SINGLELINE);
            EndPaint(hwnd, &paint);
            return 0;
        };
    }
    void TearDown() override
    {
        recorder.Reset();
        Pump();
    }

    // Any failure becomes (-1,-1), so the tests read a y of -1 as "not found". The problem text is
    // dropped here.
    POINT Find(const char16_t* text)
    {
        POINT where{-1, -1};
        std::string problem;
        if (!platform::ScreenSearch::FindText(text, where, problem))
            return POINT{-1, -1};
        return where;
    }

    MessageRecorder& recorder = MessageRecorder::Instance();
    // Keyed by recorder index. Setting an empty label still makes the window paint, so it covers
    // whatever lies beneath it.
    std::map<int, std::u16string> labels;
};

TEST_F(ScreenSearchTest, ATextDrawnAsItStandsComesBeforeOneThatContainsIt)
{
    labels = {{0, u"OK"}, {1, u"OK then"}};
    recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 200, 40});
    recorder.Create(1, WS_VISIBLE, HWND(), RECT{0, 100, 200, 140});
    Pump();
    // Window 1 is created later, and the next test shows that it lies on top. Even so, window 0's
    // exact "OK" at y 7 is chosen over window 1's "OK then" at 107.
    EXPECT_EQ(Find(u"OK").y, 7) << "the lower window shows exactly OK";
    EXPECT_EQ(Find(u"then").y, 107);
    EXPECT_EQ(Find(u"Cancel").y, -1);
    // Shows matches any part of a drawn text, but letter case must match: "K th" is found and "ok"
    // is not.
    EXPECT_TRUE(platform::ScreenSearch::Shows(u"K th"));
    EXPECT_FALSE(platform::ScreenSearch::Shows(u"ok"));
}

TEST_F(ScreenSearchTest, TheTopmostWindowsTextIsFoundFirstAndCoveredTextNever)
{
    labels = {{0, u"Save"}, {1, u"Save"}};
    recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 200, 40});
    HWND upper = recorder.Create(1, WS_VISIBLE, HWND(), RECT{0, 100, 200, 140});
    Pump();
    // Both windows draw "Save". Window 1 was created last, so it is topmost and its text at 107 is
    // found.
    EXPECT_EQ(Find(u"Save").y, 107);
    // Window 2 draws an empty label over window 0's rectangle. This covers window 0's "Save" and
    // adds no text of its own. With window 1 destroyed, no visible "Save" is left.
    labels[2] = u"";
    recorder.Create(2, WS_VISIBLE, HWND(), RECT{0, 0, 200, 40});
    DestroyWindow(upper);
    Pump();
    EXPECT_EQ(Find(u"Save").y, -1) << "under the new window";
    EXPECT_FALSE(platform::ScreenSearch::Shows(u"Save"));
}

TEST_F(ScreenSearchTest, AWindowThatDrawsNoTextIsFoundByItsTitle)
{
    HWND hwnd = recorder.Create(0, WS_VISIBLE, HWND(), RECT{20, 20, 120, 60});
    SetWindowTextW(hwnd, u"&Options");
    Pump();
    POINT where = Find(u"Options");
    // This window draws no text, so its title "&Options" matches without the ampersand. The point
    // is the rectangle's centre: (20+120)/2 = 70 and (20+60)/2 = 40.
    EXPECT_EQ(where.x, 70);
    EXPECT_EQ(where.y, 40);
    EXPECT_FALSE(platform::ScreenSearch::Shows(u"Options")) << "a title is not text on the screen";
}

TEST_F(ScreenSearchTest, ControlsAreFoundInTheActiveWindowVisibleOnesFirst)
{
    POINT where{};
    std::string problem;
    HWND dialog = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 240, 200});
    // Page 100 lacks WS_VISIBLE. The identifier-5 control on it is hidden even though it has
    // WS_VISIBLE itself.
    HWND page = recorder.Create(1, WS_CHILD, dialog, RECT{0, 0, 240, 100}, 0, 100);
    recorder.Create(2, WS_CHILD | WS_VISIBLE, page, RECT{10, 10, 50, 30}, 0, 5);
    recorder.Create(3, WS_CHILD | WS_VISIBLE, dialog, RECT{10, 110, 50, 130}, 0, 5);
    recorder.Create(4, WS_CHILD, dialog, RECT{10, 150, 50, 170}, 0, 6);
    SetActiveWindow(dialog);
    ASSERT_TRUE(platform::ScreenSearch::FindControl(5, where, problem)) << problem;
    // The visible identifier-5 control sits on the dialog at 10,110 to 50,130. Its centre is
    // (10+50)/2 = 30 and (110+130)/2 = 120.
    EXPECT_EQ(where.x, 30);
    EXPECT_EQ(where.y, 120) << "the control on the hidden page is passed over";
    EXPECT_FALSE(platform::ScreenSearch::FindControl(6, where, problem));
    EXPECT_EQ(problem, "the control with this identifier in the active window is hidden");
    EXPECT_FALSE(platform::ScreenSearch::FindControl(7, where, problem));
    EXPECT_EQ(problem, "no control or toolbar button in the active window has this identifier");
}

TEST_F(ScreenSearchTest, AToolbarButtonIsFoundByItsCommandUnlessAWindowHasTheIdentifier)
{
    InitCommonControls();
    HWND dialog = recorder.Create(0, WS_VISIBLE, HWND(), RECT{10, 20, 250, 220});
    HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, u"", WS_CHILD | WS_VISIBLE | CCS_NODIVIDER, 0, 0, 0, 0, dialog,
                               HMENU(9u), HINSTANCE(), nullptr);
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The commands are 41, a separator with command 0, 42, and a hidden 43. A child window created
    // below also has identifier 41.
    TBBUTTON buttons[] = {{0, 41, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
                          {0, 0, 0, TBSTYLE_SEP, {}, 0, 0},
                          {0, 42, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
                          {0, 43, TBSTATE_ENABLED | TBSTATE_HIDDEN, TBSTYLE_BUTTON, {}, 0, 0}};
    SendMessageW(bar, TB_ADDBUTTONSW, 4, reinterpret_cast<LPARAM>(buttons));
    recorder.Create(1, WS_CHILD | WS_VISIBLE, dialog, RECT{10, 150, 50, 170}, 0, 41);
    SetActiveWindow(dialog);
    RECT second{};
    // TB_GETITEMRECT index 2 is button 42, since the separator takes index 1.
    SendMessageW(bar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&second));
    POINT where{};
    std::string problem;
    ASSERT_TRUE(platform::ScreenSearch::FindControl(42, where, problem)) << problem;
    // The centre of button 42, moved by the dialog's screen origin 10,20.
    EXPECT_EQ(where.x, 10 + (second.left + second.right) / 2);
    EXPECT_EQ(where.y, 20 + (second.top + second.bottom) / 2);
    ASSERT_TRUE(platform::ScreenSearch::FindControl(41, where, problem));
    // 180 = 20 + (150+170)/2: this is the child window with identifier 41, not the toolbar button
    // with command 41.
    EXPECT_EQ(where.y, 180) << "the child window with the identifier comes first";
    EXPECT_FALSE(platform::ScreenSearch::FindControl(43, where, problem)) << "a hidden button";
    EXPECT_FALSE(platform::ScreenSearch::FindControl(0, where, problem)) << "a separator";
    ShowWindow(bar, SW_HIDE);
    // Once the bar itself is hidden, even its enabled, visible button 42 is no longer found.
    EXPECT_FALSE(platform::ScreenSearch::FindControl(42, where, problem)) << "a hidden toolbar";
    DestroyWindow(bar);
}

}  // namespace
