// Buttons: what a tap, Space and the button messages do to the check and which
// notifications reach the parent; the looks of each kind.
#include "user/controls/tests/ControlTest.h"

namespace controlstest {

namespace {

// A fixture with nothing of its own: every test here uses the parent window, the recorder and the
// input helpers that ControlTest sets up.
class ButtonTest : public ControlTest {};

// One row of the tap table: the button kind, the check set with BM_SETCHECK before the tap, and
// the check BM_GETCHECK must return after it.
struct ClickCase {
    const char* name;
    DWORD kind;
    LRESULT before;
    LRESULT after;  // the check after one tap
};

TEST_F(ButtonTest, ATapChecksAutomaticButtonsAndNotifiesTheParent)
{
    // Only the automatic kinds change their own check. BS_CHECKBOX and BS_RADIOBUTTON keep
    // whatever was set, yet every row still expects exactly one BN_CLICKED. BS_AUTO3STATE steps
    // from checked to indeterminate to unchecked. An automatic radio button that is already
    // checked stays checked.
    const ClickCase cases[] = {
        {"push button", BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {"default push button", BS_DEFPUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {"check box stays as the program leaves it", BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {"automatic check box checks", BS_AUTOCHECKBOX, BST_UNCHECKED, BST_CHECKED},
        {"automatic check box unchecks", BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
        {"three states: checked to indeterminate", BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE},
        {"three states: indeterminate to unchecked", BS_AUTO3STATE, BST_INDETERMINATE, BST_UNCHECKED},
        {"radio button stays as the program leaves it", BS_RADIOBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {"automatic radio button checks", BS_AUTORADIOBUTTON, BST_UNCHECKED, BST_CHECKED},
        {"automatic radio button stays checked", BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},
    };
    for (const ClickCase& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case makes a fresh button spanning 10,10 to 110,30 with id 101, so the tap at 20,20
        // lands inside it.
        HWND button = Make(u"BUTTON", u"Choice", each.kind | WS_TABSTOP, RECT{10, 10, 110, 30}, 101);
        SendMessageW(button, BM_SETCHECK, static_cast<WPARAM>(each.before), 0);
        // Anything recorded while the button was made and its check set is dropped, so the
        // comparison sees only what the tap caused.
        Clear();
        Tap(20, 20);
        EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), each.after);
        EXPECT_NOTICES((std::vector<Notice>{{101, BN_CLICKED}}));
        EXPECT_EQ(GetFocus(), button) << "a tap gives the button the focus";
        // The button is destroyed so that the next case's button is the only window under 20,20.
        DestroyWindow(button);
    }
}

// The button spans 10,10 to 80,30. The press at 20,20 and the move to 30,20 are inside it; 150,150
// is outside. The push state follows the stylus while the button holds the capture, and a release
// outside must send nothing.
TEST_F(ButtonTest, AReleaseOutsideTheButtonDoesNotClick)
{
    HWND button = Make(u"BUTTON", u"OK", BS_PUSHBUTTON, RECT{10, 10, 80, 30}, 1);
    Press(20, 20);
    EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    MoveTo(150, 150);
    EXPECT_FALSE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) << "drawn up while the stylus is off it";
    MoveTo(30, 20);
    EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) << "and down again when it comes back";
    MoveTo(150, 150);
    Release(150, 150);
    EXPECT_NOTICES(std::vector<Notice>{});
    // The capture taken at the press has to be released even though the stylus came up outside the
    // button.
    EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButton)
{
    // The box has to hold the focus for Space to reach it, so the focus is set before the
    // recording is cleared.
    HWND box = Make(u"BUTTON", u"Remind me", BS_AUTOCHECKBOX | WS_TABSTOP, RECT{10, 10, 150, 30}, 7);
    SetFocus(box);
    Clear();
    Key("Space");
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_NOTICES((std::vector<Notice>{{7, BN_CLICKED}}));
    // The box is still checked from Space, so an Enter that clicked it would have cleared the
    // check.
    Key("Enter");
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED) << "Enter belongs to the dialog";
}

TEST_F(ButtonTest, AutomaticRadioButtonsClearTheOthersOfTheirGroupOnly)
{
    // WS_GROUP on a starts a group of a, b and c; WS_GROUP on "other" starts a second group. a and
    // other are each checked beforehand, one per group.
    HWND a = Make(u"BUTTON", u"A", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, RECT{10, 10, 100, 26}, 1);
    HWND b = Make(u"BUTTON", u"B", BS_AUTORADIOBUTTON, RECT{10, 30, 100, 46}, 2);
    HWND c = Make(u"BUTTON", u"C", BS_AUTORADIOBUTTON, RECT{10, 50, 100, 66}, 3);
    HWND other = Make(u"BUTTON", u"D", BS_AUTORADIOBUTTON | WS_GROUP, RECT{10, 70, 100, 86}, 4);
    SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(other, BM_SETCHECK, BST_CHECKED, 0);
    Clear();
    // y = 38 falls inside b (30 to 46), so b is the button tapped.
    Tap(20, 38);
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(other, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group is left alone";
    EXPECT_NOTICES((std::vector<Notice>{{2, BN_CLICKED}}));
    // a was created with WS_TABSTOP and b without it, so the tab stop has to move with the check.
    EXPECT_TRUE(GetWindowLongW(b, GWL_STYLE) & WS_TABSTOP) << "the checked button is the group's tab stop";
    EXPECT_FALSE(GetWindowLongW(a, GWL_STYLE) & WS_TABSTOP);
    // The focus alone never moves the choice, not even while an arrow key is down: the
    // dialog manager clicks the button its arrow keys move to (one BN_CLICKED, not two).
    Clear();
    // The key-down and key-up are injected one at a time, rather than through Key, so that
    // SetFocus can run while the arrow key is held down.
    Inject(platform::InputEvent{platform::InputEvent::Type::KeyDown, 0, 0, VK_DOWN, u"", 0, 0});
    usertest::Pump();
    SetFocus(c);
    Inject(platform::InputEvent{platform::InputEvent::Type::KeyUp, 0, 0, VK_DOWN, u"", 0, 0});
    usertest::Pump();
    SetFocus(a);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_NOTICES(std::vector<Notice>{});
}

// One row of the message table: the button kind, the message and its wParam, the return value
// SendMessageW must give, and the check BM_GETCHECK reports afterwards.
struct MessageCase {
    const char* name;
    DWORD kind;
    UINT message;
    WPARAM wParam;
    LRESULT result;
    LRESULT checkAfter;
};

TEST_F(ButtonTest, CheckMessagesFollowTheKind)
{
    // BM_SETCHECK is expected to return 0 for every kind. Kinds without a check (push buttons,
    // group boxes) keep reporting BST_UNCHECKED. A two-state automatic box turns BST_INDETERMINATE
    // into BST_CHECKED, while BS_3STATE keeps it. BM_CLICK checks an automatic box just as a tap
    // does.
    const MessageCase cases[] = {
        {"push buttons have no check", BS_PUSHBUTTON, BM_SETCHECK, BST_CHECKED, 0, BST_UNCHECKED},
        {"check box", BS_CHECKBOX, BM_SETCHECK, BST_CHECKED, 0, BST_CHECKED},
        {"two-state box takes indeterminate as checked", BS_AUTOCHECKBOX, BM_SETCHECK, BST_INDETERMINATE, 0,
         BST_CHECKED},
        {"three-state box", BS_3STATE, BM_SETCHECK, BST_INDETERMINATE, 0, BST_INDETERMINATE},
        {"radio button", BS_RADIOBUTTON, BM_SETCHECK, BST_CHECKED, 0, BST_CHECKED},
        {"group boxes have no check", BS_GROUPBOX, BM_SETCHECK, BST_CHECKED, 0, BST_UNCHECKED},
        {"BM_CLICK on a group box does nothing", BS_GROUPBOX, BM_CLICK, 0, 0, BST_UNCHECKED},
        {"BM_CLICK clicks", BS_AUTOCHECKBOX, BM_CLICK, 0, 0, BST_CHECKED},
    };
    for (const MessageCase& each : cases) {
        SCOPED_TRACE(each.name);
        HWND button = Make(u"BUTTON", u"X", each.kind, RECT{10, 10, 100, 30}, 5);
        EXPECT_EQ(SendMessageW(button, each.message, each.wParam, 0), each.result);
        EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), each.checkAfter);
        DestroyWindow(button);
    }
}

TEST_F(ButtonTest, ButtonsAnswerTheDialogManager)
{
    struct CodeCase {
        DWORD kind;
        LRESULT code;
    };
    // Each kind's WM_GETDLGCODE answer. Push buttons say whether they are the default one, both
    // radio kinds add DLGC_RADIOBUTTON, and a group box answers as a static.
    const CodeCase cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const CodeCase& each : cases) {
        HWND button = Make(u"BUTTON", u"X", each.kind, RECT{10, 10, 100, 30}, 5);
        EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), each.code) << each.kind;
        DestroyWindow(button);
    }
    // ok spans 10,10 to 80,30, so 10,10 is its top-left corner pixel. With lParam TRUE it is
    // redrawn, and that corner turns black only while it has the default look.
    HWND ok = Make(u"BUTTON", u"OK", BS_PUSHBUTTON, RECT{10, 10, 80, 30}, IDOK);
    SendMessageW(ok, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageW(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(GetWindowLongW(ok, GWL_STYLE) & WS_VISIBLE) << "BM_SETSTYLE keeps the window styles";
    EXPECT_EQ(Pixel(10, 10), kBlack) << "the default button's frame";
    SendMessageW(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_NE(Pixel(10, 10), kBlack);
    // The dialog manager moves the default look with BM_SETSTYLE: only the kind changes.
    DWORD looks = BS_LEFT | BS_TOP | BS_MULTILINE | BS_NOTIFY;
    HWND left = Make(u"BUTTON", u"Left", BS_PUSHBUTTON | looks, RECT{100, 10, 180, 30}, 6);
    // BS_RIGHT passed along with the new kind must not reach the window: the expected style is the
    // new kind plus the looks the button was created with.
    SendMessageW(left, BM_SETSTYLE, BS_DEFPUSHBUTTON | BS_RIGHT, TRUE);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(left, GWL_STYLE)) & 0xFFFF, BS_DEFPUSHBUTTON | looks);
    SendMessageW(left, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(left, GWL_STYLE)) & 0xFFFF, BS_PUSHBUTTON | looks);
    // A push button answers HTCLIENT and a group box answers HTTRANSPARENT, which is how a tap
    // falls through a group box, as the next test shows.
    EXPECT_EQ(SendMessageW(ok, WM_NCHITTEST, 0, 0), HTCLIENT);
    HWND group = Make(u"BUTTON", u"Group", BS_GROUPBOX, RECT{0, 40, 200, 100}, 9);
    EXPECT_EQ(SendMessageW(group, WM_NCHITTEST, 0, 0), HTTRANSPARENT) << "taps pass through group boxes";
}

// Templates list a group box before the buttons it surrounds, so it lies above them: a tap
// must pass through it to the button beneath.
TEST_F(ButtonTest, ATapReachesAButtonInsideAGroupBoxMadeBeforeIt)
{
    // The group box is made first, so GW_HWNDNEXT from it reaches high. That order is what puts
    // the group box above the buttons.
    HWND group = Make(u"BUTTON", u"Priority", BS_GROUPBOX, RECT{5, 5, 200, 100}, 8);
    HWND high = Make(u"BUTTON", u"High", BS_AUTORADIOBUTTON | WS_GROUP, RECT{15, 25, 120, 41}, 1);
    HWND low = Make(u"BUTTON", u"Low", BS_AUTORADIOBUTTON, RECT{15, 45, 120, 61}, 2);
    ASSERT_EQ(GetWindow(group, GW_HWNDNEXT), high) << "the group box is above the buttons";
    Clear();
    // 25,53 lies inside low (15 to 120, 45 to 61) and also inside the group box above it.
    Tap(25, 53);
    EXPECT_EQ(SendMessageW(low, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(GetFocus(), low);
    // 150,80 is inside the group box but to the right of both radio buttons, which end at x = 120.
    Tap(150, 80);
    EXPECT_EQ(GetFocus(), low) << "a tap on the group box itself goes to the parent";
    EXPECT_EQ(SendMessageW(high, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Only low's click is recorded: the tap on the bare group box sends no notice.
    EXPECT_NOTICES((std::vector<Notice>{{2, BN_CLICKED}}));
}

TEST_F(ButtonTest, DisabledButtonsTakeNoTaps)
{
    // Disabled from creation. The test expects neither a tap nor BM_CLICK to change the check or
    // send a notice.
    HWND button = Make(u"BUTTON", u"Off", BS_AUTOCHECKBOX | WS_DISABLED, RECT{10, 10, 100, 30}, 3);
    Tap(20, 20);
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_NOTICES(std::vector<Notice>{});
}

TEST_F(ButtonTest, DoubleTapsOnRadioButtonsAreReported)
{
    // The radio button spans 10,10 to 100,30 and the push button 10,40 to 100,60, so the double
    // taps at 20,20 and 20,50 hit one each.
    Make(u"BUTTON", u"R", BS_RADIOBUTTON, RECT{10, 10, 100, 30}, 4);
    Make(u"BUTTON", u"P", BS_PUSHBUTTON, RECT{10, 40, 100, 60}, 5);
    DoubleTap(20, 20);
    DoubleTap(20, 50);
    // The double tap on the radio button yields BN_CLICKED then BN_DBLCLK. On the push button it
    // yields a second BN_CLICKED instead.
    EXPECT_NOTICES((std::vector<Notice>{{4, BN_CLICKED}, {4, BN_DBLCLK}, {5, BN_CLICKED}, {5, BN_CLICKED}}));
}

TEST_F(ButtonTest, LooksOfEachKind)
{
    HWND push = Make(u"BUTTON", u"Push", BS_PUSHBUTTON, RECT{10, 10, 90, 32}, 1);
    HWND def = Make(u"BUTTON", u"Default", BS_DEFPUSHBUTTON, RECT{100, 10, 180, 32}, 2);
    HWND check = Make(u"BUTTON", u"Check box", BS_AUTOCHECKBOX, RECT{10, 40, 120, 56}, 3);
    HWND radio = Make(u"BUTTON", u"Radio button", BS_AUTORADIOBUTTON, RECT{10, 60, 120, 76}, 4);
    Make(u"BUTTON", u"Disabled", BS_PUSHBUTTON | WS_DISABLED, RECT{130, 40, 210, 62}, 5);
    Make(u"BUTTON", u"Group box", BS_GROUPBOX, RECT{5, 84, 235, 150}, 6);
    Make(u"BUTTON", u"Three state", BS_AUTO3STATE, RECT{15, 104, 140, 120}, 7);
    SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(GetDlgItem(parent, 7), BM_SETCHECK, BST_INDETERMINATE, 0);
    SetFocus(push);
    Screenshot("buttons");
    // The light edge at push's top-left corner depends on the system colour. If COLOR_3DLIGHT is
    // RGB(223,223,223), the pixel must be 0xDFDFDF; otherwise it must be white.
    EXPECT_EQ(Pixel(10, 10), GetSysColor(COLOR_3DLIGHT) == RGB(223, 223, 223) ? 0xDFDFDFu : kWhite)
        << "raised: light outer edge at the top left";
    // push spans 10,10 to 90,32, so 89,31 is its last pixel at the bottom right.
    EXPECT_EQ(Pixel(89, 31), kBlack) << "dark outer edge at the bottom right";
    EXPECT_EQ(Pixel(100, 10), kBlack) << "the default button's extra frame";
    EXPECT_EQ(Pixel(50, 13), kFace);
    // push holds the focus, and 13,13 lies on the focus rectangle's dotted line.
    EXPECT_EQ(Pixel(13, 13), ~kFace & 0xFFFFFF) << "the focus rectangle's dots invert the face";
    // The check box begins at 10,40; 10,42 is on its box's left edge, and 16,48 and 16,67 fall
    // inside the check box's box and the radio button's circle.
    EXPECT_EQ(Pixel(10, 42), kShadow) << "the check box's sunken edge";
    EXPECT_EQ(Pixel(16, 48), kBlack) << "the tick";
    EXPECT_EQ(Pixel(16, 67), kBlack) << "the radio button's dot";
    // Pressed: sunken, the dark line inside at the top left.
    Press(40, 20);
    // 11,11 is one pixel inside push's corner. It turns black only while push is pressed, and the
    // release must restore it.
    EXPECT_EQ(Pixel(11, 11), kBlack);
    Release(40, 20);
    EXPECT_NE(Pixel(11, 11), kBlack);
    // Disabled text: grey with a white emboss, and nothing black.
    int darker = 0;
    int lighter = 0;
    int black = 0;
    for (int y = 43; y < 60; ++y)
        for (int x = 135; x < 205; ++x) {
            // The disabled button spans 130,40 to 210,62, and the scan covers 135..204 by 43..59
            // inside it. Only the low byte, the blue channel, is read. Values from 0x80 to 0xBF
            // count as darker text, values above 0xC0 as the lighter emboss, and values below 0x60
            // as black; the face 0xC0 counts in none.
            DWORD pixel = Pixel(x, y) & 0xFF;
            darker += pixel < 0xC0 && pixel >= 0x80;
            lighter += pixel > 0xC0;
            black += pixel < 0x60;
        }
    EXPECT_GT(darker, 20);
    EXPECT_GT(lighter, 20);
    EXPECT_EQ(black, 0);
    (void)def;
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheParentToDraw)
{
    std::vector<DRAWITEMSTRUCT> drawn;
    // This reply replaces the one SetUp installed. It copies every DRAWITEMSTRUCT the parent
    // receives and marks WM_DRAWITEM handled; every other message returns 0 without being handled.
    recorder.reply = [&drawn](HWND, UINT message, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
        if (message != WM_DRAWITEM)
            return 0;
        drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *handled = true;
        return TRUE;
    };
    HWND button = Make(u"BUTTON", u"", BS_OWNERDRAW, RECT{10, 10, 50, 30}, 12);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().CtlType, ODT_BUTTON);
    EXPECT_EQ(drawn.back().CtlID, 12u);
    EXPECT_EQ(drawn.back().hwndItem, button);
    // rcItem is in the button's own coordinates, so its right edge is the width: 50 - 10 = 40.
    EXPECT_EQ(drawn.back().rcItem.right, 40);
    Press(20, 20);
    // While the stylus is down the last drawing shows the button both selected and focused. The
    // release must draw it again without ODS_SELECTED.
    EXPECT_TRUE(drawn.back().itemState & ODS_SELECTED);
    EXPECT_TRUE(drawn.back().itemState & ODS_FOCUS);
    Release(20, 20);
    EXPECT_FALSE(drawn.back().itemState & ODS_SELECTED);
    EXPECT_NOTICES((std::vector<Notice>{{12, BN_CLICKED}}));
}

}  // namespace

}  // namespace controlstest
