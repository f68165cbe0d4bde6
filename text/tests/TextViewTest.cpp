// The text view: how a text is cut into lines, the scroll limits and steps of both bars,
// the measuring of the default frame font, and what is drawn where.
#include "text/TextView.h"

#include "app/tests/UiDriver.h"
#include "text/KanjiControls.h"
#include "user/ScrollApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The host window needs only default handling; the views are its children.
LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Puts CRLF between the copies and none after the last, so Lines(10, ...) yields exactly ten
// lines.
std::u16string Lines(int count, const std::u16string& each)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += (i ? u"\r\n" : u"") + each;
    return text;
}

class TextViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Input::Reset();
        // The view measures through the current binding, so the binding is set before any view
        // exists and cleared in TearDown; useKctrl stays 0, so every view here measures the frame
        // font.
        KanjiControls::SetCurrent(&binding);
        RegisterTextViewClass(HINSTANCE());
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = HostProc;
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = u"NotesHost";
        RegisterClassW(&windowClass);
        host = CreateWindowExW(0, u"NotesHost", u"", WS_VISIBLE, 0, 0, 240, 320, HWND(), HMENU(), HINSTANCE(), nullptr);
        frameFont.SetDefault();
        // A height of -12 and a width of 5 give the 13-pixel lines and 5-pixel columns that the
        // scroll tests count with.
        frameFont.logFont.lfHeight = -12;
        frameFont.logFont.lfWidth = 5;
    }
    void TearDown() override
    {
        DestroyWindow(host);
        uitest::Pump();
        KanjiControls::SetCurrent(nullptr);
        platform::Input::Reset();
    }

    // A view whose client area is exactly width x height.
    void Show(TextView& view, int width, int height)
    {
        ASSERT_TRUE(view.CreateViewWindow(RECT{10, 10, 10 + width, 10 + height}));
        RECT window{}, client{};
        GetWindowRect(view.Window(), &window);
        GetClientRect(view.Window(), &client);
        // CreateViewWindow sizes the outer window, so the window is grown by the difference
        // between the wanted and the actual client size, which keeps the frame and scroll bars
        // outside the client area.
        MoveWindow(view.Window(), 10, 10, 2 * width - client.right + (window.right - window.left) - width,
                   2 * height - client.bottom + (window.bottom - window.top) - height, TRUE);
        GetClientRect(view.Window(), &client);
        ASSERT_EQ(client.right, width);
        ASSERT_EQ(client.bottom, height);
        uitest::Pump();
    }

    static int Maximum(HWND hwnd, int bar)
    {
        int low = -1, high = -1;
        GetScrollRange(hwnd, bar, &low, &high);
        return high;
    }

    KanjiControls binding;
    int useKctrl = 0;
    FontSpec frameFont{};
    HWND host{};
};

}  // namespace

TEST_F(TextViewTest, CutsTheTextIntoLinesAtEachCarriageReturnLineFeed)
{
    const struct {
        const char16_t* text;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"", {u""}},
        {u"one line", {u"one line"}},
        {u"\r\n", {u"", u""}},
        {u"a\r\nb\r\n", {u"a", u"b", u""}},
        {u"lone\rreturn", {u"lone\rreturn"}},
        {u"\n\r\r\nx", {u"\n\r", u"x"}},
    };
    for (const auto& each : cases) {
        TextView view(HINSTANCE(), host, useKctrl, frameFont, each.text);
        ASSERT_EQ(view.LineCount(), static_cast<int>(each.lines.size()));
        for (int i = 0; i < view.LineCount(); ++i)
            EXPECT_EQ(std::u16string(view.Line(i).Text()), each.lines[i]) << "line " << i;
    }
}

TEST_F(TextViewTest, VerticalStepsStayBetweenTheTopAndTheLastFullPage)
{
    std::u16string text = Lines(10, u"line");
    TextView view(HINSTANCE(), host, useKctrl, frameFont, text.c_str());
    Show(view, 150, 100);
    ASSERT_EQ(view.LineHeight(), 13);
    // 100 pixels hold 7 whole 13-pixel lines, so the top line can go from 0 to 10 - 7 = 3.
    EXPECT_EQ(Maximum(view.Window(), SB_VERT), 3) << "7 of 10 lines visible";
    const struct {
        WORD request;
        int position;
        int top;
    } steps[] = {
        {SB_PAGEDOWN, 0, 3},       {SB_TOP, 0, 0},          {SB_LINEDOWN, 0, 1},  {SB_THUMBTRACK, 3, 1},
        {SB_THUMBPOSITION, 3, 3},  {SB_LINEDOWN, 0, 3},     {SB_PAGEUP, 0, 0},    {SB_LINEUP, 0, 0},
        {SB_BOTTOM, 0, 3},         {SB_LINEUP, 0, 2},       {SB_ENDSCROLL, 0, 2}, {SB_THUMBPOSITION, 9, 3},
    };
    for (const auto& step : steps) {
        SendMessageW(view.Window(), WM_VSCROLL, MAKEWPARAM(step.request, step.position), 0);
        EXPECT_EQ(GetScrollPos(view.Window(), SB_VERT), step.top) << "request " << step.request;
    }
}

TEST_F(TextViewTest, AViewLowerThanALinePagesByOneLine)
{
    std::u16string text = Lines(4, u"line");
    TextView view(HINSTANCE(), host, useKctrl, frameFont, text.c_str());
    // At 8 pixels not one whole line fits, so all 4 lines are scrollable and a page still moves
    // one line.
    Show(view, 150, 8);
    EXPECT_EQ(Maximum(view.Window(), SB_VERT), 4);
    SendMessageW(view.Window(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(GetScrollPos(view.Window(), SB_VERT), 1);
}

TEST_F(TextViewTest, HorizontalStepsCountHalfWidthColumnsAndFollowTheDraggedThumb)
{
    std::u16string wide(20, u'\u3042');  // full-width: two columns each
    std::u16string text = u"short\r\n" + wide;
    TextView view(HINSTANCE(), host, useKctrl, frameFont, text.c_str());
    Show(view, 150, 100);
    // The full-width line is 20 characters of two columns each, 40 columns of 5 pixels; 150 pixels
    // show 30 of them, so the left column can reach 10.
    EXPECT_EQ(view.MaxWidth(), 200);
    EXPECT_EQ(Maximum(view.Window(), SB_HORZ), 10);
    const struct {
        WORD request;
        int position;
        int left;
    } steps[] = {
        {SB_THUMBPOSITION, 4, 0}, {SB_THUMBTRACK, 4, 4}, {SB_PAGERIGHT, 0, 10}, {SB_LINELEFT, 0, 9},
        {SB_PAGELEFT, 0, 1},      {SB_PAGELEFT, 0, 0},   {SB_LINERIGHT, 0, 1},  {SB_RIGHT, 0, 1},
    };
    for (const auto& step : steps) {
        SendMessageW(view.Window(), WM_HSCROLL, MAKEWPARAM(step.request, step.position), 0);
        EXPECT_EQ(GetScrollPos(view.Window(), SB_HORZ), step.left) << "request " << step.request;
    }
}

TEST_F(TextViewTest, TheDefaultFrameFontIsMeasuredFromTheFontItCreates)
{
    FontSpec unsized{};
    unsized.SetDefault();
    HFONT font = CreateFontIndirectW(&unsized.logFont);
    HDC dc = GetDC(host);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(host, dc);
    DeleteObject(font);

    TextView view(HINSTANCE(), host, useKctrl, unsized, u"a\r\nb");
    Show(view, 150, 100);
    EXPECT_GT(metrics.tmHeight, 8);
    // Without a pixel height the view takes its line height as the created font's tmHeight plus
    // one and its column width as tmAveCharWidth.
    EXPECT_EQ(view.LineHeight(), metrics.tmHeight + 1);
    EXPECT_EQ(view.ColumnWidth(), metrics.tmAveCharWidth);
    EXPECT_GT(view.ColumnWidth(), 0);
}

TEST_F(TextViewTest, TheScrollBarsArrowsMoveTheText)
{
    std::u16string text = Lines(10, u"line");
    TextView view(HINSTANCE(), host, useKctrl, frameFont, text.c_str());
    Show(view, 150, 100);
    int bar = GetSystemMetrics(SM_CXVSCROLL);
    // The point is the middle of the square at the bottom of the vertical bar, which lies just
    // right of the 150-pixel client area.
    uitest::Tap(view.Window(), POINT{150 + bar / 2, 100 - bar / 2 - 1});  // the down arrow
    uitest::Pump();
    EXPECT_EQ(GetScrollPos(view.Window(), SB_VERT), 1);
}

// Lines are drawn from the top line down; a line only partly inside the view stays blank.
TEST_F(TextViewTest, DrawsTheLinesFromTheTopLineAndLeavesAPartialLastLineBlank)
{
    std::u16string text = u"\r\nWWWW\r\n\r\n\r\n\r\n\r\n\r\nWWWW";  // lines 1 and 7 inked
    TextView view(HINSTANCE(), host, useKctrl, frameFont, text.c_str());
    Show(view, 150, 100);
    HWND hwnd = view.Window();
    auto inked = [&](int line) {
        // A line counts as inked when any pixel in its 13-pixel band, within the first 40 columns
        // and above the bottom edge, has a low byte below 0x40.
        for (int y = line * 13; y < line * 13 + 13 && y < 100; ++y)
            for (int x = 0; x < 40; ++x)
                if ((uitest::ClientPixel(hwnd, POINT{x, y}) & 0xFF) < 0x40)
                    return true;
        return false;
    };
    UpdateWindow(hwnd);
    EXPECT_FALSE(inked(0));
    EXPECT_TRUE(inked(1));
    EXPECT_FALSE(inked(7)) << "line 7 is cut by the bottom edge";
    SendMessageW(hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
    UpdateWindow(hwnd);
    EXPECT_TRUE(inked(0));
    EXPECT_FALSE(inked(1));
    EXPECT_TRUE(inked(6)) << "line 7 is now whole";
}

TEST_F(TextViewTest, LooksLikeANotesPageOnBothScreens)
{
    const char16_t* notes =
        u"Call the printer about the\r\nannual report proofs.\r\n\r\n- cover: matte, 250 g\r\n- pages: 48 + 4\r\n"
        u"- delivery by Friday at the latest, to the front desk\r\n\r\nBudget \u3042\u3044\u3046 approved.";
    FontSpec unsized{};
    unsized.SetDefault();
    const struct {
        int width, height;
        const char* file;
    } screens[] = {{240, 320, "textview-240x320.png"}, {640, 480, "textview-640x480.png"}};
    for (const auto& screen : screens) {
        uitest::ResizeScreen(screen.width, screen.height);
        MoveWindow(host, 0, 0, screen.width, screen.height, TRUE);
        TextView view(HINSTANCE(), host, useKctrl, unsized, notes);
        // The view leaves a 6-pixel margin at each side, 30 pixels above it and 60 below, on each
        // screen size.
        ASSERT_TRUE(view.CreateViewWindow(RECT{6, 30, screen.width - 6, screen.height - 60}));
        uitest::Pump();
        uitest::Screenshot(screen.file);
        EXPECT_EQ(uitest::ClientPixel(view.Window(), POINT{100, 150}), 0xFFFFFFu) << "white below the text";
    }
    // Restores the 240 x 320 screen that the fixture's host window is sized for.
    uitest::ResizeScreen(240, 320);
    uitest::Pump();
}
