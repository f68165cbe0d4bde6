// Combo boxes: the field's height, the drop-down list opened and closed by stylus and
// keys with the notifications in order, the CB_ messages and their failure results, the
// edit of CBS_DROPDOWN, and the looks.
#include "user/controls/tests/ControlTest.h"

namespace controlstest {

namespace {

// Builds drop-down combo boxes filled with three items and finds points on their open list.
class ComboBoxTest : public ControlTest {
protected:
    // A combo box at 10,10, 120 wide, created 100 high as dialog templates give them.
    HWND MakeCombo(DWORD style, int id = 60, RECT rect = RECT{10, 10, 130, 110})
    {
        // Every combo gets WS_VSCROLL. Items are appended in order, so index 0 is "MM/DD", 1 is
        // "YY/MM/DD" and 2 is "YYYY/MM/DD". The pump and Clear keep the notices from creation and
        // filling out of each test's comparison.
        HWND combo = Make(u"COMBOBOX", u"", style | WS_VSCROLL, rect, id);
        for (const char16_t* text : {u"MM/DD", u"YY/MM/DD", u"YYYY/MM/DD"})
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        usertest::Pump();
        Clear();
        return combo;
    }
    // The list's rows on the screen while it is dropped.
    POINT ListRow(HWND combo, int index)
    {
        RECT dropped;
        SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
        int row = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
        RECT window;
        GetWindowRect(combo, &window);
        // Rows are counted from one pixel below the field's bottom edge, and the point is the
        // middle of row index. For example, with a window bottom of 30 and rows 14 high, index 1
        // gives y = 30 + 1 + 14 + 7 = 52, at x = left + 20.
        return POINT{window.left + 20, window.bottom + 1 + row * index + row / 2};
    }
    static std::u16string FieldText(HWND combo)
    {
        // Texts of up to 63 characters fit, with the terminator, in the 64-character buffer.
        WCHAR buffer[64] = {};
        GetWindowTextW(combo, buffer, 64);
        return buffer;
    }
};

TEST_F(ComboBoxTest, TheControlIsAsTallAsItsFieldWhateverHeightItIsGiven)
{
    // The combo is created 100 high, as a template gives it, but the window must be cut to the
    // field's height.
    HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    RECT window;
    GetWindowRect(combo, &window);
    int field = window.bottom - window.top;
    EXPECT_LT(field, 30);
    // wParam -1 asks for the field's item height. The field has to be at least that tall.
    EXPECT_GE(field, static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)));
    RECT dropped;
    SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom, 110) << "the rest of the given height is the list's";
    // The new height of 200 goes to the list: the dropped rect reaches 10 + 200 = 210, while the
    // window keeps the field's height.
    MoveWindow(combo, 10, 10, 120, 200, TRUE);
    GetWindowRect(combo, &window);
    EXPECT_EQ(window.bottom - window.top, field) << "sizing keeps the field's height";
    SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom, 210);
    // The button at 10,40 lies inside the combo's 100-high template rect. It stays tappable only
    // because the combo's window ends at the field.
    HWND below = Make(u"BUTTON", u"Below", BS_PUSHBUTTON, RECT{10, 40, 80, 60}, 61);
    Tap(20, 50);
    EXPECT_NOTICES((std::vector<Notice>{{61, BN_CLICKED}})) << "controls under the template height stay reachable";
    (void)below;
}

TEST_F(ComboBoxTest, ATapDropsTheListAndATapOnARowPicksIt)
{
    HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    // 60,18 lies on the field. The first tap both focuses the combo and drops its list, with
    // CBN_SETFOCUS sent before CBN_DROPDOWN.
    Tap(60, 18);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_NOTICES((std::vector<Notice>{{60, CBN_SETFOCUS}, {60, CBN_DROPDOWN}}));
    Clear();
    // WM_ACTIVATE is recorded from here on as well, so the count of three checked below proves
    // none arrived.
    recorder.Only({WM_COMMAND, WM_ACTIVATE});
    POINT row = ListRow(combo, 1);
    Tap(row.x, row.y);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(FieldText(combo), u"YY/MM/DD");
    // Picking a row sends CBN_SELENDOK, then CBN_SELCHANGE, then CBN_CLOSEUP; the field then shows
    // item 1's text.
    EXPECT_NOTICES((std::vector<Notice>{{60, CBN_SELENDOK}, {60, CBN_SELCHANGE}, {60, CBN_CLOSEUP}}));
    EXPECT_EQ(recorder.Messages().size(), 3u) << "the press on the list never took the activation away";
    EXPECT_EQ(GetCapture(), HWND());
    EXPECT_EQ(GetFocus(), combo);
}

TEST_F(ComboBoxTest, ATapOutsideOrEscapeClosesWithoutAPick)
{
    HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    // Item 2 is selected first, so a close without a pick can be seen to leave the selection at 2.
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    Make(u"BUTTON", u"Elsewhere", BS_PUSHBUTTON, RECT{150, 200, 230, 220}, 62);
    Tap(60, 18);
    Clear();
    // 190,210 lies on the "Elsewhere" button, outside both the field and the list.
    Tap(190, 210);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_NOTICES((std::vector<Notice>{{60, CBN_SELENDCANCEL}, {60, CBN_CLOSEUP}}))
        << "the tap that closes the list goes nowhere else";
    Tap(60, 18);
    Clear();
    Key("Escape");
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_NOTICES((std::vector<Notice>{{60, CBN_SELENDCANCEL}, {60, CBN_CLOSEUP}}));
    Tap(60, 18);
    Clear();
    // The first tap on the field drops the list, and this second tap on the field must close it.
    Tap(60, 18);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << "a tap on the field closes it again";
}

TEST_F(ComboBoxTest, KeysChooseAndOpen)
{
    HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    SetFocus(combo);
    Clear();
    // Nothing is selected at the start. Down selects 0, Down selects 1 and Up returns to 0, each
    // with its own CBN_SELCHANGE.
    Key("Down");
    Key("Down");
    Key("Up");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_NOTICES((std::vector<Notice>{{60, CBN_SELCHANGE}, {60, CBN_SELCHANGE}, {60, CBN_SELCHANGE}}));
    Clear();
    // F4 drops the list, Down moves the choice from 0 to 1, and Enter picks it, with notices in
    // the order expected below.
    Key("F4");
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    Key("Down");
    Key("Enter");
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_NOTICES((std::vector<Notice>{{60, CBN_DROPDOWN}, {60, CBN_SELCHANGE}, {60, CBN_SELENDOK}, {60, CBN_CLOSEUP}}));
    Key("Alt+Down");
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(SendMessageW(combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS) << "Enter and Escape are the list's now";
    Key("Alt+Up");
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The selection is 1 ("YY/MM/DD"), so the next item starting with y is 2 ("YYYY/MM/DD").
    Type(u"y");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2) << "a letter chooses the next item starting with it";
    Key("Home");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
}

// One row of the message table: the message and its parameters, and the value SendMessageW has to
// return.
struct Call {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};

// A prefix that CB_FINDSTRING and CB_SELECTSTRING are expected to match, without regard to case,
// to item 1 ("YY/MM/DD") only; kZz matches no item.
const char16_t kYy[] = u"yy/";
const char16_t kZz[] = u"zz";

TEST_F(ComboBoxTest, MessagesAndTheirFailures)
{
    HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    WCHAR buffer[32] = {};
    DWORD start = 0;
    // Rows run in order and depend on each other. "YYYY/MM/DD" is 10 long and "MM/DD" is 5.
    // Deleting item 0 leaves a count of 2 and shifts the selection from 1 to 0. After that,
    // "YYYY/MM/DD" is item 1, so WM_SETTEXT selects 1. A combo without an edit fails the edit
    // messages with CB_ERR.
    const Call calls[] = {
        {"count", CB_GETCOUNT, 0, 0, 3},
        {"nothing selected", CB_GETCURSEL, 0, 0, CB_ERR},
        {"select", CB_SETCURSEL, 1, 0, 1},
        {"select out of range", CB_SETCURSEL, 5, 0, CB_ERR},
        {"selected", CB_GETCURSEL, 0, 0, 1},
        {"text length", CB_GETLBTEXTLEN, 2, 0, 10},
        {"text length out of range", CB_GETLBTEXTLEN, 3, 0, CB_ERR},
        {"text", CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buffer), 5},
        {"text into null", CB_GETLBTEXT, 0, 0, CB_ERR},
        {"find", CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kYy), 1},
        {"find missing", CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kZz), CB_ERR},
        {"find null", CB_FINDSTRING, static_cast<WPARAM>(-1), 0, CB_ERR},
        {"select a string", CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kYy), 1},
        {"item data", CB_SETITEMDATA, 2, 77, TRUE},
        {"item data back", CB_GETITEMDATA, 2, 0, 77},
        {"item data out of range", CB_GETITEMDATA, 9, 0, CB_ERR},
        {"no edit: no edit selection", CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), 0, CB_ERR},
        {"no edit: no limit", CB_LIMITTEXT, 5, 0, CB_ERR},
        {"dropped rect into null", CB_GETDROPPEDCONTROLRECT, 0, 0, CB_ERR},
        {"item height too tall", CB_SETITEMHEIGHT, 0, 300, CB_ERR},
        {"delete", CB_DELETESTRING, 0, 0, 2},
        {"delete out of range", CB_DELETESTRING, 5, 0, CB_ERR},
        {"the selection moved up", CB_GETCURSEL, 0, 0, 0},
        {"a text that is an item selects it", WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"YYYY/MM/DD"), TRUE},
        {"now selected", CB_GETCURSEL, 0, 0, 1},
        {"a text that is not an item", WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kZz), CB_ERR},
        {"clear", CB_RESETCONTENT, 0, 0, CB_OKAY},
        {"nothing selected after clearing", CB_GETCURSEL, 0, 0, CB_ERR},
    };
    for (const Call& call : calls)
        EXPECT_EQ(SendMessageW(combo, call.message, call.wParam, call.lParam), call.result) << call.name;
    EXPECT_EQ(FieldText(combo), u"");
    // None of these messages sends a notification, so nothing should have been recorded since
    // MakeCombo cleared.
    EXPECT_NOTICES(std::vector<Notice>{});
}

TEST_F(ComboBoxTest, TheDropDownWithEditTakesTypedText)
{
    HWND combo = MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    // The CBS_DROPDOWN combo holds its edit as a child with id 1001.
    HWND edit = GetDlgItem(combo, 1001);
    ASSERT_TRUE(edit);
    Tap(30, 18);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << "a tap in the edit does not open the list";
    Type(u"dd");
    EXPECT_EQ(FieldText(combo), u"dd");
    // Each typed character sends CBN_EDITUPDATE and then CBN_EDITCHANGE, after the CBN_SETFOCUS
    // from the tap.
    EXPECT_NOTICES((std::vector<Notice>{{60, CBN_SETFOCUS},
                                        {60, CBN_EDITUPDATE},
                                        {60, CBN_EDITCHANGE},
                                        {60, CBN_EDITUPDATE},
                                        {60, CBN_EDITCHANGE}}));
    Clear();
    RECT window;
    GetWindowRect(combo, &window);
    Tap(window.right - 6, 18);  // the button
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    POINT row = ListRow(combo, 2);
    Tap(row.x, row.y);
    EXPECT_EQ(FieldText(combo), u"YYYY/MM/DD");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The edit selection reaches to 10, the length of "YYYY/MM/DD".
    EXPECT_EQ(end, 10u) << "the picked text is selected";
    EXPECT_EQ(GetFocus(), edit);
    // The pick left item 2 chosen, so Up chooses item 1.
    Key("Up");
    EXPECT_EQ(FieldText(combo), u"YY/MM/DD") << "Up in the edit chooses the item before";
    // The limit of 3 is accepted, yet SetWindowTextW is expected to set the full "free text".
    EXPECT_EQ(SendMessageW(combo, CB_LIMITTEXT, 3, 0), TRUE);
    SetWindowTextW(combo, u"free text");
    EXPECT_EQ(FieldText(combo), u"free text");
}

TEST_F(ComboBoxTest, TheListOpensAboveTheFieldAtTheScreensEnd)
{
    // The combo's field sits at y = 290 and its template rect reaches 390, so there is no room
    // below the field for the list.
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, 63, RECT{10, 290, 130, 390});
    Tap(60, 297);
    ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    RECT window;
    GetWindowRect(combo, &window);
    // While the list is dropped it holds the capture, so GetCapture gives the list window.
    HWND list = GetCapture();
    RECT listRect;
    GetWindowRect(list, &listRect);
    EXPECT_EQ(listRect.bottom, window.top);
    EXPECT_GT(listRect.bottom - listRect.top, 3 * static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0)));
    Key("Escape");
}

TEST_F(ComboBoxTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheParent)
{
    std::vector<DRAWITEMSTRUCT> drawn;
    // The parent sets every item's height to 18 and keeps a copy of each DRAWITEMSTRUCT. Both
    // WM_MEASUREITEM and WM_DRAWITEM are marked handled.
    recorder.reply = [&](HWND, UINT message, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
        if (message == WM_MEASUREITEM) {
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 18;
        } else if (message == WM_DRAWITEM) {
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        } else {
            return 0;
        }
        *handled = true;
        return TRUE;
    };
    HWND combo = Make(u"COMBOBOX", u"", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, RECT{10, 10, 130, 110}, 64);
    // Without CBS_HASSTRINGS the lParam is stored as the item's data, and 0xAB comes back as
    // itemData below.
    SendMessageW(combo, CB_ADDSTRING, 0, 0xAB);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    // Drawings made while the combo was built and filled are dropped, so the checks see only the
    // repaint after selecting.
    drawn.clear();
    usertest::Pump();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().CtlType, ODT_COMBOBOX);
    EXPECT_EQ(drawn.back().CtlID, 64u);
    // The selected item drawn in the field carries ODS_COMBOBOXEDIT; rows drawn in the open list
    // do not.
    EXPECT_TRUE(drawn.back().itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(drawn.back().itemData, 0xABu);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 18);
    Tap(60, 18);
    usertest::Pump();
    EXPECT_FALSE(drawn.back().itemState & ODS_COMBOBOXEDIT) << "the list's rows";
    EXPECT_EQ(drawn.back().hwndItem, combo);
    Key("Escape");
}

TEST_F(ComboBoxTest, Looks)
{
    // Each combo is created 100 high but is cut to its field, so the three at y = 10, 40 and 70 do
    // not overlap.
    HWND list = MakeCombo(CBS_DROPDOWNLIST, 60, RECT{10, 10, 130, 110});
    MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL, 61, RECT{10, 40, 130, 140});
    HWND off = MakeCombo(CBS_DROPDOWNLIST | WS_DISABLED, 62, RECT{10, 70, 130, 170});
    SendMessageW(list, CB_SETCURSEL, 1, 0);
    SendMessageW(off, CB_SETCURSEL, 0, 0);
    SetWindowTextW(GetDlgItem(parent, 61), u"Typed");
    SetFocus(list);
    Screenshot("combobox");
    RECT window;
    GetWindowRect(list, &window);
    EXPECT_EQ(Pixel(window.left, window.top), kShadow) << "the sunken field";
    // The focused drop-down list shows its chosen text on a navy selection at mid-height, just
    // inside the sunken edge.
    EXPECT_EQ(Pixel(window.left + 5, (window.top + window.bottom) / 2), kNavy) << "the focused field's selection";
    EXPECT_EQ(Pixel(window.right - 4, window.bottom - 4), kShadow) << "the button's raised edge";
    Tap(60, 18);
    Screenshot("combobox-dropped");
    POINT row = ListRow(list, 1);
    EXPECT_EQ(Pixel(row.x + 60, row.y), kNavy) << "the selected row of the open list";
    Key("Escape");
}

}  // namespace

}  // namespace controlstest
