// Edit controls: typing, the caret and the selection by keys and stylus, the clipboard,
// undo, the text filters and limits, the EM_ messages with their failure results, the
// notifications, scrolling and the looks.
#include "user/controls/tests/ControlTest.h"

#include <cstring>

namespace controlstest {

namespace {

// Adds helpers shared by the edit tests: a default edit maker, a reader for the current selection,
// and a reader for the clipboard text.
class EditTest : public ControlTest {
protected:
    // Defaults to a 140×20 field with id 50 and a sunken client edge; the notice ids and edge
    // pixels the tests check depend on these defaults.
    HWND MakeEdit(DWORD style, const char16_t* text = u"", RECT rect = RECT{10, 10, 150, 30}, int id = 50)
    {
        return Make(u"EDIT", text, style, rect, id, WS_EX_CLIENTEDGE);
    }
    // Passes pointers so EM_GETSEL fills start and end separately instead of packing them into the
    // result.
    static std::pair<DWORD, DWORD> Selection(HWND edit)
    {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // Opens the clipboard with no owner and returns an empty string if it is already open. The
    // text is copied into the string while the block is still locked.
    static std::u16string ClipboardText()
    {
        std::u16string text;
        if (!OpenClipboard(HWND()))
            return text;
        HGLOBAL block(GetClipboardData(CF_UNICODETEXT));
        if (auto* memory = static_cast<const WCHAR*>(GlobalLock(block)))
            text = memory;
        GlobalUnlock(block);
        CloseClipboard();
        return text;
    }
};

TEST_F(EditTest, TypedTextEntersAtTheCaretWithNotifications)
{
    HWND edit = MakeEdit(ES_AUTOHSCROLL | WS_TABSTOP);
    // 20,20 lies inside the default 10,10–150,30 field, so the tap gives it the focus.
    Tap(20, 20);
    EXPECT_EQ(GetFocus(), edit);
    Type(u"Buy milk");
    EXPECT_EQ(TextOf(edit), u"Buy milk");
    Key("Home");
    // Home, then Ctrl+Right, puts the caret at index 4, the start of "milk", so "oat " goes in
    // between.
    Key("Ctrl+Right");
    Type(u"oat ");
    EXPECT_EQ(TextOf(edit), u"Buy oat milk");
    std::vector<Notice> notices = Notices();
    ASSERT_GE(notices.size(), 3u);
    EXPECT_EQ(notices[0], (Notice{50, EN_SETFOCUS}));
    EXPECT_EQ(notices[1], (Notice{50, EN_UPDATE}));
    EXPECT_EQ(notices[2], (Notice{50, EN_CHANGE}));
    // "Buy milk" and "oat " make 12 typed characters, each raising one EN_UPDATE and EN_CHANGE
    // pair; the only other notice is the first EN_SETFOCUS, and the two moving keys add none.
    EXPECT_EQ(notices.size(), 1u + 2u * 12u) << "EN_UPDATE and EN_CHANGE for each character";
    EXPECT_TRUE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
    Clear();
    // Tapping the button moves the focus away, so the edit's EN_KILLFOCUS must come before the
    // button's BN_CLICKED.
    Make(u"BUTTON", u"Other", BS_PUSHBUTTON, RECT{10, 200, 80, 220}, 51);
    Tap(20, 210);
    EXPECT_NOTICES((std::vector<Notice>{{50, EN_KILLFOCUS}, {51, BN_CLICKED}}));
}

TEST_F(EditTest, KeysMoveAndSelect)
{
    HWND edit = MakeEdit(ES_AUTOHSCROLL, u"one two three");
    SetFocus(edit);
    struct Step {
        const char* key;
        DWORD start;
        DWORD end;
    };
    // In "one two three" (13 characters), Ctrl+Left from 13 stops at 8, the start of "three", and
    // Shift+Ctrl+Left keeps 8 as the anchor while the caret goes to 4. Shift+Right moves the caret
    // to 5, and a plain Left collapses the selection there. In a single-line edit, Up and Down act
    // like Left and Right.
    const Step steps[] = {
        {"End", 13, 13},         {"Ctrl+Left", 8, 8},      {"Shift+Ctrl+Left", 4, 8}, {"Shift+Right", 5, 8},
        {"Left", 5, 5},          {"Shift+End", 5, 13},     {"Home", 0, 0},            {"Right", 1, 1},
        {"Shift+Home", 0, 1},    {"Ctrl+End", 13, 13},     {"Up", 12, 12},            {"Down", 13, 13},
    };
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(Selection(edit), std::make_pair(step.start, step.end)) << step.key;
    }
    Key("Ctrl+A");
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{13}));
    // Back with a selection deletes the whole selection, not one character.
    Key("Back");
    EXPECT_EQ(TextOf(edit), u"");
}

TEST_F(EditTest, BackAndDeleteRemoveOneCharacterOrTheSelection)
{
    HWND edit = MakeEdit(ES_AUTOHSCROLL, u"abcdef");
    SetFocus(edit);
    // The caret sits between c and d. Back removes c, giving "abdef" with the caret at 2, and
    // Delete then removes d.
    SendMessageW(edit, EM_SETSEL, 3, 3);
    Key("Back");
    EXPECT_EQ(TextOf(edit), u"abdef");
    Key("Delete");
    EXPECT_EQ(TextOf(edit), u"abef");
    SendMessageW(edit, EM_SETSEL, 0, 2);
    Key("Delete");
    EXPECT_EQ(TextOf(edit), u"ef");
    SendMessageW(edit, EM_SETSEL, 0, 0);
    Key("Back");
    EXPECT_EQ(TextOf(edit), u"ef") << "nothing before the caret";
}

TEST_F(EditTest, CutCopyPasteAndUndo)
{
    // Characters 5 to 9 of "Call Anna" are "Anna".
    HWND edit = MakeEdit(ES_AUTOHSCROLL, u"Call Anna");
    HWND other = MakeEdit(ES_AUTOHSCROLL, u"", RECT{10, 40, 150, 60}, 52);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 5, 9);
    Key("Ctrl+C");
    EXPECT_EQ(ClipboardText(), u"Anna");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    Key("Ctrl+X");
    EXPECT_EQ(TextOf(edit), u"Call ");
    SetFocus(other);
    Key("Ctrl+V");
    Key("Ctrl+V");
    EXPECT_EQ(TextOf(other), u"AnnaAnna");
    // Undo keeps one step: the first Ctrl+Z takes back the second paste, and the second one undoes
    // that undo.
    Key("Ctrl+Z");
    EXPECT_EQ(TextOf(other), u"Anna") << "undo takes back the last paste";
    Key("Ctrl+Z");
    EXPECT_EQ(TextOf(other), u"AnnaAnna") << "a second undo redoes";
    SetFocus(edit);
    Type(u"Bob");
    EXPECT_EQ(TextOf(edit), u"Call Bob");
    EXPECT_TRUE(SendMessageW(edit, EM_CANUNDO, 0, 0));
    EXPECT_TRUE(SendMessageW(edit, EM_UNDO, 0, 0));
    // After the cut the caret is at 5, so "Bob" follows "Call ", and one EM_UNDO removes all three
    // typed letters.
    EXPECT_EQ(TextOf(edit), u"Call ") << "typing in one go is one change";
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"new"));
    EXPECT_FALSE(SendMessageW(edit, EM_CANUNDO, 0, 0)) << "WM_SETTEXT empties the undo";
    EXPECT_FALSE(SendMessageW(edit, EM_UNDO, 0, 0));
    SendMessageW(edit, EM_SETSEL, 0, -1);
    // Selecting all and then cutting moves "new" to the clipboard and empties the edit, so the two
    // pastes give "newnew".
    SendMessageW(edit, WM_CUT, 0, 0);
    EXPECT_EQ(ClipboardText(), u"new");
    SendMessageW(edit, WM_PASTE, 0, 0);
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit), u"newnew");
}

// A null expected value means the exact text cannot be known, and only its length is checked.
struct FilterCase {
    const char* name;
    DWORD style;
    const char16_t* typed;
    const char16_t* expected;
};

TEST_F(EditTest, StylesFilterTypedText)
{
    const FilterCase cases[] = {
        {"upper case", ES_UPPERCASE | ES_AUTOHSCROLL, u"Mixed 1", u"MIXED 1"},
        {"lower case", ES_LOWERCASE | ES_AUTOHSCROLL, u"Mixed 1", u"mixed 1"},
        {"numbers keep digits", ES_NUMBER | ES_AUTOHSCROLL, u"12a3", u"123"},
        {"read-only takes nothing", ES_READONLY | ES_AUTOHSCROLL, u"abc", u""},
        {"without ES_AUTOHSCROLL the text stops at the width", 0,
         u"a long line that goes on and on past the edge of the box", nullptr},
    };
    for (const FilterCase& each : cases) {
        SCOPED_TRACE(each.name);
        HWND edit = MakeEdit(each.style);
        SetFocus(edit);
        Type(each.typed);
        if (each.expected) {
            EXPECT_EQ(TextOf(edit), each.expected);
        } else {
            // With no horizontal scrolling, typing stops once the field is full: more than 5
            // characters must fit in 140 px, but not the whole sentence.
            std::u16string shown = TextOf(edit);
            EXPECT_GT(shown.size(), 5u);
            EXPECT_LT(shown.size(), std::u16string(each.typed).size());
        }
        // Every case reuses id 50 and the same rectangle, so each edit is destroyed before the
        // next one.
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, TheLimitCutsTypingAndReplacementsButNotWmSetText)
{
    HWND edit = MakeEdit(ES_AUTOHSCROLL);
    SendMessageW(edit, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 5);
    SetFocus(edit);
    // Drops the notices from SetFocus so the search below sees only what the typing raised.
    Clear();
    Type(u"abcdefg");
    EXPECT_EQ(TextOf(edit), u"abcde");
    std::vector<Notice> notices = Notices();
    EXPECT_NE(std::find(notices.begin(), notices.end(), Notice{50, EN_MAXTEXT}), notices.end());
    SendMessageW(edit, EM_SETSEL, 0, 1);
    // The text is already at the limit of 5. Replacing the 1 selected character leaves room for 5
    // − 5 + 1 = 1 character, so only the "X" of "XYZ" goes in.
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"XYZ"));
    EXPECT_EQ(TextOf(edit), u"Xbcde");
    SetWindowTextW(edit, u"longer than five");
    EXPECT_EQ(TextOf(edit), u"longer than five");
    // A limit of 0 resets it to the largest limit, which EM_GETLIMITTEXT reports as 0x7FFFFFFE.
    SendMessageW(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(EditTest, SelectionMessages)
{
    HWND edit = MakeEdit(ES_AUTOHSCROLL, u"0123456789");
    struct SelCase {
        WPARAM start;
        LPARAM end;
        DWORD wantStart;
        DWORD wantEnd;
    };
    // A reversed pair is put in order, and an end of -1 or past the 10 characters is clamped to
    // 10. In the last case the caret is still at 10 from the 3..10 selection before it.
    const SelCase cases[] = {
        {2, 5, 2, 5},
        {5, 2, 2, 5},
        {0, -1, 0, 10},
        {3, 99, 3, 10},
        {static_cast<WPARAM>(-1), 0, 10, 10},  // -1 removes the selection, the caret stays
    };
    for (const SelCase& each : cases) {
        SendMessageW(edit, EM_SETSEL, each.start, each.end);
        EXPECT_EQ(Selection(edit), std::make_pair(each.wantStart, each.wantEnd)) << each.start << "," << each.end;
    }
    SendMessageW(edit, EM_SETSEL, 4, 6);
    // Without pointers the positions come back packed, the start in the low word and the end in
    // the high word.
    EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELONG(4, 6)) << "null pointers: the result only";
    // Replacing "45" (4..6) with "ab" leaves the caret after the new text at 6; FALSE marks the
    // change as not undoable.
    SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"ab"));
    EXPECT_EQ(TextOf(edit), u"0123ab6789");
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{6}, DWORD{6}));
    EXPECT_FALSE(SendMessageW(edit, EM_CANUNDO, 0, 0)) << "a replacement that cannot be undone";
    EXPECT_EQ(SendMessageW(edit, EM_REPLACESEL, TRUE, 0), 0) << "a null text changes nothing";
    EXPECT_EQ(TextOf(edit), u"0123ab6789");
    EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, NotificationsOfProgramChanges)
{
    // id 50 is the single-line edit and id 53 the multi-line one.
    HWND single = MakeEdit(ES_AUTOHSCROLL);
    HWND multi = MakeEdit(ES_MULTILINE, u"", RECT{10, 40, 150, 100}, 53);
    Clear();
    SetWindowTextW(single, u"a");
    SetWindowTextW(multi, u"b");
    SendMessageW(multi, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"c"));
    SendMessageW(single, EM_SETSEL, 0, -1);
    // The three text changes give one EN_UPDATE/EN_CHANGE pair per control, and EM_SETSEL only
    // moves the selection, so it adds nothing.
    EXPECT_NOTICES((std::vector<Notice>{{50, EN_UPDATE}, {50, EN_CHANGE}, {53, EN_UPDATE}, {53, EN_CHANGE}}));
}

TEST_F(EditTest, MultiLineLinesWrapAndScroll)
{
    // A box 120 px wide and 50 px tall, narrow enough that the second line wraps and short enough
    // that not all lines show.
    HWND edit = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, u"", RECT{10, 10, 130, 60});
    SetWindowTextW(edit, u"first line\r\nsecond line that is long enough to wrap around\r\nthird");
    LRESULT lines = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
    EXPECT_GE(lines, 4) << "the long line wraps";
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 1, 0), 12);
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 99, 0), -1);
    EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, 12, 0), 1);
    // EM_LINELENGTH takes a character index: character 3 is on "first line", which is 10 long.
    EXPECT_EQ(SendMessageW(edit, EM_LINELENGTH, 3, 0), 10);
    WCHAR buffer[32] = {};
    // The buffer's first WCHAR gives EM_GETLINE its capacity, so exactly 5 characters, "first",
    // are copied, with no terminator.
    buffer[0] = 5;
    EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 0, reinterpret_cast<LPARAM>(buffer)), 5);
    EXPECT_EQ(std::u16string(buffer, 5), u"first");
    EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 0, 0), 0) << "a null buffer";
    EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 99, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // The first two lines and their breaks take 12 + 46 + 2 = 60 characters, so 60 is the start of
    // "third", the last line.
    SendMessageW(edit, EM_SETSEL, 60, 60);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    EXPECT_GT(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the caret's line was scrolled into view";
    // The scroll bar's position follows the first visible line.
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    SendMessageW(edit, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // The low word is the number of lines scrolled and the high word is TRUE.
    EXPECT_EQ(SendMessageW(edit, EM_SCROLL, SB_LINEDOWN, 0), MAKELONG(1, TRUE));
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, 0);
    Key("Down");
    // A character index of -1 means the caret's position, so this is the caret's line.
    EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 1) << "Down moves a line";
    Key("End");
    Type(u"!");
    Key("Enter");
    Type(u"x");
    // EM_LINEINDEX with -1 must give the start of the caret's line, the same as asking for that
    // line by number.
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(-1), 0),
              SendMessageW(edit, EM_LINEINDEX, SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 0));
    EXPECT_NE(TextOf(edit).find(u"\r\nx"), std::u16string::npos) << "Enter breaks the line";
}

TEST_F(EditTest, DialogCodesOfMultiLineEdits)
{
    HWND plain = MakeEdit(ES_MULTILINE, u"", RECT{10, 10, 100, 60});
    HWND wants = MakeEdit(ES_MULTILINE | ES_WANTRETURN, u"", RECT{10, 70, 100, 120}, 51);
    // Asked with no key, only ES_WANTRETURN adds DLGC_WANTALLKEYS to the dialog code.
    EXPECT_FALSE(SendMessageW(plain, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
    EXPECT_TRUE(SendMessageW(wants, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
    // Asked about one key, it wants Enter only: Tab and Escape still leave it.
    const std::pair<UINT, bool> keys[] = {{VK_RETURN, true}, {VK_TAB, false}, {VK_ESCAPE, false}};
    for (auto [key, wanted] : keys) {
        // A WM_KEYDOWN message for the key is passed in lParam, so the edit answers for that one
        // key.
        MSG msg{wants, WM_KEYDOWN, key, 1, 0, {0, 0}};
        EXPECT_EQ((SendMessageW(wants, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg)) & DLGC_WANTALLKEYS) != 0,
                  wanted)
            << key;
    }
}

TEST_F(EditTest, TheStylusPlacesTheCaretAndSelects)
{
    HWND edit = MakeEdit(ES_AUTOHSCROLL, u"stylus words here");
    LRESULT third = SendMessageW(edit, EM_POSFROMCHAR, 3, 0);
    // EM_POSFROMCHAR packs client x and y as signed 16-bit values. 4 px down puts the tap inside
    // the glyph row instead of on its top edge.
    POINT at{static_cast<SHORT>(LOWORD(third)), static_cast<SHORT>(HIWORD(third)) + 4};
    ClientToScreen(edit, &at);
    Tap(at.x, at.y);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{3}, DWORD{3}));
    LRESULT tenth = SendMessageW(edit, EM_POSFROMCHAR, 10, 0);
    POINT to{static_cast<SHORT>(LOWORD(tenth)), at.y};
    ClientToScreen(edit, &to);
    // to was built with at.y, which was already a screen y, and ClientToScreen shifted it a second
    // time, so the y is set back to keep the drag level.
    to.y = at.y;
    Drag(at, to);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{3}, DWORD{10}));
    // In "stylus words here", character 10 is in "words", which spans 7 to 11, so the double tap
    // selects 7 up to 12.
    DoubleTap(to.x + 3, to.y);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{7}, DWORD{12})) << "a double tap selects the word";
    POINT back{static_cast<SHORT>(LOWORD(third)), 4};
    // EM_CHARFROMPOS takes a client point and gives the character index in the low word.
    EXPECT_EQ(LOWORD(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(back.x, back.y))), 3);
    EXPECT_EQ(SendMessageW(edit, EM_POSFROMCHAR, 99, 0), -1);
}

TEST_F(EditTest, TheCaretFollowsTheFocus)
{
    HWND edit = MakeEdit(ES_AUTOHSCROLL, u"abc");
    EXPECT_EQ(platform::Caret::Owner(), HWND());
    SetFocus(edit);
    EXPECT_EQ(platform::Caret::Owner(), edit);
    EXPECT_TRUE(platform::Caret::IsDrawn());
    SendMessageW(edit, EM_SETSEL, 3, 3);
    // The caret's position is in client coordinates, so its x must equal the x EM_POSFROMCHAR
    // gives for the end of "abc".
    POINT caret{};
    GetCaretPos(&caret);
    LRESULT end = SendMessageW(edit, EM_POSFROMCHAR, 3, 0);
    EXPECT_EQ(caret.x, static_cast<SHORT>(LOWORD(end)));
    POINT onScreen = caret;
    ClientToScreen(edit, &onScreen);
    // Three rows below the caret's top lies inside the caret bar, which shows black while the edit
    // has the focus and white once the focus is gone.
    EXPECT_EQ(Pixel(onScreen.x, onScreen.y + 3), kBlack) << "a steady black bar";
    SetFocus(HWND());
    EXPECT_EQ(platform::Caret::Owner(), HWND());
    EXPECT_EQ(Pixel(onScreen.x, onScreen.y + 3), kWhite) << "and gone with the focus";
}

TEST_F(EditTest, CaretMessagesFailWithoutACaret)
{
    // Clears any caret left over from earlier, so the calls below see that no caret exists.
    DestroyCaret();
    POINT point{};
    EXPECT_FALSE(GetCaretPos(&point));
    EXPECT_FALSE(SetCaretPos(1, 1));
    EXPECT_FALSE(ShowCaret(HWND()));
    EXPECT_FALSE(DestroyCaret());
    HWND edit = MakeEdit(ES_AUTOHSCROLL);
    EXPECT_FALSE(CreateCaret(HWND(0x123456u), HBITMAP(), 1, 10));
    EXPECT_TRUE(CreateCaret(edit, HBITMAP(), 2, 10));
    EXPECT_FALSE(GetCaretPos(nullptr));
    // Only the caret's owning window may show it, and showing it a second time fails.
    EXPECT_FALSE(ShowCaret(parent)) << "only the owner shows it";
    EXPECT_TRUE(ShowCaret(edit));
    EXPECT_FALSE(ShowCaret(edit)) << "shown already";
    EXPECT_TRUE(HideCaret(HWND()));
    EXPECT_TRUE(DestroyCaret());
}

TEST_F(EditTest, ClipboardMessagesNeedItOpen)
{
    // All these calls must fail while the clipboard is closed.
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, GlobalAlloc(GHND, 4)), HANDLE());
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), HANDLE());
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(HWND()));
    EXPECT_FALSE(OpenClipboard(HWND())) << "open already";
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, HANDLE()), HANDLE()) << "a null block";
    // GHND zero-fills the block, so writing only 'x' leaves the second WCHAR as the terminator.
    HGLOBAL block = GlobalAlloc(GHND, 2 * sizeof(WCHAR));
    static_cast<WCHAR*>(GlobalLock(block))[0] = u'x';
    GlobalUnlock(block);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), HANDLE(block));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(CountClipboardFormats(), 1);
    EXPECT_TRUE(CloseClipboard());
    // ClipboardText opens the clipboard again, which works only because it was closed just above.
    EXPECT_EQ(ClipboardText(), u"x");
}

TEST_F(EditTest, BadArgumentsGiveTheDocumentedFailures)
{
    HWND edit = MakeEdit(ES_AUTOHSCROLL, u"text");
    // A null buffer copies nothing and returns 0.
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXT, 10, 0), 0);
    WCHAR small[3] = {u'?', u'?', u'?'};
    // A capacity of 3 holds 2 characters and the terminator, so "text" comes back as "te" with a
    // length of 2.
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(small)), 2);
    EXPECT_EQ(std::u16string(small), u"te");
    // A null text counts as an empty one and succeeds.
    EXPECT_EQ(SendMessageW(edit, WM_SETTEXT, 0, 0), TRUE);
    EXPECT_EQ(TextOf(edit), u"");
    EXPECT_EQ(SendMessageW(edit, EM_GETRECT, 0, 0), 0);
    // Line scrolling applies only to multi-line edits, so a single-line edit answers FALSE and
    // counts one line.
    EXPECT_EQ(SendMessageW(edit, EM_LINESCROLL, 0, 3), FALSE) << "single-line edits do not scroll lines";
    EXPECT_EQ(SendMessageW(edit, EM_SCROLL, SB_LINEDOWN, 0), FALSE);
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(EditTest, Looks)
{
    HWND edit = MakeEdit(ES_AUTOHSCROLL, u"Selected text", RECT{10, 10, 150, 30});
    MakeEdit(ES_AUTOHSCROLL | ES_READONLY, u"Read-only", RECT{10, 40, 150, 60}, 51);
    MakeEdit(ES_AUTOHSCROLL | WS_DISABLED, u"Disabled", RECT{10, 70, 150, 90}, 52);
    MakeEdit(ES_MULTILINE | WS_VSCROLL, u"Notes over several lines\r\nsecond\r\nthird\r\nfourth\r\nfifth", RECT{10, 100, 150, 170}, 53);
    // Made without WS_EX_CLIENTEDGE, so it has only the WS_BORDER frame.
    Make(u"EDIT", u"Border only", WS_BORDER | ES_AUTOHSCROLL, RECT{10, 180, 150, 198}, 54);
    Make(u"EDIT", u"secret", ES_PASSWORD | ES_AUTOHSCROLL, RECT{10, 206, 150, 224}, 55, WS_EX_CLIENTEDGE);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, 8);
    Screenshot("edit");
    // 14,20 falls inside "Selected", the first 8 characters selected above, and 145,20 is past the
    // end of the text.
    EXPECT_EQ(Pixel(14, 20), kNavy) << "the selection";
    EXPECT_EQ(Pixel(145, 20), kWhite) << "the white field";
    EXPECT_EQ(Pixel(145, 50), kFace) << "read-only fields are grey";
    EXPECT_EQ(Pixel(10, 10), kShadow) << "the sunken edge";
    EXPECT_EQ(Pixel(10, 180), kBlack) << "WS_BORDER alone is a black frame";
    WCHAR shown[16] = {};
    GetWindowTextW(GetDlgItem(parent, 55), shown, 16);
    // ES_PASSWORD changes only what is drawn; GetWindowTextW still returns the real text.
    EXPECT_EQ(std::u16string(shown), u"secret") << "the text stays the text";
}

}  // namespace

}  // namespace controlstest
