// The text each window's paints drew, as scripts and the dump see it: kept per window, in
// screen coordinates, forgotten where a paint repaints, moved by scrolling, hidden by what
// covers it, and attributed to the window whose context drew it.
#include "testing/MessageRecorder.h"

#include "core/WideText.h"
#include "user/PaintedText.h"

#include <gtest/gtest.h>

#include <map>

using usertest::MessageRecorder;
using usertest::Pump;

namespace {

// One text a test window draws when it paints: DrawTextW into the rectangle, or, with
// perGlyph, one ExtTextOutW call a character as a glyph-at-a-time text library does.
struct Label {
    RECT rect;
    std::u16string text;
    bool perGlyph = false;
};

class PaintedTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Pump();
        recorder.reply = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM, bool* handled) -> LRESULT {
            if (message == WM_PAINT && labels.count(recorder.IndexOf(hwnd))) {
                *handled = true;
                PAINTSTRUCT paint;
                HDC hdc = BeginPaint(hwnd, &paint);
                FillRect(hdc, &paint.rcPaint, GetSysColorBrush(COLOR_WINDOW));
                Draw(hdc, labels[recorder.IndexOf(hwnd)]);
                if (ownerDrawn.count(recorder.IndexOf(hwnd)))
                    SendMessageW(GetParent(hwnd), WM_USER, static_cast<WPARAM>(hdc.value), 0);
                EndPaint(hwnd, &paint);
            }
            if (message == WM_USER) {
                *handled = true;
                Draw(HDC(static_cast<DWORD>(wParam)), ownerDrawn[recorder.IndexOf(hwnd) + 1]);
            }
            return 0;
        };
    }
    void TearDown() override
    {
        recorder.Reset();
        Pump();
    }

    static void Draw(HDC hdc, const std::vector<Label>& list)
    {
        SetBkMode(hdc, TRANSPARENT);
        for (Label label : list) {
            if (!label.perGlyph) {
                DrawTextW(hdc, label.text.c_str(), -1, &label.rect, DT_SINGLELINE | DT_NOPREFIX);
                continue;
            }
            int x = label.rect.left;
            for (char16_t ch : label.text) {
                ExtTextOutW(hdc, x, label.rect.top, ETO_CLIPPED, &label.rect, &ch, 1, nullptr);
                x += 7;
            }
        }
    }

    // "TEXT@L,T shown" for each text of the window, "; " between them.
    static std::string Texts(HWND hwnd)
    {
        std::string all;
        for (const platform::ShownText& text : platform::PaintedText::Of(hwnd)) {
            all += (all.empty() ? "" : "; ") + platform::Utf16ToUtf8(text.text) + "@" +
                   std::to_string(text.screen.left) + "," + std::to_string(text.screen.top) +
                   (text.shown ? "" : " covered");
        }
        return all;
    }

    MessageRecorder& recorder = MessageRecorder::Instance();
    std::map<int, std::vector<Label>> labels;
    std::map<int, std::vector<Label>> ownerDrawn;  // what a window's parent draws on its context
};

TEST_F(PaintedTextTest, AWindowKeepsWhatItsLastPaintsDrew)
{
    labels[0] = {{{0, 0, 100, 16}, u"Buy milk"}, {{0, 16, 100, 32}, u"Call Anna"}};
    HWND hwnd = recorder.Create(0, WS_VISIBLE, HWND(), RECT{10, 20, 110, 120});
    Pump();
    EXPECT_EQ(Texts(hwnd), "Buy milk@10,20; Call Anna@10,36");

    // Only the first row repaints: the second keeps what it showed.
    labels[0][0].text = u"Buy bread";
    RECT row{0, 0, 100, 16};
    InvalidateRect(hwnd, &row, TRUE);
    Pump();
    EXPECT_EQ(Texts(hwnd), "Call Anna@10,36; Buy bread@10,20");

    // A row that is gone is not drawn again, and so is forgotten.
    labels[0].pop_back();
    InvalidateRect(hwnd, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Texts(hwnd), "Buy bread@10,20");
}

TEST_F(PaintedTextTest, TextDrawnOverTextReplacesIt)
{
    // A greyed label drawn twice, its white emboss one pixel off, counts once.
    labels[0] = {{{1, 1, 100, 17}, u"Undo"}, {{0, 0, 100, 16}, u"Undo"}};
    HWND hwnd = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 100, 100});
    Pump();
    EXPECT_EQ(Texts(hwnd), "Undo@0,0");
}

TEST_F(PaintedTextTest, TextsThatContinueALineJoinButColumnsStayApart)
{
    labels[0] = {{{0, 0, 60, 16}, u"Buy milk", true}, {{60, 0, 120, 16}, u"Today", true}};
    HWND hwnd = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 200, 100});
    Pump();
    EXPECT_EQ(Texts(hwnd), "Buy milk@0,0; Today@60,0");

    // A date drawn field by field, each where the last one ended, reads as one text.
    HDC hdc = GetDC(hwnd);
    RECT field{0, 40, 200, 56};
    for (const char16_t* part : {u"12", u"/", u"16", u"/", u"2026"}) {
        DrawTextW(hdc, part, -1, &field, DT_SINGLELINE | DT_CALCRECT);
        DrawTextW(hdc, part, -1, &field, DT_SINGLELINE);
        field.left = field.right;
        field.right = 200;
    }
    ReleaseDC(hwnd, hdc);
    EXPECT_EQ(Texts(hwnd), "Buy milk@0,0; Today@60,0; 12/16/2026@0,40");
}

TEST_F(PaintedTextTest, CoveredAndHiddenTextIsNotShown)
{
    labels[0] = {{{0, 0, 100, 16}, u"Under"}, {{0, 40, 100, 56}, u"Free"}};
    HWND lower = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 100, 100});
    Pump();
    labels[1] = {};
    HWND upper = recorder.Create(1, WS_VISIBLE, HWND(), RECT{0, 0, 100, 30});
    Pump();
    EXPECT_EQ(Texts(lower), "Under@0,0 covered; Free@0,40");

    // A partly covered text is shown, and a tap at its target lands on the uncovered part.
    MoveWindow(upper, 0, 0, 100, 10, TRUE);
    Pump();
    std::vector<platform::ShownText> texts = platform::PaintedText::Of(lower);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, u"Under") << "drawn again where it was uncovered";
    EXPECT_TRUE(texts[1].shown);
    EXPECT_GE(texts[1].target.y, 10);
    EXPECT_EQ(WindowFromPoint(texts[1].target), lower);

    ShowWindow(lower, SW_HIDE);
    EXPECT_EQ(Texts(lower), "Free@0,40 covered; Under@0,0 covered");
}

TEST_F(PaintedTextTest, TextAnOwnerDrawsOnAControlsContextBelongsToTheControl)
{
    labels[0] = {};
    HWND parent = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 200, 200});
    labels[1] = {};
    ownerDrawn[1] = {{{2, 2, 100, 18}, u"Owner-drawn row"}};
    HWND control = recorder.Create(1, WS_CHILD | WS_VISIBLE, parent, RECT{10, 50, 150, 150});
    Pump();
    EXPECT_EQ(Texts(parent), "");
    EXPECT_EQ(Texts(control), "Owner-drawn row@12,52");
}

TEST_F(PaintedTextTest, ScrollingMovesTheTextWithThePixels)
{
    labels[0] = {{{0, 0, 100, 16}, u"first"}, {{0, 80, 100, 96}, u"last"}};
    HWND hwnd = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 100, 100});
    Pump();
    ScrollWindowEx(hwnd, 0, -16, nullptr, nullptr, HRGN(), nullptr, 0);
    EXPECT_EQ(Texts(hwnd), "last@0,64") << "the first row left the area";
}

TEST_F(PaintedTextTest, TheCaptionIsTheWindowsTextToo)
{
    labels[0] = {{{0, 0, 100, 16}, u"Body"}};
    HWND hwnd = recorder.Create(0, WS_VISIBLE | WS_CAPTION, HWND(), RECT{0, 0, 200, 100});
    SetWindowTextW(hwnd, u"Options");
    Pump();
    InvalidateRect(hwnd, nullptr, TRUE);
    Pump();
    std::string texts = Texts(hwnd);
    EXPECT_NE(texts.find("Options@"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Body@"), std::string::npos) << texts;
}

}  // namespace
