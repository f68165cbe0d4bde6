// What scripts aim at: controls of the active window by identifier, and texts on the screen
// (exact texts before window titles before texts that merely contain the words, the topmost
// window first, covered texts never).
#include "entry/ScreenSearch.h"

#include "testing/MessageRecorder.h"

#include <gtest/gtest.h>

#include <map>

using usertest::MessageRecorder;
using usertest::Pump;

namespace {

class ScreenSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Pump();
        recorder.reply = [this](HWND hwnd, UINT message, WPARAM, LPARAM, bool* handled) -> LRESULT {
            int index = recorder.IndexOf(hwnd);
            if (message != WM_PAINT || !labels.count(index))
                return 0;
            *handled = true;
            PAINTSTRUCT paint;
            HDC hdc = BeginPaint(hwnd, &paint);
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

    POINT Find(const char16_t* text)
    {
        POINT where{-1, -1};
        std::string problem;
        if (!platform::ScreenSearch::FindText(text, where, problem))
            return POINT{-1, -1};
        return where;
    }

    MessageRecorder& recorder = MessageRecorder::Instance();
    std::map<int, std::u16string> labels;
};

TEST_F(ScreenSearchTest, ATextDrawnAsItStandsComesBeforeOneThatContainsIt)
{
    labels = {{0, u"OK"}, {1, u"OK then"}};
    recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 200, 40});
    recorder.Create(1, WS_VISIBLE, HWND(), RECT{0, 100, 200, 140});
    Pump();
    EXPECT_EQ(Find(u"OK").y, 7) << "the lower window shows exactly OK";
    EXPECT_EQ(Find(u"then").y, 107);
    EXPECT_EQ(Find(u"Cancel").y, -1);
    EXPECT_TRUE(platform::ScreenSearch::Shows(u"K th"));
    EXPECT_FALSE(platform::ScreenSearch::Shows(u"ok"));
}

TEST_F(ScreenSearchTest, TheTopmostWindowsTextIsFoundFirstAndCoveredTextNever)
{
    labels = {{0, u"Save"}, {1, u"Save"}};
    recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 200, 40});
    HWND upper = recorder.Create(1, WS_VISIBLE, HWND(), RECT{0, 100, 200, 140});
    Pump();
    EXPECT_EQ(Find(u"Save").y, 107);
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
    EXPECT_EQ(where.x, 70);
    EXPECT_EQ(where.y, 40);
    EXPECT_FALSE(platform::ScreenSearch::Shows(u"Options")) << "a title is not text on the screen";
}

TEST_F(ScreenSearchTest, ControlsAreFoundInTheActiveWindowVisibleOnesFirst)
{
    POINT where{};
    std::string problem;
    HWND dialog = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 240, 200});
    HWND page = recorder.Create(1, WS_CHILD, dialog, RECT{0, 0, 240, 100}, 0, 100);
    recorder.Create(2, WS_CHILD | WS_VISIBLE, page, RECT{10, 10, 50, 30}, 0, 5);
    recorder.Create(3, WS_CHILD | WS_VISIBLE, dialog, RECT{10, 110, 50, 130}, 0, 5);
    recorder.Create(4, WS_CHILD, dialog, RECT{10, 150, 50, 170}, 0, 6);
    SetActiveWindow(dialog);
    ASSERT_TRUE(platform::ScreenSearch::FindControl(5, where, problem)) << problem;
    EXPECT_EQ(where.x, 30);
    EXPECT_EQ(where.y, 120) << "the control on the hidden page is passed over";
    EXPECT_FALSE(platform::ScreenSearch::FindControl(6, where, problem));
    EXPECT_EQ(problem, "the control with this identifier in the active window is hidden");
    EXPECT_FALSE(platform::ScreenSearch::FindControl(7, where, problem));
    EXPECT_EQ(problem, "no control in the active window has this identifier");
}

}  // namespace
