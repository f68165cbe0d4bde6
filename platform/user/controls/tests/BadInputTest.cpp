// Bad input to every standard control: null pointers to each message that takes one,
// out-of-range indexes and stale handles give the documented failure and change nothing.
#include "user/controls/tests/ControlTest.h"

namespace controlstest {

namespace {

// The fixture adds nothing to ControlTest; each test builds its own controls with Make.
class BadInputTest : public ControlTest {};

// One message with its arguments and the exact result expected. name labels the failure report.
struct BadCall {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};

// The calls are sent in order, so each sees what the earlier ones left. Each list's last entries
// therefore check that nothing before them changed the content.
void Expect(HWND hwnd, std::initializer_list<BadCall> calls)
{
    for (const BadCall& call : calls)
        EXPECT_EQ(SendMessageW(hwnd, call.message, call.wParam, call.lParam), call.result) << call.name;
}

// -1 as a WPARAM. For the find and select messages it asks for a search of the whole list; for
// LB_DELETESTRING it is an index that does not exist.
constexpr WPARAM kAll = static_cast<WPARAM>(-1);

TEST_F(BadInputTest, ListBox)
{
    HWND list = Make(u"LISTBOX", u"", LBS_NOTIFY, RECT{10, 10, 100, 100}, 1);
    // A single item, so indexes 3, 9 and 0x7FFFFFFF all lie past the end, and the final count of 1
    // shows that no bad call added or removed an item.
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"one"));
    Expect(list, {
        {"add null", LB_ADDSTRING, 0, 0, LB_ERR},
        {"insert null", LB_INSERTSTRING, 0, 0, LB_ERR},
        {"insert at -2", LB_INSERTSTRING, static_cast<WPARAM>(-2), reinterpret_cast<LPARAM>(u"x"), LB_ERR},
        {"text into null", LB_GETTEXT, 0, 0, LB_ERR},
        {"find null", LB_FINDSTRING, kAll, 0, LB_ERR},
        {"find exact null", LB_FINDSTRINGEXACT, kAll, 0, LB_ERR},
        {"select null", LB_SELECTSTRING, kAll, 0, LB_ERR},
        {"selected items into null", LB_GETSELITEMS, 5, 0, LB_ERR},
        {"item rect into null", LB_GETITEMRECT, 0, 0, LB_ERR},
        {"item rect out of range", LB_GETITEMRECT, 3, 0, LB_ERR},
        {"delete at -1", LB_DELETESTRING, kAll, 0, LB_ERR},
        {"data at a huge index", LB_GETITEMDATA, 0x7FFFFFFF, 0, LB_ERR},
        {"caret out of range", LB_SETCARETINDEX, 9, 0, LB_ERR},
        {"anchor out of range", LB_SETANCHORINDEX, 9, 0, LB_ERR},
        {"height zero", LB_SETITEMHEIGHT, 0, 0, LB_ERR},
        {"still one item", LB_GETCOUNT, 0, 0, 1},
    });
}

TEST_F(BadInputTest, ComboBox)
{
    HWND combo = Make(u"COMBOBOX", u"", CBS_DROPDOWN, RECT{10, 10, 100, 100}, 2);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"one"));
    Expect(combo, {
        {"add null", CB_ADDSTRING, 0, 0, CB_ERR},
        {"insert null", CB_INSERTSTRING, 0, 0, CB_ERR},
        {"text into null", CB_GETLBTEXT, 0, 0, CB_ERR},
        {"text out of range", CB_GETLBTEXTLEN, 4, 0, CB_ERR},
        {"find null", CB_FINDSTRING, kAll, 0, CB_ERR},
        {"select null", CB_SELECTSTRING, kAll, 0, CB_ERR},
        {"dropped rect into null", CB_GETDROPPEDCONTROLRECT, 0, 0, CB_ERR},
        {"edit selection into null pointers", CB_GETEDITSEL, 0, 0, 0},
        {"select at -1 clears and fails", CB_SETCURSEL, kAll, 0, CB_ERR},
        {"text length of the edit", WM_GETTEXTLENGTH, 0, 0, 0},
        {"text into null", WM_GETTEXT, 10, 0, 0},
        {"null text", WM_SETTEXT, 0, 0, TRUE},
        {"still one item", CB_GETCOUNT, 0, 0, 1},
    });
    // A drop-down list differs from CBS_DROPDOWN here: a null WM_SETTEXT fails with CB_ERR instead
    // of returning TRUE, and with nothing selected its text is empty.
    HWND list = Make(u"COMBOBOX", u"", CBS_DROPDOWNLIST, RECT{10, 40, 100, 100}, 3);
    Expect(list, {
        {"null text on a drop-down list", WM_SETTEXT, 0, 0, CB_ERR},
        {"text with nothing selected", WM_GETTEXTLENGTH, 0, 0, 0},
        {"text into null", WM_GETTEXT, 10, 0, 0},
    });
}

TEST_F(BadInputTest, EditButtonStaticAndScrollBar)
{
    // "text" is 4 characters, the length the last entry expects after every bad call.
    HWND edit = Make(u"EDIT", u"text", ES_MULTILINE, RECT{10, 10, 100, 60}, 4);
    Expect(edit, {
        {"replace with null", EM_REPLACESEL, TRUE, 0, 0},
        {"line into null", EM_GETLINE, 0, 0, 0},
        {"rect into null", EM_GETRECT, 0, 0, 0},
        {"text into null", WM_GETTEXT, 10, 0, 0},
        {"line index out of range", EM_LINEINDEX, 5, 0, -1},
        {"line length past the text", EM_LINELENGTH, 99, 0, 0},
        {"position past the text", EM_POSFROMCHAR, 99, 0, -1},
        {"selection into null pointers", EM_GETSEL, 0, 0, MAKELONG(0, 0)},
        {"a null format rectangle resets it", EM_SETRECT, 0, 0, 0},
        {"the text is kept", WM_GETTEXTLENGTH, 0, 0, 4},
    });
    HWND button = Make(u"BUTTON", u"b", BS_AUTOCHECKBOX, RECT{10, 70, 100, 90}, 5);
    Expect(button, {
        {"check with a bad state", BM_SETCHECK, 7, 0, 0},
        {"reads as unchecked", BM_GETCHECK, 0, 0, BST_UNCHECKED},
        {"text into null", WM_GETTEXT, 10, 0, 0},
    });
    // With empty text, an SS_BITMAP static loads nothing at creation, so STM_SETIMAGE returns the
    // previous image, 0. An image kind other than IMAGE_BITMAP gets 0 from STM_GETIMAGE.
    HWND picture = Make(u"STATIC", u"", SS_BITMAP, RECT{10, 100, 40, 130}, 6);
    Expect(picture, {
        {"a stale bitmap is kept but not drawn", STM_SETIMAGE, IMAGE_BITMAP, 0x12345, 0},
        {"an unknown image kind", STM_GETIMAGE, 9, 0, 0},
    });
    // The expected results match the null checks in the scroll bar's handlers: FALSE from
    // SBM_GETSCROLLINFO, 0 from SBM_SETSCROLLINFO, and 0 from SBM_GETRANGE.
    HWND bar = Make(u"SCROLLBAR", u"", SBS_VERT, RECT{200, 10, 213, 100}, 7);
    Expect(bar, {
        {"scroll info into null", SBM_GETSCROLLINFO, 0, 0, FALSE},
        {"scroll info from null", SBM_SETSCROLLINFO, TRUE, 0, 0},
        {"range into null pointers", SBM_GETRANGE, 0, 0, 0},
    });
    // SB_CTL aimed at an edit rather than a scroll bar, with null info, must return 0.
    EXPECT_EQ(SetScrollInfo(edit, SB_CTL, nullptr, TRUE), 0);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    // A handle no window was created with must make GetScrollInfo fail.
    EXPECT_FALSE(GetScrollInfo(HWND(0x7654321u), SB_CTL, &info)) << "a stale handle";
    // Runs the message loop so anything the calls above queued is handled before the test ends.
    usertest::Pump();
}

}  // namespace

}  // namespace controlstest
