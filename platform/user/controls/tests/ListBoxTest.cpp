// List boxes: the LB_ messages and their failure results, what taps and keys select and
// notify, scrolling, owner-drawn rows, and the looks.
#include "user/controls/tests/ControlTest.h"

#include <cstring>

namespace controlstest {

namespace {

// Adds helpers for making a list box, adding and reading items, and tapping the middle of a row.
class ListBoxTest : public ControlTest {
protected:
    // Defaults to a 120×100 list with id 40 and a sunken client edge; the notice ids and the edge
    // pixel the tests check depend on these defaults.
    HWND MakeList(DWORD style, RECT rect = RECT{10, 10, 130, 110}, int id = 40)
    {
        return Make(u"LISTBOX", u"", style, rect, id, WS_EX_CLIENTEDGE);
    }
    static void Add(HWND list, std::initializer_list<const char16_t*> texts)
    {
        for (const char16_t* text : texts)
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    static std::u16string Text(HWND list, int index)
    {
        WCHAR buffer[64] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    // The screen point of a row's middle (the list's client area starts 2 px in, below
    // the client edge).
    POINT Row(HWND list, int index)
    {
        RECT rect;
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        // LB_GETITEMRECT gives client coordinates, so the middle is converted to screen
        // coordinates for Tap.
        POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(list, &point);
        return point;
    }
    void TapRow(HWND list, int index)
    {
        POINT at = Row(list, index);
        Tap(at.x, at.y);
    }
};

// One message with its expected result. A table runs in order, so each row sees the state the rows
// above it left.
struct Call {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};

// Kept as named arrays so their addresses can stand in the constant call tables as LPARAMs.
const char16_t kBeta[] = u"beta";
const char16_t kAlpha[] = u"Alpha";
const char16_t kGamma[] = u"gamma";
const char16_t kA[] = u"a";
const char16_t kGa[] = u"GA";
const char16_t kMissing[] = u"zeta";

TEST_F(ListBoxTest, MessagesOnASortedList)
{
    HWND list = MakeList(LBS_SORT | LBS_NOTIFY | WS_VSCROLL);
    WCHAR buffer[32] = {};
    // Sorting ignores case, so the adds give Alpha, beta, gamma. The insert at 0 ignores sorting
    // and the insert at -1 appends, so the list becomes gamma, Alpha, beta, gamma, a. A prefix
    // search for "GA" after index 3 wraps round to 0. LB_SELECTSTRING moves the selection to
    // Alpha, at 1, and deleting row 0 moves it to 0 with four rows left, which makes 4 out of
    // range.
    const Call calls[] = {
        {"add sorts", LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kBeta), 0},
        {"before beta, ignoring case", LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kAlpha), 0},
        {"after beta", LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kGamma), 2},
        {"a null text", LB_ADDSTRING, 0, 0, LB_ERR},
        {"insert ignores the sort", LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(kGamma), 0},
        {"insert at -1 appends", LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kA), 4},
        {"insert past the end", LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(kA), LB_ERR},
        {"count", LB_GETCOUNT, 0, 0, 5},
        {"text length", LB_GETTEXTLEN, 1, 0, 5},
        {"text length out of range", LB_GETTEXTLEN, 5, 0, LB_ERR},
        {"text", LB_GETTEXT, 2, reinterpret_cast<LPARAM>(buffer), 4},
        {"text into a null buffer", LB_GETTEXT, 2, 0, LB_ERR},
        {"text out of range", LB_GETTEXT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(buffer), LB_ERR},
        {"find a prefix from the start", LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kGa), 0},
        {"find after an item wraps round", LB_FINDSTRING, 3, reinterpret_cast<LPARAM>(kGa), 0},
        {"find after the first gamma", LB_FINDSTRING, 0, reinterpret_cast<LPARAM>(kGa), 3},
        {"exact find is whole", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kGa), LB_ERR},
        {"exact find ignores case", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kA), 4},
        {"find with a null text", LB_FINDSTRING, static_cast<WPARAM>(-1), 0, LB_ERR},
        {"no selection yet", LB_GETCURSEL, 0, 0, LB_ERR},
        {"select", LB_SETCURSEL, 2, 0, 2},
        {"selected", LB_GETCURSEL, 0, 0, 2},
        {"selection state", LB_GETSEL, 2, 0, 1},
        {"selection state of another", LB_GETSEL, 1, 0, 0},
        {"selection state out of range", LB_GETSEL, 7, 0, LB_ERR},
        {"select out of range", LB_SETCURSEL, 7, 0, LB_ERR},
        {"still selected", LB_GETCURSEL, 0, 0, 2},
        {"multiple selection messages fail", LB_SETSEL, TRUE, 1, LB_ERR},
        {"selection count fails too", LB_GETSELCOUNT, 0, 0, LB_ERR},
        {"select a string", LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kAlpha), 1},
        {"select a missing string", LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kMissing), LB_ERR},
        {"item data", LB_SETITEMDATA, 3, 0x1234, TRUE},
        {"item data back", LB_GETITEMDATA, 3, 0, 0x1234},
        {"item data out of range", LB_GETITEMDATA, 5, 0, LB_ERR},
        {"set item data out of range", LB_SETITEMDATA, 5, 1, LB_ERR},
        {"delete", LB_DELETESTRING, 0, 0, 4},
        {"the selection moves up with it", LB_GETCURSEL, 0, 0, 0},
        {"delete out of range", LB_DELETESTRING, 4, 0, LB_ERR},
        {"item rect into null", LB_GETITEMRECT, 0, 0, LB_ERR},
        {"top index", LB_GETTOPINDEX, 0, 0, 0},
        {"top index out of range", LB_SETTOPINDEX, 4, 0, LB_ERR},
        {"item height too tall", LB_SETITEMHEIGHT, 0, 300, LB_ERR},
        {"clear", LB_RESETCONTENT, 0, 0, LB_OKAY},
        {"empty", LB_GETCOUNT, 0, 0, 0},
        {"nothing selected", LB_GETCURSEL, 0, 0, LB_ERR},
    };
    for (const Call& call : calls)
        EXPECT_EQ(SendMessageW(list, call.message, call.wParam, call.lParam), call.result) << call.name;
    EXPECT_NOTICES(std::vector<Notice>{});  // messages never notify
}

TEST_F(ListBoxTest, MessagesOnAMultipleSelectionList)
{
    HWND list = MakeList(LBS_MULTIPLESEL);
    Add(list, {u"one", u"two", u"three", u"four"});
    // Filled with -1 so that slots LB_GETSELITEMS leaves unwritten stay visible.
    int indexes[4] = {-1, -1, -1, -1};
    // Rows 1 and 3 get selected, and 3 holds the focus. Index -1 selects all four, and the range
    // 1–2 with FALSE clears two of them. LB_SELITEMRANGEEX with the first index above the last, 3
    // and 0, clears 0 through 3.
    const Call calls[] = {
        {"set cursel fails", LB_SETCURSEL, 1, 0, LB_ERR},
        {"select one", LB_SETSEL, TRUE, 1, LB_OKAY},
        {"select another", LB_SETSEL, TRUE, 3, LB_OKAY},
        {"out of range", LB_SETSEL, TRUE, 4, LB_ERR},
        {"count", LB_GETSELCOUNT, 0, 0, 2},
        {"items", LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(indexes), 2},
        {"items into null", LB_GETSELITEMS, 4, 0, LB_ERR},
        {"the focus is on the last one set", LB_GETCARETINDEX, 0, 0, 3},
        {"all", LB_SETSEL, TRUE, static_cast<LPARAM>(-1), LB_OKAY},
        {"all counted", LB_GETSELCOUNT, 0, 0, 4},
        {"a range away", LB_SELITEMRANGE, FALSE, MAKELPARAM(1, 2), LB_OKAY},
        {"two left", LB_GETSELCOUNT, 0, 0, 2},
        {"a range backwards takes away", LB_SELITEMRANGEEX, 3, 0, LB_OKAY},
        {"none left", LB_GETSELCOUNT, 0, 0, 0},
    };
    for (const Call& call : calls)
        EXPECT_EQ(SendMessageW(list, call.message, call.wParam, call.lParam), call.result) << call.name;
    EXPECT_EQ(indexes[0], 1);
    EXPECT_EQ(indexes[1], 3);
}

TEST_F(ListBoxTest, TapsSelectAndNotify)
{
    HWND list = MakeList(LBS_NOTIFY);
    Add(list, {u"one", u"two", u"three"});
    // The first tap gives the focus and selects row 1; the second tap on that row changes nothing.
    // The double tap's first tap selects row 2, which is the second LBN_SELCHANGE, and its second
    // tap gives LBN_DBLCLK.
    TapRow(list, 1);
    TapRow(list, 1);
    DoubleTap(Row(list, 2).x, Row(list, 2).y);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_NOTICES((std::vector<Notice>{{40, LBN_SETFOCUS},
                                        {40, LBN_SELCHANGE},
                                        {40, LBN_SELCHANGE},
                                        {40, LBN_DBLCLK}}));
    EXPECT_EQ(GetFocus(), list);
    Clear();
    Tap(70, 100);  // below the last row
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_NOTICES(std::vector<Notice>{});
}

TEST_F(ListBoxTest, WithoutLbsNotifyOnlyTheFocusIsReported)
{
    // Without LBS_NOTIFY a tap still selects, but only LBN_SETFOCUS is sent.
    HWND list = MakeList(0);
    Add(list, {u"one", u"two"});
    TapRow(list, 0);
    DoubleTap(Row(list, 1).x, Row(list, 1).y);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_NOTICES((std::vector<Notice>{{40, LBN_SETFOCUS}}));
}

TEST_F(ListBoxTest, DraggingMovesTheSelection)
{
    HWND list = MakeList(LBS_NOTIFY);
    Add(list, {u"one", u"two", u"three", u"four"});
    // The drag ends with the selection on the row under the stylus and releases the capture.
    Drag(Row(list, 0), Row(list, 3));
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(GetCapture(), HWND());
}

struct KeyCase {
    const char* key;
    int selected;
};

TEST_F(ListBoxTest, KeysMoveTheSelectionAndScroll)
{
    HWND list = MakeList(LBS_NOTIFY | WS_VSCROLL, RECT{10, 10, 130, 80});
    for (const char16_t* text : {u"apple", u"banana", u"cherry", u"date", u"elder", u"fig", u"grape", u"hazel"})
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SetFocus(list);
    Clear();
    // The first Down from no selection selects row 0. Right and Left move one row, like Down and
    // Up.
    const KeyCase keys[] = {
        {"Down", 0}, {"Down", 1}, {"End", 7}, {"Up", 6}, {"Home", 0}, {"PageDown", 3}, {"Right", 4}, {"Left", 3},
    };
    for (const KeyCase& each : keys) {
        Key(each.key);
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), each.selected) << each.key;
    }
    // Eight keys, each changing the selection, give eight notices.
    EXPECT_EQ(Notices().size(), std::size(keys)) << "each move is an LBN_SELCHANGE";
    Key("End");
    int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    EXPECT_GT(top, 0) << "the last row was scrolled into view";
    EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), top);
    // From row 7 the search for "c" wraps round to "cherry" at 2.
    Type(u"c");
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2) << "a typed letter finds the next row starting with it";
    EXPECT_EQ(SendMessageW(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxTest, TheScrollBarScrollsAndHidesWhenEverythingFits)
{
    // Two rows fit in the 70 px list, so the bar is hidden; with seven rows it appears.
    HWND list = MakeList(WS_VSCROLL, RECT{10, 10, 130, 80});
    Add(list, {u"one", u"two"});
    EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) << "nothing to scroll";
    Add(list, {u"three", u"four", u"five", u"six", u"seven"});
    EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
    RECT window;
    GetWindowRect(list, &window);
    // 5 px inside the bottom-right corner of the window lies on the scroll bar's down arrow, which
    // scrolls one row.
    Tap(window.right - 5, window.bottom - 5);  // the down arrow
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 1);
    SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    int rows = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    RECT client;
    GetClientRect(list, &client);
    // visible counts the whole rows in the client area; SB_BOTTOM sets the top index so the last
    // row sits at the bottom, rows − visible.
    int visible = client.bottom / static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), rows - visible);
}

TEST_F(ListBoxTest, IntegralHeightShowsWholeRows)
{
    // Both windows are 73 px tall. The plain list shrinks its client area to whole rows, while
    // LBS_NOINTEGRALHEIGHT keeps 73 minus 2 px of edge on each side.
    HWND list = MakeList(0, RECT{10, 10, 130, 83});
    HWND free = MakeList(LBS_NOINTEGRALHEIGHT, RECT{140, 10, 230, 83}, 41);
    int row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client;
    GetClientRect(list, &client);
    EXPECT_EQ(client.bottom % row, 0);
    GetClientRect(free, &client);
    EXPECT_EQ(client.bottom, 73 - 4);
}

TEST_F(ListBoxTest, ExtendedSelectionWithShiftAndCtrl)
{
    HWND list = MakeList(LBS_EXTENDEDSEL | LBS_NOTIFY);
    Add(list, {u"one", u"two", u"three", u"four", u"five"});
    TapRow(list, 1);
    // Shift is held with raw key events around the tap, so rows 1 to 3 are selected.
    Inject(platform::InputEvent{platform::InputEvent::Type::KeyDown, 0, 0, VK_SHIFT, u"", 0, 0});
    TapRow(list, 3);
    Inject(platform::InputEvent{platform::InputEvent::Type::KeyUp, 0, 0, VK_SHIFT, u"", 0, 0});
    EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 3);
    Inject(platform::InputEvent{platform::InputEvent::Type::KeyDown, 0, 0, VK_CONTROL, u"", 0, 0});
    // A Ctrl tap clears row 2 and leaves the focus on it, so Shift+Down then reaches row 3, and
    // the plain Down goes to row 4 alone.
    TapRow(list, 2);
    Inject(platform::InputEvent{platform::InputEvent::Type::KeyUp, 0, 0, VK_CONTROL, u"", 0, 0});
    EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 2) << "Ctrl toggles one row";
    EXPECT_EQ(SendMessageW(list, LB_GETSEL, 2, 0), 0);
    Key("Shift+Down");
    EXPECT_EQ(SendMessageW(list, LB_GETSEL, 3, 0), 1);
    Key("Down");
    EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 1) << "a plain key selects one row again";
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 4) << "LB_GETCURSEL is the focused row";
}

TEST_F(ListBoxTest, MultipleSelectionTogglesWithTapsAndSpace)
{
    HWND list = MakeList(LBS_MULTIPLESEL | LBS_NOTIFY);
    Add(list, {u"one", u"two", u"three"});
    // Each tap toggles its row: 0 on, 2 on, 0 off. The last tap left the focus on row 0, so Down
    // and Space toggle row 1.
    TapRow(list, 0);
    TapRow(list, 2);
    TapRow(list, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(list, LB_GETSEL, 2, 0), 1);
    Key("Down");
    Key("Space");
    EXPECT_EQ(SendMessageW(list, LB_GETSEL, 1, 0), 1);
    EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 2);
}

TEST_F(ListBoxTest, OwnerDrawnRowsAreMeasuredAndDrawnByTheParent)
{
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<DELETEITEMSTRUCT> deleted;
    int measured = 0;
    // Answers the three owner-draw messages, copies what it is sent, and marks them handled. Every
    // row is measured as 22 px.
    recorder.reply = [&](HWND, UINT message, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
        if (message == WM_MEASUREITEM) {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            EXPECT_EQ(measure->CtlType, ODT_LISTBOX);
            measure->itemHeight = 22;
            ++measured;
        } else if (message == WM_DRAWITEM) {
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        } else if (message == WM_DELETEITEM) {
            deleted.push_back(*reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        } else {
            return 0;
        }
        *handled = true;
        return TRUE;
    };
    // A fixed owner-drawn list asks for its row height once, at creation.
    HWND list = MakeList(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT);
    EXPECT_EQ(measured, 1);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 22);
    // The list has no strings, so each lParam is stored as the item's data.
    SendMessageW(list, LB_ADDSTRING, 0, 0x1001);
    SendMessageW(list, LB_ADDSTRING, 0, 0x1002);
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    // Only the drawing caused by the pump is counted: one WM_DRAWITEM per row.
    drawn.clear();
    usertest::Pump();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].itemID, 1u);
    EXPECT_EQ(drawn[1].itemData, 0x1002u);
    EXPECT_TRUE(drawn[1].itemState & ODS_SELECTED);
    // Row 1 starts one 22 px row down.
    EXPECT_EQ(drawn[1].rcItem.top, 22);
    EXPECT_EQ(drawn[1].CtlID, 40u);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 0, 0), 0x1001) << "without strings the lParam is the data";
    // With no strings, LB_FINDSTRING compares the item data.
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 0x1002), 1);
    // Deleting a row sends WM_DELETEITEM with that row's data.
    SendMessageW(list, LB_DELETESTRING, 0, 0);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].itemData, 0x1001u);
    EXPECT_EQ(deleted[0].CtlType, ODT_LISTBOX);
}

TEST_F(ListBoxTest, ItemFromPoint)
{
    HWND list = MakeList(0);
    Add(list, {u"one", u"two"});
    int row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    // The low word is the row and the high word is 1 when the point is outside every row. 5 rows
    // down is below both rows, so the last row, 1, is given with the flag set.
    EXPECT_EQ(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, row + 2)), MAKELONG(1, 0));
    EXPECT_EQ(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 5 * row)), MAKELONG(1, 1)) << "below the rows";
}

TEST_F(ListBoxTest, Looks)
{
    HWND list = MakeList(LBS_NOTIFY | WS_VSCROLL, RECT{10, 10, 150, 120});
    Add(list, {u"Completed", u"Due date", u"Importance", u"Start date", u"Subject", u"Categories", u"Private",
               u"A very long column name that does not fit"});
    // Row 1, "Due date", is selected, and its right end is checked below.
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    // A second, disabled list with id 41 appears in the screenshot but is not checked.
    HWND disabled = MakeList(WS_DISABLED, RECT{160, 10, 230, 60}, 41);
    Add(disabled, {u"Off", u"Grey"});
    SetFocus(list);
    Screenshot("listbox");
    RECT item;
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    // 4 px in from the row's right end is past the text, on the selection fill; 4 px above the row
    // falls on row 0, which is not selected.
    POINT inRow{item.right - 4, (item.top + item.bottom) / 2};
    ClientToScreen(list, &inRow);
    EXPECT_EQ(Pixel(inRow.x, inRow.y), kNavy) << "the selected row";
    POINT plain{item.right - 4, item.top - 4};
    ClientToScreen(list, &plain);
    EXPECT_EQ(Pixel(plain.x, plain.y), kWhite);
    EXPECT_EQ(Pixel(10, 10), kShadow) << "the sunken client edge";
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

}  // namespace controlstest
