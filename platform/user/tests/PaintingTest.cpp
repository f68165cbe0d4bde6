// Painting into the headless screen: backgrounds, clipping to visible parts, frames,
// and scrolling, checked by reading pixels at a few points.
#include "testing/MessageRecorder.h"

#include "display/Display.h"

#include <gtest/gtest.h>

#include <map>

using usertest::MessageRecorder;
using usertest::Pump;

namespace {

// The colours are screen pixel values: brushes get them through ColorFromPixel, and ScreenPixel
// reads can be compared with them directly, so one read tells which window painted a point last.
constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kBlue = 0x0000FF;
constexpr DWORD kGreen = 0x00FF00;

// Takes screen coordinates, not client ones.
DWORD ScreenPixel(int x, int y)
{
    return platform::Display::Instance().Screen().Pixel(x, y);
}

class PaintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Handles messages still queued from earlier work before this test's painting handler is
        // installed.
        Pump();
        // Each window paints its whole client area in its own colour and counts its paints.
        recorder.reply = [this](HWND hwnd, UINT message, WPARAM, LPARAM, bool* handled) -> LRESULT {
            // Other messages, and windows with no colour in colors, leave *handled untouched and
            // get default processing.
            if (message != WM_PAINT || !colors.count(recorder.IndexOf(hwnd)))
                return 0;
            *handled = true;
            PAINTSTRUCT paint;
            HDC hdc = BeginPaint(hwnd, &paint);
            RECT client;
            // The whole client rectangle is filled, not just paint.rcPaint, so only the clipping
            // that BeginPaint sets up keeps this paint off children and higher windows.
            GetClientRect(hwnd, &client);
            DWORD pixel = colors[recorder.IndexOf(hwnd)];
            HBRUSH brush = CreateSolidBrush(platform::ColorFromPixel(pixel));
            FillRect(hdc, &client, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &paint);
            // Counted after EndPaint, so a test can tell whether a window was asked to paint
            // again.
            paints[recorder.IndexOf(hwnd)]++;
            return 0;
        };
    }
    void TearDown() override
    {
        recorder.Reset();
        Pump();
    }
    MessageRecorder& recorder = MessageRecorder::Instance();
    std::map<int, DWORD> colors;
    std::map<int, int> paints;
};

TEST_F(PaintingTest, ChildrenArePaintedOverTheirParentAndStayWhenOnlyTheParentRepaints)
{
    colors = {{0, kRed}, {1, kBlue}};
    // With no border the parent's client origin is 10,10, so the child covers screen 20..40:
    // (15,15) and (105,105) are the parent's, (25,25) is the child's.
    HWND parent = recorder.Create(0, WS_VISIBLE, HWND(), RECT{10, 10, 110, 110});
    recorder.Create(1, WS_CHILD | WS_VISIBLE, parent, RECT{10, 10, 30, 30});
    Pump();
    EXPECT_EQ(ScreenPixel(15, 15), kRed);
    EXPECT_EQ(ScreenPixel(25, 25), kBlue);
    EXPECT_EQ(ScreenPixel(105, 105), kRed);
    // The parent's device context leaves the child alone.
    colors[0] = kGreen;
    InvalidateRect(parent, nullptr, FALSE);
    Pump();
    EXPECT_EQ(paints[1], 1) << "the child was not asked to paint again";
    EXPECT_EQ(ScreenPixel(15, 15), kGreen);
    EXPECT_EQ(ScreenPixel(25, 25), kBlue);
}

TEST_F(PaintingTest, LowerWindowsDoNotPaintOverHigherOnes)
{
    colors = {{0, kRed}, {1, kBlue}};
    HWND lower = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 100, 100});
    // The two windows overlap at 50..100 on both axes, where the window created later must win.
    recorder.Create(1, WS_VISIBLE, HWND(), RECT{50, 50, 150, 150});
    Pump();
    EXPECT_EQ(ScreenPixel(75, 75), kBlue);
    colors[0] = kGreen;
    InvalidateRect(lower, nullptr, TRUE);
    Pump();
    EXPECT_EQ(ScreenPixel(25, 25), kGreen);
    EXPECT_EQ(ScreenPixel(75, 75), kBlue);
}

TEST_F(PaintingTest, HidingAWindowRepaintsWhatWasUnderIt)
{
    colors = {{0, kRed}, {1, kBlue}};
    recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 100, 100});
    HWND upper = recorder.Create(1, WS_VISIBLE, HWND(), RECT{50, 50, 150, 150});
    Pump();
    ShowWindow(upper, SW_HIDE);
    Pump();
    EXPECT_EQ(ScreenPixel(75, 75), kRed);
    // (125,125) lay only under the upper window, so once it is hidden the desktop background shows
    // there.
    EXPECT_EQ(ScreenPixel(125, 125), platform::PixelFromColor(GetSysColor(COLOR_BACKGROUND)));
}

TEST_F(PaintingTest, DefaultPaintingErasesWithTheClassBrush)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    // A system colour index plus one stands for that colour's brush, so the erase fills with
    // COLOR_HIGHLIGHT.
    wc.hbrBackground = HBRUSH(static_cast<DWORD>(COLOR_HIGHLIGHT + 1));
    wc.lpszClassName = u"PaintingTestBrush";
    RegisterClassW(&wc);
    // At 20,20 and 50 wide, (20,20) falls on the border and (40,40) inside the client area.
    HWND hwnd = CreateWindowExW(0, u"PaintingTestBrush", u"", WS_VISIBLE | WS_BORDER, 20, 20, 50, 50, HWND(),
                                HMENU(), HINSTANCE(), nullptr);
    Pump();
    EXPECT_EQ(ScreenPixel(40, 40), platform::PixelFromColor(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(ScreenPixel(20, 20), platform::PixelFromColor(GetSysColor(COLOR_WINDOWFRAME))) << "the border";
    DestroyWindow(hwnd);
    UnregisterClassW(u"PaintingTestBrush", HINSTANCE());
}

TEST_F(PaintingTest, ScrollWindowExMovesPixelsAndReportsTheUncoveredStrip)
{
    colors = {{0, kRed}};
    HWND hwnd = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 100, 100});
    Pump();
    HDC hdc = GetDC(hwnd);
    // The band is drawn through GetDC outside WM_PAINT, so the blue exists only in the screen's
    // pixels and can only reach y 25 by being scrolled there.
    RECT band{0, 0, 100, 10};
    HBRUSH blue = CreateSolidBrush(platform::ColorFromPixel(kBlue));
    FillRect(hdc, &band, blue);
    DeleteObject(blue);
    ReleaseDC(hwnd, hdc);
    RECT uncovered{};
    // Scrolling down 20 moves rows 0..10 to 20..30, and rows 0..20 are left uncovered;
    // SW_INVALIDATE adds that strip to the update region, which is why GetUpdateRect returns the
    // same rectangle.
    ScrollWindowEx(hwnd, 0, 20, nullptr, nullptr, HRGN(), &uncovered, SW_INVALIDATE);
    EXPECT_EQ(ScreenPixel(50, 25), kBlue) << "the band moved down by 20";
    EXPECT_EQ(uncovered.top, 0);
    EXPECT_EQ(uncovered.bottom, 20);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &uncovered));
}

}  // namespace
