// Static controls: texts by alignment, images, SS_NOTIFY, colours from the parent, and a
// gallery of every control at both screen sizes.
#include "user/controls/tests/ControlTest.h"

namespace controlstest {

namespace {

// The fixture adds nothing of its own; the tests use the Make, Pixel, Tap and notice helpers of
// ControlTest.
class StaticTest : public ControlTest {};

// A pair of screen columns, both -1 when the row holds no ink.
struct Span {
    int first;
    int last;
};

// The first and last columns of a row of the screen that are not the background.
Span InkSpan(int left, int right, int y, DWORD background)
{
    // -1 stands for no ink, so callers test first < 0 to tell an empty row from a row that has
    // ink.
    int first = -1;
    int last = -1;
    // right is exclusive: InkSpan(10, 210, ...) reads columns 10 through 209.
    for (int x = left; x < right; ++x) {
        // Reads the platform screen rather than a single window, so the result holds whatever any
        // window drew on that row.
        if (platform::Display::Instance().Screen().Pixel(x, y) != background) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

TEST_F(StaticTest, TextIsAlignedAsTheStyleSays)
{
    struct AlignCase {
        DWORD style;
        int top;
    };
    // Each label is 16 pixels high at tops 10, 30, 50 and 70, with identifiers 80, 100, 120 and
    // 140 (70 plus the top).
    const AlignCase cases[] = {{SS_LEFT, 10}, {SS_CENTER, 30}, {SS_RIGHT, 50}, {SS_LEFTNOWORDWRAP, 70}};
    for (const AlignCase& each : cases)
        Make(u"STATIC", u"Label", each.style, RECT{10, each.top, 210, each.top + 16}, 70 + each.top);
    usertest::Pump();
    // Rows 18, 38 and 58 are 8 pixels below the tops of the left, centred and right labels,
    // through the middle of each text.
    auto left = InkSpan(10, 210, 18, kFace);
    auto centre = InkSpan(10, 210, 38, kFace);
    auto right = InkSpan(10, 210, 58, kFace);
    ASSERT_GE(left.first, 0);
    // Left aligned: the ink starts fewer than 4 pixels in from the control's left edge at 10.
    EXPECT_LT(left.first, 14);
    // Centred: the middle of the ink lies within 3 pixels of 110, halfway between 10 and 210.
    EXPECT_NEAR((centre.first + centre.last) / 2, 110, 3);
    // Right aligned: the ink ends in one of the last five columns, 205 to 209.
    EXPECT_GT(right.last, 204);
    HWND longOne = Make(u"STATIC", u"A label far too long for its narrow control", SS_LEFTNOWORDWRAP,
                        RECT{10, 90, 80, 106}, 99);
    usertest::Pump();
    // Column 80 is the first column past the control, since its rectangle ends before x 80.
    EXPECT_EQ(Pixel(80, 98), kFace) << "the text stays inside its control";
    // The control keeps the whole text even though the drawing is cut at its edge.
    EXPECT_EQ(TextOf(longOne), u"A label far too long for its narrow control");
}

TEST_F(StaticTest, NotifyAndHitTesting)
{
    HWND quiet = Make(u"STATIC", u"Quiet", SS_LEFT, RECT{10, 10, 100, 26}, 80);
    HWND loud = Make(u"STATIC", u"Loud", SS_LEFT | SS_NOTIFY, RECT{10, 30, 100, 46}, 81);
    // Without SS_NOTIFY the static answers HTTRANSPARENT, so taps go to the window underneath;
    // with it the static takes them as HTCLIENT.
    EXPECT_EQ(SendMessageW(quiet, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    EXPECT_EQ(SendMessageW(loud, WM_NCHITTEST, 0, 0), HTCLIENT);
    // y 38 lies inside the loud control (30 to 46), so only it can notify.
    Tap(20, 38);
    DoubleTap(20, 38);
    EnableWindow(loud, FALSE);
    // The tap gives one STN_CLICKED, the double tap a click followed by STN_DBLCLK, and disabling
    // gives STN_DISABLE; nothing comes from the quiet control 80.
    EXPECT_NOTICES((std::vector<Notice>{{81, STN_CLICKED}, {81, STN_CLICKED}, {81, STN_DBLCLK}, {81, STN_DISABLE}}));
    EXPECT_EQ(SendMessageW(quiet, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, ImagesMatchTheKind)
{
    HWND bitmap = Make(u"STATIC", u"", SS_BITMAP, RECT{10, 10, 40, 40}, 82);
    HWND text = Make(u"STATIC", u"Text", SS_LEFT, RECT{10, 50, 60, 66}, 83);
    DWORD red[4] = {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
    HBITMAP picture = platform::CreateBitmapFromPixels(2, 2, red);
    // STM_SETIMAGE returns the image it replaced, and no bitmap was set before.
    EXPECT_EQ(SendMessageW(bitmap, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(picture.value)), 0);
    EXPECT_EQ(SendMessageW(bitmap, STM_GETIMAGE, IMAGE_BITMAP, 0), static_cast<LRESULT>(picture.value));
    // The bitmap static refuses the icon and keeps its bitmap, as the pixel check below confirms.
    EXPECT_EQ(SendMessageW(bitmap, STM_SETIMAGE, IMAGE_ICON, 1), 0) << "an icon for a bitmap static";
    // A text static takes no image at all, so the later STM_GETIMAGE also returns 0.
    EXPECT_EQ(SendMessageW(text, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(picture.value)), 0);
    EXPECT_EQ(SendMessageW(text, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    EXPECT_EQ(Pixel(11, 11), 0xFF0000u) << "the bitmap is drawn";
    // 0x7777 names no bitmap that was made, and the control then draws none.
    SendMessageW(bitmap, STM_SETIMAGE, IMAGE_BITMAP, 0x7777);
    EXPECT_EQ(Pixel(11, 11), kFace) << "a stale bitmap draws nothing";
    // The picture belongs to the test, so it is deleted only after the last use of the controls
    // that showed it.
    DeleteObject(picture);
}

TEST_F(StaticTest, AnIconIsDrawnAtItsOwnSizeOrCentred)
{
    HICON error = LoadIconW(HINSTANCE(), IDI_HAND);
    HWND corner = Make(u"STATIC", u"", SS_ICON, RECT{10, 10, 60, 60}, 85);
    HWND centred = Make(u"STATIC", u"", SS_ICON | SS_CENTERIMAGE, RECT{100, 10, 160, 70}, 86);
    // STM_SETICON passes the icon in wParam and STM_SETIMAGE passes it in lParam; each control
    // uses one of the two paths.
    SendMessageW(corner, STM_SETICON, static_cast<WPARAM>(error.value), 0);
    SendMessageW(centred, STM_SETIMAGE, IMAGE_ICON, static_cast<LPARAM>(error.value));
    usertest::Pump();
    EXPECT_EQ(Pixel(10 + 4, 10 + 16), 0xD01010u) << "the red disc at the top left";
    EXPECT_EQ(Pixel(10, 10), kFace) << "the icon's transparent corner";
    // The control is 50 pixels wide, but the icon is drawn at its own size, so 40 pixels in there
    // is only background.
    EXPECT_EQ(Pixel(10 + 40, 10 + 16), kFace) << "nothing right of the icon";
    // This is the same icon point as in the corner check, moved 14 pixels on each axis from the
    // control's origin, because the icon is centred in the 60 by 60 control.
    EXPECT_EQ(Pixel(114 + 4, 24 + 16), 0xD01010u) << "the disc centred in its control";
    EXPECT_EQ(Pixel(104, 40), kFace);
    // A null icon clears the image, and the next paint leaves the control empty.
    SendMessageW(corner, STM_SETICON, 0, 0);
    usertest::Pump();
    EXPECT_EQ(Pixel(10 + 4, 10 + 16), kFace) << "no icon, no ink";
}

TEST_F(StaticTest, AWordTooLongIsBrokenWithEditControlAndCutWithout)
{
    // Forty letters with no space give the line nothing to break at.
    std::u16string word(40, u'w');
    // The 100 by 50 control has room for more than one line; SS_NOPREFIX keeps the text exactly as
    // given.
    Make(u"STATIC", word.c_str(), SS_LEFT | SS_NOPREFIX, RECT{10, 10, 110, 60}, 87);
    Make(u"STATIC", word.c_str(), SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, RECT{120, 10, 220, 60}, 88);
    usertest::Pump();
    // Row 30 is read as the second line of each control.
    int cutSecondLine = InkSpan(10, 110, 30, kFace).first;
    int brokenSecondLine = InkSpan(120, 220, 30, kFace).first;
    EXPECT_LT(cutSecondLine, 0) << "one line, ended by an ellipsis";
    EXPECT_GE(brokenSecondLine, 120) << "the word goes on on the second line";
}

TEST_F(StaticTest, TheParentChoosesTheColours)
{
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    // The reply hook answers only WM_CTLCOLORSTATIC and marks it handled; for any other message it
    // returns 0 and leaves handled alone.
    recorder.reply = [yellow](HWND, UINT message, WPARAM wParam, LPARAM, bool* handled) -> LRESULT {
        if (message != WM_CTLCOLORSTATIC)
            return 0;
        // The DC arrives in wParam; the text colour is set on it before the brush is returned for
        // the background.
        SetTextColor(HDC(static_cast<DWORD>(wParam)), RGB(255, 0, 0));
        *handled = true;
        return static_cast<LRESULT>(yellow.value);
    };
    Make(u"STATIC", u"WWWW", SS_LEFT, RECT{10, 10, 100, 26}, 84);
    // (95, 12) lies inside the control but to the right of the short text, so only the returned
    // brush can colour it.
    EXPECT_EQ(Pixel(95, 12), 0xFFFF00u) << "the parent's brush";
    int red = 0;
    // The text is drawn in the left 50 columns; more than 5 red pixels there shows that the text
    // colour was used.
    for (int y = 10; y < 26; ++y)
        for (int x = 10; x < 60; ++x)
            red += Pixel(x, y) == 0xFF0000u;
    EXPECT_GT(red, 5) << "the parent's text colour";
    // The hook is cleared before the brush is deleted, so no later WM_CTLCOLORSTATIC can hand out
    // the deleted brush.
    recorder.reply = nullptr;
    DeleteObject(yellow);
}

// Every control on one screen, as a dialog would show them; written at both sizes.
void MakeGallery(const std::function<HWND(const char16_t*, const char16_t*, DWORD, RECT, int, DWORD)>& make)
{
    make(u"STATIC", u"Subject:", SS_LEFT, RECT{6, 6, 60, 20}, 1, 0);
    make(u"EDIT", u"Buy milk", ES_AUTOHSCROLL | WS_TABSTOP, RECT{62, 4, 234, 22}, 2, WS_EX_CLIENTEDGE);
    make(u"BUTTON", u"Complete", BS_AUTOCHECKBOX | WS_TABSTOP, RECT{6, 28, 110, 44}, 3, 0);
    make(u"BUTTON", u"Private", BS_AUTOCHECKBOX | WS_TABSTOP, RECT{120, 28, 234, 44}, 4, 0);
    make(u"STATIC", u"Importance:", SS_LEFT, RECT{6, 52, 64, 66}, 5, 0);
    HWND combo = make(u"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, RECT{72, 50, 234, 150}, 6, 0);
    for (const char16_t* text : {u"High", u"Normal", u"Low"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // Index 1 selects "Normal".
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    make(u"BUTTON", u"Sort", BS_GROUPBOX, RECT{6, 76, 234, 116}, 7, 0);
    // WS_GROUP starts the radio group, and "Descending" joins it because it has no WS_GROUP of its
    // own.
    HWND up = make(u"BUTTON", u"Ascending", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, RECT{14, 92, 110, 108}, 8, 0);
    make(u"BUTTON", u"Descending", BS_AUTORADIOBUTTON, RECT{120, 92, 226, 108}, 9, 0);
    SendMessageW(up, BM_SETCHECK, BST_CHECKED, 0);
    HWND hidden = make(u"LISTBOX", u"", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP, RECT{6, 122, 96, 200}, 10, WS_EX_CLIENTEDGE);
    HWND shown = make(u"LISTBOX", u"", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP, RECT{144, 122, 234, 200}, 11, WS_EX_CLIENTEDGE);
    for (const char16_t* text : {u"Start date", u"Private", u"Categories"})
        SendMessageW(hidden, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    for (const char16_t* text : {u"Completed", u"Importance", u"Subject", u"Due date"})
        SendMessageW(shown, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // Index 2 selects "Subject" in the shown list.
    SendMessageW(shown, LB_SETCURSEL, 2, 0);
    make(u"BUTTON", u"Add", BS_PUSHBUTTON | WS_TABSTOP, RECT{100, 124, 140, 144}, 12, 0);
    make(u"BUTTON", u"Remove", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, RECT{100, 150, 140, 170}, 13, 0);
    make(u"EDIT", u"Notes on the task,\r\nover several lines that wrap at the edge of the box.", ES_MULTILINE | WS_VSCROLL | WS_TABSTOP,
         RECT{6, 206, 234, 262}, 14, WS_EX_CLIENTEDGE);
    make(u"SCROLLBAR", u"", SBS_HORZ, RECT{6, 268, 234, 281}, 15, 0);
    make(u"BUTTON", u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, RECT{100, 290, 164, 312}, IDOK, 0);
    make(u"BUTTON", u"Cancel", BS_PUSHBUTTON | WS_TABSTOP, RECT{170, 290, 234, 312}, IDCANCEL, 0);
    SetFocus(combo);
}

TEST_F(StaticTest, GalleryAtBothScreenSizes)
{
    // The lambda binds this, so the free function MakeGallery can create controls through the
    // fixture's Make.
    auto make = [this](const char16_t* className, const char16_t* text, DWORD style, RECT rect, int id, DWORD exStyle) {
        return Make(className, text, style, rect, id, exStyle);
    };
    MakeGallery(make);
    Screenshot("gallery-240x320");
    // (100, 290) is the top-left corner of the OK button, whose BS_DEFPUSHBUTTON frame is black.
    EXPECT_EQ(Pixel(100, 290), kBlack) << "the default button's frame";
    // Clears the recorder before the resize, so the rebuilt fixture starts empty.
    recorder.Reset();
    platform::Display& display = platform::Display::Instance();
    platform::InputEvent resize;
    resize.type = platform::InputEvent::Type::Resize;
    resize.width = 640;
    resize.height = 480;
    // The display is resized first and the Resize event is injected after it; the pump delivers
    // the event to the windows.
    display.ResizeScreen(640, 480);
    Inject(resize);
    usertest::Pump();
    // SetUp runs again to make a new parent at the new size; (600, 400) is only covered when that
    // parent fills the 640 by 480 screen.
    ControlTest::SetUp();
    MakeGallery(make);
    Screenshot("gallery-640x480");
    EXPECT_EQ(Pixel(100, 290), kBlack);
    EXPECT_EQ(Pixel(600, 400), kFace) << "the parent fills the wide screen";
    recorder.Reset();
    // Returns the screen to 240 by 320, the size the first gallery was built at, and rebuilds the
    // fixture there.
    display.ResizeScreen(240, 320);
    resize.width = 240;
    resize.height = 320;
    Inject(resize);
    usertest::Pump();
    ControlTest::SetUp();
}

}  // namespace

}  // namespace controlstest
