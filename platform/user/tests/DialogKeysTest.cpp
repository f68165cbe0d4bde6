// Dialog keys: what Tab, the arrows, Enter and Escape do in a modal dialog, typed as a user
// types them; the tab and group order; the default push button.
#include "user/tests/DialogTestSupport.h"

#include "display/Display.h"
#include "testing/KeyStroke.h"

#include <gtest/gtest.h>

using usertest::DialogReply;
using usertest::DialogTemplateBuilder;
using usertest::Expected;
using usertest::MessageRecorder;
using usertest::Pump;
using usertest::RecordingDialogProc;

namespace {

// The pop-up style every Form dialog uses. DS_SETFONT makes the template carry the point size and
// face that each builder call passes. There is no WS_VISIBLE, so a modeless Form dialog stays
// hidden.
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
// These control ids differ from IDOK and IDCANCEL, so one GetDlgCtrlID answer tells which control
// has the focus.
constexpr WORD kEdit = 1001;
constexpr WORD kRadioA = 1002;
constexpr WORD kRadioB = 1003;
constexpr WORD kRadioC = 1004;
constexpr WORD kCheck = 1005;
constexpr WORD kNoStop = 1006;

// An edit; a group of three auto radio buttons (the middle one disabled in some cases);
// a check box; a button that is no tab stop; OK (default) and Cancel.
DialogTemplateBuilder Form()
{
    // Rectangles are in dialog units of the 8-point font.
    DialogTemplateBuilder dialog(kPopup, RECT{0, 0, 120, 120}, u"Form", 8, u"DejaVu Sans");
    // The Item order is the tab order. Each WS_GROUP starts a group that runs up to the next
    // WS_GROUP: the edit alone; A, B and C; the check box; Skip; then OK with Cancel. In the radio
    // group only A is a tab stop, so Tab lands on A and the arrows walk A, B, C.
    dialog.Item(u"EDIT", u"", kEdit, WS_TABSTOP | WS_GROUP, RECT{4, 4, 116, 16})
        .Item(u"BUTTON", u"A", kRadioA, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, RECT{4, 20, 60, 30})
        .Item(u"BUTTON", u"B", kRadioB, BS_AUTORADIOBUTTON, RECT{4, 32, 60, 42})
        .Item(u"BUTTON", u"C", kRadioC, BS_AUTORADIOBUTTON, RECT{4, 44, 60, 54})
        .Item(u"BUTTON", u"Check", kCheck, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, RECT{4, 58, 60, 68})
        .Item(u"BUTTON", u"Skip", kNoStop, BS_PUSHBUTTON | WS_GROUP, RECT{64, 58, 116, 68})
        .Item(u"BUTTON", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, RECT{4, 100, 56, 114})
        .Item(u"BUTTON", u"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, RECT{64, 100, 116, 114});
    return dialog;
}

// Runs in the modal loop hook, the dialog reply and the recorder are shared by the whole process,
// so TearDown clears all three. A hook left behind would drive the next test's dialogs.
class DialogKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Pump();
    }
    void TearDown() override
    {
        platform::SetModalLoopHook(nullptr);
        DialogReply() = nullptr;
        recorder.Reset();
    }
    // A reference to the one shared recorder, not a copy.
    MessageRecorder& recorder = MessageRecorder::Instance();
};

// Turns one script line into injected input. "type X" injects X as a single Text event. Any other
// line is parsed as a key stroke such as "Shift+Tab", and the events it expands to are injected in
// order.
void Type(const std::string& line)
{
    platform::Display& display = platform::Display::Instance();
    // rfind with position 0 is a starts-with test. Offset 5 skips "type ", so "type hi" gives
    // u"hi". Each byte becomes one char16_t, so the text is taken as ASCII.
    if (line.rfind("type ", 0) == 0) {
        platform::InputEvent text;
        text.type = platform::InputEvent::Type::Text;
        text.text = std::u16string(line.begin() + 5, line.end());
        display.Inject(text);
        return;
    }
    platform::KeyStroke stroke;
    std::string error;
    // ASSERT_TRUE in a void function returns from Type when parsing fails and prints the parser's
    // error; the test goes on to its next step.
    ASSERT_TRUE(platform::ParseKeyStroke(line, stroke, error)) << error;
    for (const platform::InputEvent& event : platform::KeyStrokeEvents(stroke))
        display.Inject(event);
}

// One scripted run of the Form dialog, with what the dialog had when it ended.
struct KeyCase {
    const char* name;
    std::vector<std::string> keys;  // one a round of the loop; the last must end the dialog
    // When set, radio B is disabled before the first key.
    bool disableB;
    // The value DialogBoxIndirectParamW must return.
    INT_PTR result;
    int focusAtEnd;  // the control that had the focus when the dialog ended
    std::vector<WORD> clicked;  // the BN_CLICKED commands the dialog got, in order
    const char16_t* text;       // the edit's text at the end
    std::vector<WORD> checked;  // the buttons checked at the end
};

TEST_F(DialogKeysTest, KeysMoveTheFocusAndAnswerTheDialog)
{
    // A trace of "Tab skips a control that is no tab stop": the first focus is on the edit. Tab
    // goes to A, Tab goes to Check, and Tab goes to OK, passing Skip, which lacks WS_TABSTOP.
    // Enter then presses OK, which has the focus. In "Up wraps round", Up from A goes to C. With B
    // disabled, Down from A goes straight to C.
    const KeyCase cases[] = {
        {"Enter presses the default button", {"Enter"}, false, IDOK, kEdit, {IDOK}, u"", {}},
        {"Escape presses Cancel", {"Escape"}, false, IDCANCEL, kEdit, {IDCANCEL}, u"", {}},
        {"text goes to the edit, Enter still answers", {"type hi", "Enter"}, false, IDOK, kEdit, {IDOK}, u"hi", {}},
        {"Tab goes to the group's first tab stop", {"Tab", "Escape"}, false, IDCANCEL, kRadioA, {IDCANCEL}, u"", {}},
        {"Tab skips a control that is no tab stop",
         {"Tab", "Tab", "Tab", "Enter"}, false, IDOK, IDOK, {IDOK}, u"", {}},
        {"Enter presses the focused push button", {"Shift+Tab", "Enter"}, false, IDCANCEL, IDCANCEL, {IDCANCEL},
         u"", {}},
        {"Shift+Tab from the first wraps round to the last", {"Shift+Tab", "Shift+Tab", "Escape"}, false, IDCANCEL,
         IDOK, {IDCANCEL}, u"", {}},
        {"Down in a radio group moves and clicks",
         {"Tab", "Down", "Enter"}, false, IDOK, kRadioB, {kRadioB, IDOK}, u"", {kRadioB}},
        {"Up wraps round within the group", {"Tab", "Up", "Enter"}, false, IDOK, kRadioC, {kRadioC, IDOK}, u"",
         {kRadioC}},
        {"a disabled button is passed over", {"Tab", "Down", "Enter"}, true, IDOK, kRadioC, {kRadioC, IDOK}, u"",
         {kRadioC}},
        {"Space is no dialog key: the check box takes it", {"Tab", "Tab", "Space", "Escape"}, false, IDCANCEL, kCheck,
         {kCheck, IDCANCEL}, u"", {kCheck}},
    };
    for (const KeyCase& each : cases) {
        SCOPED_TRACE(each.name);
        size_t round = 0;
        // The hook runs once for each round of the modal loop and injects one script line per
        // round, so each key is handled before the next one goes in. B is disabled on round 0,
        // before any key.
        platform::SetModalLoopHook([&](HWND dialog) {
            if (round == 0 && each.disableB)
                EnableWindow(GetDlgItem(dialog, kRadioB), FALSE);
            if (round < each.keys.size())
                Type(each.keys[round]);
            // This counts every call, including calls made after the script has run out. The last
            // check needs exactly keys.size() rounds, which shows the dialog ended on the last key
            // instead of idling on.
            ++round;
        });
        int focusAtEnd = 0;
        std::vector<WORD> clicked;
        std::u16string text;
        std::vector<WORD> checked;
        // Sees the messages RecordingDialogProc gets. It records the id of each BN_CLICKED. When
        // IDOK or IDCANCEL arrives, it takes a snapshot while the dialog still exists. Returning 0
        // leaves the command to the default handling, and the expected results count on that
        // handling ending the dialog with the command's id.
        DialogReply() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM, bool*) -> INT_PTR {
            if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
                return 0;
            clicked.push_back(LOWORD(wParam));
            if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
                return 0;
            // The focus is read here because it is gone once the dialog is destroyed.
            focusAtEnd = GetDlgCtrlID(GetFocus());
            WCHAR buffer[32];
            GetDlgItemTextW(dialog, kEdit, buffer, 32);
            text = buffer;
            // The ids are pushed in this list's order, which is the order the expected vectors
            // use.
            for (WORD id : {kRadioA, kRadioB, kRadioC, kCheck})
                if (IsDlgButtonChecked(dialog, id))
                    checked.push_back(id);
            return 0;
        };
        // Form() builds a fresh template for each case. The temporary lives until the end of the
        // full expression, so it outlives the whole modal run.
        EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), Form().Get(), HWND(), RecordingDialogProc, 0), each.result);
        EXPECT_EQ(focusAtEnd, each.focusAtEnd);
        EXPECT_EQ(clicked, each.clicked);
        EXPECT_EQ(text, each.text);
        EXPECT_EQ(checked, each.checked);
        EXPECT_EQ(round, each.keys.size()) << "every key was needed";
    }
}

// A button that wants Enter (a multi-line edit's ES_WANTRETURN) keeps it.
TEST_F(DialogKeysTest, AControlThatAsksForAKeyGetsIt)
{
    // The edit is the only control before OK, so it takes the first focus. ES_WANTRETURN makes it
    // keep Enter instead of letting the dialog press OK.
    DialogTemplateBuilder dialog(kPopup, RECT{0, 0, 100, 60}, u"Notes", 8, u"DejaVu Sans");
    dialog.Item(u"EDIT", u"", kEdit, WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, RECT{4, 4, 96, 30})
        .Item(u"BUTTON", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, RECT{4, 40, 50, 54});
    const char* keys[] = {"Enter", "Escape"};
    size_t round = 0;
    platform::SetModalLoopHook([&](HWND) {
        // The guard stops injection after the two keys; later rounds only count.
        if (round < 2)
            Type(keys[round]);
        ++round;
    });
    usertest::RecordButtonCommands();
    EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), dialog.Get(), HWND(), RecordingDialogProc, 0), IDCANCEL);
    // The one recorded command is Cancel's click from Escape. Enter added no IDOK click.
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_COMMAND, true, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0}}))
        << "Enter went to the edit, no command";
}

TEST_F(DialogKeysTest, EnterOnADisabledDefaultButtonDoesNothing)
{
    size_t round = 0;
    platform::SetModalLoopHook([&](HWND dialog) {
        if (round == 0) {
            // OK is disabled before Enter goes in, so Enter does nothing and the dialog survives
            // into round 1. There Escape ends it.
            EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
            Type("Enter");
        } else if (round == 1) {
            Type("Escape");
        }
        ++round;
    });
    usertest::RecordButtonCommands();
    EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), Form().Get(), HWND(), RecordingDialogProc, 0), IDCANCEL);
    // Only Cancel's command was recorded; the disabled default button produced none.
    EXPECT_EQ(recorder.Messages().size(), 1u);
}

// One query of the dialog order. from is the start control, and previous walks backwards. tab is
// the answer GetNextDlgTabItem must give, and group is the answer GetNextDlgGroupItem must give.
struct OrderCase {
    const char* name;
    WORD from;  // 0: none
    bool previous;
    WORD tab;
    WORD group;
};

TEST_F(DialogKeysTest, TabAndGroupOrder)
{
    // A trace of "backwards within the group": A's group is A, B, C. Going back from A wraps to C,
    // while the previous tab stop is the edit. From B, the next tab stop skips C, which is no tab
    // stop, and lands on Check. From OK, whose group is OK and Cancel, both queries give Cancel.
    const OrderCase cases[] = {
        {"no control: the first tab stop", 0, false, kEdit, kEdit},
        {"no control, backwards: the last tab stop", 0, true, IDCANCEL, kEdit},
        {"edit to the radio group", kEdit, false, kRadioA, kEdit},
        {"a radio button that is no tab stop goes on to the next stop", kRadioB, false, kCheck, kRadioC},
        {"backwards within the group wraps round", kRadioA, true, kEdit, kRadioC},
        {"the last wraps round to the first", IDCANCEL, false, kEdit, IDOK},
        {"the group of OK holds Cancel", IDOK, false, IDCANCEL, IDCANCEL},
    };
    // The dialog is modeless and, without WS_VISIBLE, never shown. The order queries still answer
    // for it.
    HWND dialog = CreateDialogIndirectParamW(HINSTANCE(), Form().Get(), HWND(), RecordingDialogProc, 0);
    ASSERT_TRUE(dialog);
    for (const OrderCase& each : cases) {
        SCOPED_TRACE(each.name);
        // An id of 0 becomes a null handle, so the query starts with no control.
        HWND from = each.from ? GetDlgItem(dialog, each.from) : HWND();
        EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(dialog, from, each.previous)), each.tab);
        EXPECT_EQ(GetDlgCtrlID(GetNextDlgGroupItem(dialog, from, each.previous)), each.group);
    }
    // A is the only tab stop of its group. Once it is hidden, Tab from the edit goes on to the
    // check box.
    ShowWindow(GetDlgItem(dialog, kRadioA), SW_HIDE);
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(dialog, GetDlgItem(dialog, kEdit), FALSE)), kCheck) << "hidden";
    // A null dialog gives a null answer.
    EXPECT_FALSE(GetNextDlgTabItem(HWND(), HWND(), FALSE));
}

// A child dialog with WS_EX_CONTROLPARENT (a property page) tabs with its parent.
TEST_F(DialogKeysTest, ThePagesOfADialogTabWithIt)
{
    DialogTemplateBuilder sheet(kPopup, RECT{0, 0, 120, 120}, u"Sheet", 8, u"DejaVu Sans");
    sheet.Item(u"BUTTON", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, RECT{4, 100, 56, 114});
    HWND outer = CreateDialogIndirectParamW(HINSTANCE(), sheet.Get(), HWND(), RecordingDialogProc, 0);
    // The page is a child dialog. The checks below show that DS_CONTROL gives it
    // WS_EX_CONTROLPARENT and no caption.
    DialogTemplateBuilder page(WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT, RECT{0, 0, 120, 90}, u"", 8,
                               u"DejaVu Sans");
    page.Item(u"EDIT", u"", kEdit, WS_TABSTOP, RECT{4, 4, 116, 16})
        .Item(u"BUTTON", u"Check", kCheck, BS_AUTOCHECKBOX | WS_TABSTOP, RECT{4, 20, 60, 30});
    HWND inner = CreateDialogIndirectParamW(HINSTANCE(), page.Get(), outer, RecordingDialogProc, 0);
    ASSERT_TRUE(inner);
    EXPECT_TRUE(GetWindowLongW(inner, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    EXPECT_FALSE(GetWindowLongW(inner, GWL_STYLE) & WS_CAPTION);
    HWND ok = GetDlgItem(outer, IDOK);
    HWND edit = GetDlgItem(inner, kEdit);
    HWND check = GetDlgItem(inner, kCheck);
    // Tab from the outer OK enters the page. Its edit and check box count as controls of the outer
    // dialog, and the walk comes back round to OK.
    EXPECT_EQ(GetNextDlgTabItem(outer, ok, FALSE), edit);
    EXPECT_EQ(GetNextDlgTabItem(outer, edit, FALSE), check);
    EXPECT_EQ(GetNextDlgTabItem(outer, check, FALSE), ok);
    ShowWindow(inner, SW_HIDE);
    // With the page hidden, OK is the only tab stop left, so Tab from OK gives OK itself.
    EXPECT_EQ(GetNextDlgTabItem(outer, ok, FALSE), ok) << "a hidden page is passed over";
}

TEST_F(DialogKeysTest, TheDefaultLookFollowsTheFocusedPushButton)
{
    HWND dialog = CreateDialogIndirectParamW(HINSTANCE(), Form().Get(), HWND(), RecordingDialogProc, 0);
    HWND ok = GetDlgItem(dialog, IDOK);
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    // The style's BS_TYPEMASK bits, which tell BS_DEFPUSHBUTTON from BS_PUSHBUTTON.
    auto type = [](HWND button) { return static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE)) & BS_TYPEMASK; };
    // With lParam TRUE, wParam is the control to focus. A focused push button takes the default
    // look, and OK loses it.
    SendMessageW(dialog, WM_NEXTDLGCTL, static_cast<WPARAM>(cancel.value), TRUE);
    EXPECT_EQ(GetFocus(), cancel);
    EXPECT_EQ(type(cancel), BS_DEFPUSHBUTTON);
    EXPECT_EQ(type(ok), BS_PUSHBUTTON);
    // With lParam FALSE and wParam 0, the focus goes to the next tab stop. From Cancel, the last
    // one, it wraps to the edit. The focus is no longer on a push button, so the default look goes
    // back to OK, the default id.
    SendMessageW(dialog, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kEdit) << "next, round to the first";
    EXPECT_EQ(type(cancel), BS_PUSHBUTTON);
    EXPECT_EQ(type(ok), BS_DEFPUSHBUTTON) << "the default one again";
    // A nonzero wParam means the previous tab stop: from the edit back to Cancel.
    SendMessageW(dialog, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(GetFocus(), cancel) << "previous";

    // DM_SETDEFID makes Cancel the default id. DM_GETDEFID answers with the id in the low word and
    // DC_HASDEFID in the high word. Focusing the edit afterwards puts the default look on Cancel,
    // not on OK.
    SendMessageW(dialog, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDCANCEL, DC_HASDEFID));
    SendMessageW(dialog, WM_NEXTDLGCTL, static_cast<WPARAM>(GetDlgItem(dialog, kEdit).value), TRUE);
    EXPECT_EQ(type(cancel), BS_DEFPUSHBUTTON);
    EXPECT_EQ(type(ok), BS_PUSHBUTTON);
}

}  // namespace

namespace {

// The ids of Labelled's controls. Both labels use 1010, since nothing looks them up by id.
constexpr WORD kName = 1011;
constexpr WORD kPlace = 1012;
constexpr WORD kUrgent = 1013;
constexpr WORD kPaid = 1014;

// Two labelled edits with text, two check boxes (one sharing its letter with a label), OK
// and a Cancel with a letter.
DialogTemplateBuilder Labelled()
{
    DialogTemplateBuilder dialog(kPopup, RECT{0, 0, 120, 100}, u"Labelled", 8, u"DejaVu Sans");
    // An ampersand marks the next letter as a mnemonic. A label is no tab stop: its letter moves
    // the focus to the control that follows it. P is marked twice, on the Place label and on the
    // Paid check box.
    dialog.Item(u"STATIC", u"&Name:", 1010, 0, RECT{4, 4, 40, 14})
        .Item(u"EDIT", u"Milk", kName, WS_TABSTOP | WS_GROUP, RECT{44, 4, 116, 16})
        .Item(u"STATIC", u"&Place:", 1010, 0, RECT{4, 20, 40, 30})
        .Item(u"EDIT", u"Shop", kPlace, WS_TABSTOP | WS_GROUP, RECT{44, 20, 116, 32})
        .Item(u"BUTTON", u"&Urgent", kUrgent, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, RECT{4, 40, 60, 50})
        .Item(u"BUTTON", u"&Paid", kPaid, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, RECT{64, 40, 116, 50})
        .Item(u"BUTTON", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, RECT{4, 80, 56, 94})
        .Item(u"BUTTON", u"&Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, RECT{64, 80, 116, 94});
    return dialog;
}

// "tap ID": the stylus on the control's left end; anything else goes to Type.
void Act(HWND dialog, const std::string& step)
{
    // Any step that does not start with "tap " goes to Type.
    if (step.rfind("tap ", 0) != 0) {
        Type(step);
        return;
    }
    RECT rect{};
    // "tap 1012" gives kPlace. The tap falls 2 pixels inside the control's left edge, halfway
    // down, in screen coordinates. In an edit that is before the first character, so the caret
    // ends at 0 with nothing selected.
    GetWindowRect(GetDlgItem(dialog, static_cast<int>(std::stoi(step.substr(4)))), &rect);
    for (platform::InputEvent::Type type : {platform::InputEvent::Type::StylusDown, platform::InputEvent::Type::StylusUp}) {
        platform::InputEvent event;
        event.type = type;
        event.x = rect.left + 2;
        event.y = (rect.top + rect.bottom) / 2;
        platform::Display::Instance().Inject(event);
    }
}

// One scripted run of the Labelled dialog, with the state read by the last round of the hook.
struct FocusCase {
    const char* name;
    std::vector<std::string> steps;  // one a round of the loop
    INT_PTR result;                  // 99: the test ended the dialog after the steps
    int focus;                       // the focused control after the last step it saw
    // EM_GETSEL packs the start into the low word and the end into the high word. MAKELRESULT(0,
    // 4) covers all of "Milk".
    LRESULT selection;               // EM_GETSEL of the focused edit; 0 for other controls
    const char16_t* nameText;        // the first edit's text
    std::vector<WORD> checked;
};

}  // namespace

// An edit that gets the focus from the dialog (the first focus, Tab, Shift+Tab, a mnemonic)
// has its whole text selected, so typing replaces it; a tap puts the caret where it lands.
TEST_F(DialogKeysTest, TheDialogsFocusSelectsAnEditsTextATapDoesNot)
{
    const std::string tapName = "tap " + std::to_string(kName);
    const std::string tapPlace = "tap " + std::to_string(kPlace);
    // Traces: in "typing replaces", "Milk" is selected, so "Bread" replaces it and leaves the
    // caret at (5, 5). Tab, Tab from Name passes Place and reaches Urgent. The check box does not
    // take a plain "n", so the Name label's mnemonic moves the focus to its edit and selects the
    // text. From Place, Alt+P finds Paid next. Because the letter is shared, Paid gets the focus
    // without a click.
    const FocusCase cases[] = {
        {"the first focus", {}, 99, kName, MAKELRESULT(0, 4), u"Milk", {}},
        {"typing replaces the selected text", {"type Bread"}, 99, kName, MAKELRESULT(5, 5), u"Bread", {}},
        {"a tap selects nothing", {tapPlace}, 99, kPlace, MAKELRESULT(0, 0), u"Milk", {}},
        {"Tab", {tapName, "Tab"}, 99, kPlace, MAKELRESULT(0, 4), u"Milk", {}},
        {"Shift+Tab", {tapName, "Tab", "Shift+Tab"}, 99, kName, MAKELRESULT(0, 4), u"Milk", {}},
        {"Alt and a label's letter: the edit after the label", {tapName, "Alt+P"}, 99, kPlace, MAKELRESULT(0, 4),
         u"Milk", {}},
        {"a letter the focused check box does not take", {"Tab", "Tab", "type n"}, 99, kName, MAKELRESULT(0, 4),
         u"Milk", {}},
        {"a letter in an edit is text", {"type u"}, 99, kName, MAKELRESULT(1, 1), u"u", {}},
        {"Alt and a check box's letter: focused and clicked", {"Alt+U"}, 99, kUrgent, 0, u"Milk", {kUrgent}},
        {"a shared letter moves the focus on, clicks nothing", {tapPlace, "Alt+P"}, 99, kPaid, 0, u"Milk", {}},
        {"a push button's letter presses it", {"Alt+C"}, IDCANCEL, kName, MAKELRESULT(0, 4), u"Milk", {}},
        {"a letter no control marks does nothing", {"Alt+Q"}, 99, kName, MAKELRESULT(0, 4), u"Milk", {}},
    };
    for (const FocusCase& each : cases) {
        SCOPED_TRACE(each.name);
        int focus = 0;
        LRESULT selection = 0;
        std::u16string name;
        std::vector<WORD> checked;
        size_t round = 0;
        // Each round first takes a snapshot and then does its step. After the last step, one more
        // round takes the snapshot and ends with 99. When a step ends the dialog itself, as Alt+C
        // does, the snapshot is from before that step. That is why that case still reports kName.
        platform::SetModalLoopHook([&](HWND dialog) {
            focus = GetDlgCtrlID(GetFocus());
            // Only the two edits answer EM_GETSEL here; any other focus records 0.
            selection = focus == kName || focus == kPlace ? SendMessageW(GetFocus(), EM_GETSEL, 0, 0) : 0;
            WCHAR buffer[32];
            GetDlgItemTextW(dialog, kName, buffer, 32);
            name = buffer;
            // The list is rebuilt every round, so it holds only the latest state.
            checked.clear();
            for (WORD id : {kUrgent, kPaid})
                if (IsDlgButtonChecked(dialog, id))
                    checked.push_back(id);
            if (round < each.steps.size())
                Act(dialog, each.steps[round]);
            else
                EndDialog(dialog, 99);
            ++round;
        });
        EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), Labelled().Get(), HWND(), RecordingDialogProc, 0), each.result);
        EXPECT_EQ(focus, each.focus);
        EXPECT_EQ(selection, each.selection);
        EXPECT_EQ(name, each.nameText);
        EXPECT_EQ(checked, each.checked);
    }
}

// A dialog that makes its controls in WM_INITDIALOG (a property sheet makes its pages then)
// and answers TRUE gets its first focus, with the edit's text selected, when it is shown.
TEST_F(DialogKeysTest, TheFirstFocusSelectsAnEditMadeInInitDialog)
{
    // The template has no controls. The edit is made during WM_INITDIALOG, and its id travels in
    // the HMENU argument. Marking the message handled and answering TRUE asks the dialog to set
    // the first focus itself.
    DialogReply() = [](HWND hwnd, UINT message, WPARAM, LPARAM, bool* handled) -> INT_PTR {
        if (message != WM_INITDIALOG)
            return 0;
        CreateWindowExW(0, u"EDIT", u"Milk", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 4, 100, 20, hwnd,
                        HMENU(static_cast<DWORD>(kName)), HINSTANCE(), nullptr);
        *handled = true;
        return TRUE;
    };
    DialogTemplateBuilder empty(kPopup, RECT{0, 0, 120, 60}, u"Empty", 8, u"DejaVu Sans");
    LRESULT selection = 0;
    platform::SetModalLoopHook([&](HWND dialog) {
        // In the first round of the loop, the focus is already on the edit, with all four
        // characters selected.
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kName);
        selection = SendMessageW(GetFocus(), EM_GETSEL, 0, 0);
        EndDialog(dialog, IDOK);
    });
    EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), empty.Get(), HWND(), RecordingDialogProc, 0), IDOK);
    EXPECT_EQ(selection, MAKELRESULT(0, 4));
}
