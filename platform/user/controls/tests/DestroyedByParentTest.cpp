// A parent may destroy a control while it answers one of the control's own notifications
// (a dialog that ends on a click, a form that rebuilds itself on a change). The control
// must finish the message that sent it without touching what went with its window: run
// under AddressSanitizer, these cases show any use of freed state.
#include "user/controls/tests/ControlTest.h"

#include <functional>

namespace controlstest {

namespace {

// Needs nothing beyond ControlTest: the parent, the recorder with its reply hook, and the Tap, Key
// and Type input helpers.
class DestroyedByParentTest : public ControlTest {};

// prepare runs before the reply hook is installed, so notifications it causes destroy nothing; act
// then makes the input that should raise code, and both may be null only for prepare.
struct DestroyCase {
    const char* name;
    const char16_t* className;
    DWORD style;
    WORD code;  // the notification on which the parent destroys the control
    std::function<void(HWND)> prepare;
    std::function<void(HWND)> act;
};

// A combo box's first item on the screen while its list is dropped (the field is 10..~30).
POINT FirstListRow(HWND combo)
{
    RECT window;
    GetWindowRect(combo, &window);
    int row = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    return POINT{window.left + 20, window.bottom + 1 + row / 2};
}

// message chooses the add message, LB_ADDSTRING or CB_ADDSTRING, so list boxes and combo boxes
// share the same three items.
void AddItems(HWND control, UINT message)
{
    for (const char16_t* text : {u"Alpha", u"Beta", u"Gamma"})
        SendMessageW(control, message, 0, reinterpret_cast<LPARAM>(text));
}

}  // namespace

TEST_F(DestroyedByParentTest, AControlDestroyedInItsOwnNotificationFinishesQuietly)
{
    // Every case makes its control at 10,10–130,110, so a tap at 30,20 lands inside it; for a list
    // box that is the first row.
    auto tap = [this](HWND) { Tap(30, 20); };
    // Returns a separate callback for each key name, so one case table entry can press "End" and
    // another "Escape".
    auto key = [this](const char* name) { return [this, name](HWND) { Key(name); }; };
    auto type = [this](HWND) { Type(u"x"); };
    auto focus = [](HWND control) { SetFocus(control); };
    auto listItems = [](HWND control) { AddItems(control, LB_ADDSTRING); };
    // Each case pairs a control style with the notification that must arrive from the given act;
    // prepare gives the focus, items or an open list the act needs.
    const DestroyCase cases[] = {
        {"button tapped", u"BUTTON", BS_PUSHBUTTON, BN_CLICKED, nullptr, tap},
        {"check box by Space", u"BUTTON", BS_AUTOCHECKBOX, BN_CLICKED, focus, key("Space")},
        {"radio button tapped", u"BUTTON", BS_AUTORADIOBUTTON, BN_CLICKED, nullptr, tap},
        {"static tapped", u"STATIC", SS_NOTIFY, STN_CLICKED, nullptr, tap},
        {"list box tapped", u"LISTBOX", LBS_NOTIFY | WS_VSCROLL, LBN_SELCHANGE, listItems, tap},
        {"list box by a key", u"LISTBOX", LBS_NOTIFY, LBN_SELCHANGE,
         [](HWND control) {
             AddItems(control, LB_ADDSTRING);
             SetFocus(control);
         },
         key("End")},
        {"list box double-tapped", u"LISTBOX", LBS_NOTIFY, LBN_DBLCLK, listItems,
         [this](HWND) { DoubleTap(30, 20); }},
        {"combo box by a key", u"COMBOBOX", CBS_DROPDOWNLIST, CBN_SELCHANGE,
         [](HWND control) {
             AddItems(control, CB_ADDSTRING);
             SetFocus(control);
         },
         key("Down")},
        {"combo box list tapped", u"COMBOBOX", CBS_DROPDOWNLIST, CBN_SELCHANGE,
         [](HWND control) {
             AddItems(control, CB_ADDSTRING);
             // The list is dropped first so FirstListRow points at an item of the open list and
             // not past the field.
             SendMessageW(control, CB_SHOWDROPDOWN, TRUE, 0);
         },
         [this](HWND control) {
             POINT row = FirstListRow(control);
             Tap(row.x, row.y);
         }},
        {"combo box closed up", u"COMBOBOX", CBS_DROPDOWNLIST, CBN_CLOSEUP,
         [](HWND control) {
             AddItems(control, CB_ADDSTRING);
             SetFocus(control);
             // Escape on a dropped, focused list closes it, which raises CBN_CLOSEUP.
             SendMessageW(control, CB_SHOWDROPDOWN, TRUE, 0);
         },
         key("Escape")},
        {"combo box edit typed into", u"COMBOBOX", CBS_DROPDOWN, CBN_EDITCHANGE, focus,
         type},
        {"edit typed into", u"EDIT", ES_AUTOHSCROLL, EN_CHANGE, focus,
         type},
        {"edit losing a selection by Back", u"EDIT", ES_AUTOHSCROLL, EN_UPDATE,
         [](HWND control) {
             SetWindowTextW(control, u"text");
             SetFocus(control);
             // With the whole text selected, Back deletes a selection, and that change raises
             // EN_UPDATE.
             SendMessageW(control, EM_SETSEL, 0, -1);
         },
         key("Back")},
        {"edit getting the focus", u"EDIT", ES_AUTOHSCROLL, EN_SETFOCUS, nullptr, tap},
    };
    for (const DestroyCase& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case gets a fresh control with id 70; WS_TABSTOP is added to every style.
        HWND control = Make(each.className, u"", each.style | WS_TABSTOP, RECT{10, 10, 130, 110}, 70);
        ASSERT_TRUE(control);
        if (each.prepare)
            each.prepare(control);
        // Draining messages here lets anything posted by creation or prepare finish before the
        // reply hook can destroy the control.
        usertest::Pump();
        bool destroyed = false;
        // The control's handle is read from WM_COMMAND's lParam and the code from wParam's high
        // word. The destroyed flag limits the destroy to the first matching notification, since
        // the control may send more.
        recorder.reply = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool*) -> LRESULT {
            if (hwnd == parent && message == WM_COMMAND && HWND(static_cast<DWORD>(lParam)) == control &&
                HIWORD(wParam) == each.code && !destroyed) {
                destroyed = true;
                DestroyWindow(control);
            }
            return 0;
        };
        each.act(control);
        // The pump runs what was posted while the control was being destroyed; the hook is cleared
        // right after because it captures each, control and destroyed, which the next iteration
        // replaces.
        usertest::Pump();
        recorder.reply = nullptr;
        EXPECT_TRUE(destroyed) << "the notification came";
        EXPECT_FALSE(IsWindow(control));
        // A tap may set the stylus capture on the control, and destroying the control must leave
        // nothing holding it.
        EXPECT_EQ(GetCapture(), HWND()) << "nothing holds the stylus for the control";
        // Cleans up only when the notification never came, so a failing case does not leave a
        // window behind for the next one.
        if (IsWindow(control))
            DestroyWindow(control);
        // Returns the focus to the parent so the next case starts from the same focus state.
        SetFocus(parent);
        usertest::Pump();
    }
}

TEST_F(DestroyedByParentTest, AScrollBarDestroyedWhileItScrollsFinishesQuietly)
{
    // A vertical bar 13 px wide and 100 px tall, with a scroll range of 0 to 10.
    HWND bar = Make(u"SCROLLBAR", u"", SBS_VERT, RECT{10, 10, 23, 110}, 71);
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    usertest::Pump();
    bool destroyed = false;
    recorder.reply = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam, bool*) -> LRESULT {
        // A scroll bar reports to its parent with WM_VSCROLL carrying its own handle in lParam,
        // not with WM_COMMAND.
        if (hwnd == parent && message == WM_VSCROLL && HWND(static_cast<DWORD>(lParam)) == bar && !destroyed) {
            destroyed = true;
            DestroyWindow(bar);
        }
        return 0;
    };
    // 16,105 is inside the bar, 5 px above its bottom, where the down arrow is.
    Tap(16, 105);
    recorder.reply = nullptr;
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_EQ(GetCapture(), HWND());
}

}  // namespace controlstest
