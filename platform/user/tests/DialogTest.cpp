// Dialogs from templates: creation order, dialog units and placement, modal runs with their
// owner, the headless rule, nested modal loops, bad templates and the dialog slots.
#include "user/tests/DialogTestSupport.h"

#include "core/LastError.h"
#include "core/WideText.h"
#include "loader/Loader.h"
#include "display/Display.h"
#include "user/WindowTree.h"

#include <initializer_list>

#include <gtest/gtest.h>

using platform::InputEvent;
using usertest::DialogReply;
using usertest::DialogTemplateBuilder;
using usertest::Expected;
using usertest::MessageRecorder;
using usertest::Pump;
using usertest::RecordingDialogProc;

namespace {

// The style has no WS_VISIBLE. Tests that need a shown modeless dialog add it.
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

class DialogTest : public ::testing::Test {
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

    // A visible top-level recorder window, 240 by 320, kept as number 9. Pump runs once it is
    // made.
    HWND Owner()
    {
        HWND owner = recorder.Create(9, WS_VISIBLE, HWND(), RECT{0, 0, 240, 320});
        Pump();
        return owner;
    }

    MessageRecorder& recorder = MessageRecorder::Instance();
};

// The OK/Cancel dialog most tests use: an edit, two buttons.
DialogTemplateBuilder OkCancel(DWORD style = kPopup)
{
    // The edit holds "abc" and is the first tab stop. OK is the default push button. The rectangle
    // is in dialog units.
    DialogTemplateBuilder dialog(style, RECT{10, 10, 130, 80}, u"Test", 8, u"DejaVu Sans");
    dialog.Item(u"EDIT", u"abc", 1001, WS_TABSTOP | WS_GROUP, RECT{6, 6, 114, 20})
        .Item(u"BUTTON", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, RECT{6, 50, 56, 64})
        .Item(u"BUTTON", u"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, RECT{64, 50, 114, 64});
    return dialog;
}

TEST_F(DialogTest, CreationGivesTheFontThenInitDialogWithTheFirstTabStop)
{
    // With the recorder limited to these three messages, the list below checks only their order.
    recorder.Only({WM_SETFONT, WM_INITDIALOG, WM_SHOWWINDOW});
    // 77 comes back as WM_INITDIALOG's lParam. Its wParam is the control that will take the focus,
    // the edit, as the first tab stop.
    HWND dialog = CreateDialogIndirectParamW(HINSTANCE(), OkCancel(kPopup | WS_VISIBLE).Get(), HWND(),
                                             RecordingDialogProc, 77);
    ASSERT_TRUE(dialog);
    HWND edit = GetDlgItem(dialog, 1001);
    LPARAM font = SendMessageW(dialog, WM_GETFONT, 0, 0);
    EXPECT_NE(font, 0);
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_SETFONT, true, static_cast<WPARAM>(font), FALSE},
                                           {0, WM_INITDIALOG, true, static_cast<WPARAM>(edit.value), 77},
                                           {0, WM_SHOWWINDOW, true, TRUE, 0}}));
    EXPECT_EQ(SendMessageW(edit, WM_GETFONT, 0, 0), font) << "controls get the dialog's font";
    EXPECT_EQ(GetFocus(), edit) << "WM_INITDIALOG answered TRUE";
    // All 3 characters of "abc" are selected.
    EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 3)) << "its text is selected";
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID)) << "the default push button";
    EXPECT_EQ(GetParent(GetDlgItem(dialog, IDCANCEL)), dialog);
}

TEST_F(DialogTest, InitDialogAnsweringFalseKeepsTheFocusTheProcedureChose)
{
    DialogReply() = [](HWND hwnd, UINT message, WPARAM, LPARAM, bool* handled) -> INT_PTR {
        if (message != WM_INITDIALOG)
            return 0;
        SetFocus(GetDlgItem(hwnd, IDCANCEL));
        *handled = true;
        return FALSE;
    };
    HWND dialog = CreateDialogIndirectParamW(HINSTANCE(), OkCancel(kPopup | WS_VISIBLE).Get(), HWND(),
                                             RecordingDialogProc, 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
}

// Dialog units are a quarter of the font's average character width and an eighth of its
// height; the template's rectangle is the client area.
TEST_F(DialogTest, DialogUnitsComeFromTheDialogsFont)
{
    // Three dialogs: an 8-point font, a 16-point font, and one without DS_SETFONT.
    HWND small = CreateDialogIndirectParamW(HINSTANCE(), OkCancel().Get(), HWND(), RecordingDialogProc, 0);
    DialogTemplateBuilder large(kPopup, RECT{0, 0, 60, 40}, u"Large", 16, u"DejaVu Sans");
    large.Item(u"BUTTON", u"OK", IDOK, BS_PUSHBUTTON, RECT{4, 8, 44, 24});
    HWND big = CreateDialogIndirectParamW(HINSTANCE(), large.Get(), HWND(), RecordingDialogProc, 0);
    DialogTemplateBuilder plain(WS_POPUP, RECT{0, 0, 40, 16});
    HWND system = CreateDialogIndirectParamW(HINSTANCE(), plain.Get(), HWND(), RecordingDialogProc, 0);

    // 4 quarter-widths by 8 eighths of a height map to one average character width by one
    // character height in pixels. For the dialog without a font, that must equal
    // GetDialogBaseUnits.
    RECT smallUnits{0, 0, 4, 8};
    RECT bigUnits{0, 0, 4, 8};
    RECT systemUnits{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(small, &smallUnits));
    ASSERT_TRUE(MapDialogRect(big, &bigUnits));
    ASSERT_TRUE(MapDialogRect(system, &systemUnits));
    EXPECT_GT(bigUnits.right, smallUnits.right);
    EXPECT_GT(bigUnits.bottom, smallUnits.bottom);
    EXPECT_EQ(systemUnits.right, LOWORD(GetDialogBaseUnits())) << "without DS_SETFONT: the system font";
    EXPECT_EQ(systemUnits.bottom, HIWORD(GetDialogBaseUnits()));

    RECT button{4, 8, 44, 24};
    MapDialogRect(big, &button);
    RECT placed;
    GetWindowRect(GetDlgItem(big, IDOK), &placed);
    // Maps the RECT's two points from the screen into the dialog's client coordinates.
    MapWindowPoints(HWND(), big, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, button.left);
    EXPECT_EQ(placed.top, button.top);
    EXPECT_EQ(placed.right - placed.left, button.right - button.left);
    EXPECT_EQ(placed.bottom - placed.top, button.bottom - button.top);
    RECT client;
    GetClientRect(big, &client);
    RECT size{0, 0, 60, 40};
    MapDialogRect(big, &size);
    EXPECT_EQ(client.right, size.right) << "the frame and caption lie around the template's rectangle";
    EXPECT_EQ(client.bottom, size.bottom);
    // Reuses window 9 if it exists, otherwise makes the owner. MapDialogRect fails on a window
    // that is no dialog.
    EXPECT_FALSE(MapDialogRect(recorder.Window(9) ? recorder.Window(9) : Owner(), &size)) << "not a dialog";
}

struct PlaceCase {
    const char* name;
    DWORD style;
    RECT units;
    bool withOwner;
    const char* where;  // "centre", "owner" (at its position in the owner's client area), "screen"
};

TEST_F(DialogTest, PopUpsLieInTheOwnersClientAreaOrAreCentredAndStayOnTheScreen)
{
    // The screen is 240 by 320, as the centre and "inside" figures use. For example, a window 100
    // pixels wide is centred at (240 − 100) / 2 = 70. The last case names "inside", which falls to
    // the final branch.
    const PlaceCase cases[] = {
        {"at the position in the owner's client area", WS_POPUP | WS_BORDER, RECT{10, 10, 50, 30}, true, "owner"},
        {"DS_CENTER centres on the screen", WS_POPUP | WS_BORDER | DS_CENTER, RECT{10, 10, 50, 30}, true, "centre"},
        {"DS_ABSALIGN is on the screen", WS_POPUP | WS_BORDER | DS_ABSALIGN, RECT{10, 10, 50, 30}, true, "screen"},
        {"too far right and down is pulled back", WS_POPUP | WS_BORDER, RECT{400, 600, 440, 620}, false, "inside"},
    };
    // The owner sits at 20, 30 with a border, so its client origin differs from its window corner.
    HWND owner = recorder.Create(9, WS_VISIBLE | WS_BORDER, HWND(), RECT{20, 30, 200, 300});
    for (const PlaceCase& each : cases) {
        SCOPED_TRACE(each.name);
        DialogTemplateBuilder dialog(each.style, each.units);
        HWND hwnd = CreateDialogIndirectParamW(HINSTANCE(), dialog.Get(), each.withOwner ? owner : HWND(),
                                               RecordingDialogProc, 0);
        ASSERT_TRUE(hwnd);
        RECT rect;
        GetWindowRect(hwnd, &rect);
        POINT client{0, 0};
        ClientToScreen(hwnd, &client);
        RECT units = each.units;
        MapDialogRect(hwnd, &units);
        std::string where = each.where;
        if (where == "owner") {
            POINT origin{0, 0};
            ClientToScreen(owner, &origin);
            // The dialog's client origin is the owner's client origin plus the template position
            // mapped to pixels.
            EXPECT_EQ(client.x, origin.x + units.left);
            EXPECT_EQ(client.y, origin.y + units.top);
        } else if (where == "screen") {
            // With DS_ABSALIGN, the mapped template position is read as screen coordinates.
            EXPECT_EQ(client.x, units.left);
            EXPECT_EQ(client.y, units.top);
        } else if (where == "centre") {
            EXPECT_EQ(rect.left, (240 - (rect.right - rect.left)) / 2);
            EXPECT_EQ(rect.top, (320 - (rect.bottom - rect.top)) / 2);
        } else {
            // 400 and 600 dialog units lie far past the screen, so the window is moved back until
            // its right and bottom edges rest on the screen's.
            EXPECT_EQ(rect.right, 240);
            EXPECT_EQ(rect.bottom, 320);
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(DialogTest, ModalDialogDisablesItsOwnerAndReturnsEndDialogsResult)
{
    HWND owner = Owner();
    BOOL ownerEnabled = TRUE;
    HWND active;
    // The hook reads the state while the loop runs and ends the dialog in its first round.
    platform::SetModalLoopHook([&](HWND dialog) {
        ownerEnabled = IsWindowEnabled(owner);
        active = GetActiveWindow();
        EXPECT_TRUE(IsWindowVisible(dialog));
        EndDialog(dialog, 42);
    });
    EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), OkCancel().Get(), owner, RecordingDialogProc, 0), 42);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(active, recorder.Window(0)) << "the dialog is active while it runs";
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner) << "the owner is active again";
    EXPECT_FALSE(IsWindow(recorder.Window(0))) << "the dialog is gone";
}

// A program's frame may hand the focus to its child on every WM_ACTIVATE, the deactivating
// one too: the owner is disabled before the dialog is activated, so the dialog stays active.
TEST_F(DialogTest, AnOwnerThatTakesTheFocusOnDeactivationStaysInactive)
{
    HWND owner = Owner();
    HWND child = recorder.Create(1, WS_CHILD | WS_VISIBLE, owner, RECT{0, 0, 100, 100});
    SetFocus(child);
    // Any top-level window that holds the child puts the focus back on the child at each
    // WM_ACTIVATE, including the deactivating one.
    recorder.reply = [child](HWND hwnd, UINT message, WPARAM, LPARAM, bool* handled) -> LRESULT {
        if (message == WM_ACTIVATE && hwnd != child && !GetParent(hwnd) && IsChild(hwnd, child)) {
            SetFocus(child);
            *handled = true;
        }
        return 0;
    };
    bool active = false;
    bool focusInside = false;
    platform::SetModalLoopHook([&](HWND dialog) {
        active = GetActiveWindow() == dialog;
        // IsChild returns a BOOL, so it is compared with FALSE to get a bool.
        focusInside = IsChild(dialog, GetFocus()) != FALSE;
        EndDialog(dialog, 1);
    });
    EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), OkCancel().Get(), owner, RecordingDialogProc, 0), 1);
    EXPECT_TRUE(active) << "the dialog is active while it runs";
    EXPECT_TRUE(focusInside) << "the focus is in the dialog";
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), child) << "the owner takes the focus back when it is active again";
    recorder.reply = nullptr;
}

// The owner is disabled before the dialog shows: an owner that puts the focus on its child
// at every WM_ACTIVATE (as a main window with a list does) cannot take the activation back,
// and neither taps on its child beside the dialog nor keys reach that child.
TEST_F(DialogTest, WhileAModalDialogRunsItsOwnersChildrenTakeNoInput)
{
    HWND owner = Owner();
    // The child fills the owner's bottom strip, rows 250 to 320, across its full width.
    HWND child = recorder.Create(10, WS_CHILD | WS_VISIBLE, owner, RECT{0, 250, 240, 320});
    recorder.reply = [owner, child](HWND hwnd, UINT message, WPARAM, LPARAM, bool* handled) -> LRESULT {
        if (hwnd == owner && message == WM_ACTIVATE) {
            SetFocus(child);
            *handled = true;
        }
        return 0;
    };
    SetFocus(child);
    Pump();
    HWND active = HWND();
    HWND focus = HWND();
    int step = 0;
    platform::SetModalLoopHook([&](HWND dialog) {
        // The round count goes up after the test. Round 0 reads the state, clears the recorder so
        // only later input is counted, and injects a tap at (5, 300), inside the child's strip,
        // and a key press. Round 1 ends the dialog.
        if (step++ == 0) {
            active = GetActiveWindow();
            focus = GetFocus();
            recorder.Clear();
            for (InputEvent::Type type : {InputEvent::Type::StylusDown, InputEvent::Type::StylusUp}) {
                InputEvent tap;
                tap.type = type;
                tap.x = 5;
                tap.y = 300;
                platform::Display::Instance().Inject(tap);
            }
            InputEvent key;
            key.type = InputEvent::Type::KeyDown;
            key.key = 'A';
            platform::Display::Instance().Inject(key);
            return;
        }
        EndDialog(dialog, IDCANCEL);
    });
    DialogBoxIndirectParamW(HINSTANCE(), OkCancel().Get(), owner, RecordingDialogProc, 0);
    recorder.reply = nullptr;
    EXPECT_NE(active, owner);
    EXPECT_TRUE(focus && focus != child) << "the focus stays in the dialog";
    // Neither the tap nor the key may reach the child as a button-down or key-down.
    for (const auto& message : recorder.Messages()) {
        if (message.hwnd == child) {
            EXPECT_NE(message.message, UINT(WM_LBUTTONDOWN));
            EXPECT_NE(message.message, UINT(WM_KEYDOWN));
        }
    }
}

TEST_F(DialogTest, EndDialogDuringInitDialogEndsBeforeTheLoop)
{
    DialogReply() = [](HWND hwnd, UINT message, WPARAM, LPARAM, bool*) -> INT_PTR {
        if (message == WM_INITDIALOG)
            EndDialog(hwnd, 7);
        return 0;
    };
    // Ending during WM_INITDIALOG returns 7 without one round of the loop. Any call to the hook
    // fails the test.
    platform::SetModalLoopHook([](HWND) { ADD_FAILURE() << "no loop runs"; });
    EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), OkCancel().Get(), HWND(), RecordingDialogProc, 0), 7);
}

TEST_F(DialogTest, TheCloseButtonAsksForCancel)
{
    HWND cancel;
    // Cancel's handle can be read only while the dialog exists. The comparison later expects it as
    // the command's lParam.
    platform::SetModalLoopHook([&](HWND dialog) {
        cancel = GetDlgItem(dialog, IDCANCEL);
        SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    usertest::RecordButtonCommands();
    EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), OkCancel().Get(), HWND(), RecordingDialogProc, 0), IDCANCEL);
    EXPECT_MESSAGES((std::vector<Expected>{
        {0, WM_COMMAND, true, MAKEWPARAM(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(cancel.value)}}));
}

// One headless run: which commands the dialog procedure swallows, and what must come back and be
// printed.
struct HeadlessCase {
    const char* name;
    bool ignoreOk;
    bool ignoreCancel;
    INT_PTR expected;
    const char* report;
};

// On a headless screen that nothing drives, a dialog takes what Enter gives, then what
// Escape gives, at once, and says so on stderr.
TEST_F(DialogTest, HeadlessWithoutADriverTakesTheDefaultAnswer)
{
    // No hook is set, so nothing drives the loop. Setting handled swallows the command. In "then
    // Cancel", IDOK is swallowed, IDCANCEL falls to the default handling, and the result is 2. In
    // the last case, both are swallowed and the result is 0.
    const HeadlessCase cases[] = {
        {"the default button", false, false, IDOK, "Test: dialog answered 1\n"},
        {"then Cancel", true, false, IDCANCEL, "Test: dialog answered 2\n"},
        {"a dialog that takes neither", true, true, 0, "Test: dialog closed without an answer\n"},
    };
    for (const HeadlessCase& each : cases) {
        SCOPED_TRACE(each.name);
        DialogReply() = [&](HWND, UINT message, WPARAM wParam, LPARAM, bool* handled) -> INT_PTR {
            if (message == WM_COMMAND)
                *handled = LOWORD(wParam) == IDOK ? each.ignoreOk : each.ignoreCancel;
            return TRUE;
        };
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), OkCancel().Get(), HWND(), RecordingDialogProc, 0),
                  each.expected);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), each.report);
    }
}

// A dialog opens a message box, which opens a pop-up dialog; each ends in turn.
TEST_F(DialogTest, NestedModalLoopsEndInOrder)
{
    std::vector<std::string> log;
    DialogTemplateBuilder popup(WS_POPUP | WS_BORDER | DS_CENTER, RECT{0, 0, 60, 40});
    platform::SetModalLoopHook([&](HWND window) {
        int depth = platform::ModalLoopDepth();
        log.push_back("idle " + std::to_string(depth));
        // Trace: round 1 of the dialog opens the box at depth 2. The box's round starts the pop-up
        // at depth 3, and the pop-up's round ends it with 9. The box is then sent IDYES, which is
        // 6, and returns it, and the dialog ends with 5. log.size() == 1 lets only the first
        // depth-1 round open the box.
        if (depth == 1 && log.size() == 1) {
            int answer = MessageBoxW(window, u"Sure?", u"Test", MB_YESNO);
            log.push_back("box " + std::to_string(answer));
            EndDialog(window, 5);
        } else if (depth == 2) {
            INT_PTR picked = DialogBoxIndirectParamW(HINSTANCE(), popup.Get(), window, RecordingDialogProc, 0);
            log.push_back("popup " + std::to_string(picked));
            PostMessageW(window, WM_COMMAND, IDYES, 0);
        } else if (depth == 3) {
            EndDialog(window, 9);
        }
    });
    INT_PTR result = DialogBoxIndirectParamW(HINSTANCE(), OkCancel().Get(), HWND(), RecordingDialogProc, 0);
    log.push_back("dialog " + std::to_string(result));
    EXPECT_EQ(log, (std::vector<std::string>{"idle 1", "idle 2", "idle 3", "popup 9", "box 6", "dialog 5"}));
    EXPECT_EQ(platform::ModalLoopDepth(), 0);
}

TEST_F(DialogTest, QuitWhileNestedUnwindsEveryLoop)
{
    int boxAnswer = -1;
    // The dialog's round opens a box. The box's loop posts a quit with code 4, so both loops end
    // without an answer and return 0.
    platform::SetModalLoopHook([&](HWND window) {
        if (platform::ModalLoopDepth() == 1)
            boxAnswer = MessageBoxW(window, u"Sure?", u"Test", MB_YESNO);
        else
            PostQuitMessage(4);
    });
    EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), OkCancel().Get(), HWND(), RecordingDialogProc, 0), 0);
    EXPECT_EQ(boxAnswer, 0);
    // The hook is removed first, so GetMessageW only reads the queue.
    platform::SetModalLoopHook(nullptr);
    MSG msg;
    // Each loop that saw the quit left it queued, so the outermost read still finds WM_QUIT with
    // code 4.
    EXPECT_EQ(GetMessageW(&msg, HWND(), 0, 0), FALSE) << "the quit reaches the outer loop";
    EXPECT_EQ(msg.wParam, 4u);
}

// The program's own templates, by number and by name.
TEST_F(DialogTest, TemplatesOfAModule)
{
    // The program's resources hold template 300, captioned "By number" with an OK button. AskName
    // is visible, with an edit whose id is 1001. Template 301 holds a control of an unknown class.
    HINSTANCE program = GetModuleHandleW(nullptr);
    HWND owner = Owner();
    platform::SetModalLoopHook([](HWND dialog) {
        WCHAR caption[32];
        GetWindowTextW(dialog, caption, 32);
        EXPECT_EQ(std::u16string(caption), u"By number");
        EXPECT_TRUE(GetDlgItem(dialog, IDOK));
        EndDialog(dialog, 3);
    });
    EXPECT_EQ(DialogBoxParamW(program, MAKEINTRESOURCEW(300), owner, RecordingDialogProc, 0), 3);
    HWND named = CreateDialogParamW(program, u"AskName", owner, RecordingDialogProc, 0);
    ASSERT_TRUE(named);
    EXPECT_TRUE(IsWindowVisible(named)) << "WS_VISIBLE shows a modeless dialog";
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1001);
    // For a modeless dialog, EndDialog succeeds but only hides the window.
    EXPECT_TRUE(EndDialog(named, 8));
    EXPECT_TRUE(IsWindow(named)) << "a modeless dialog is only hidden";
    EXPECT_FALSE(IsWindowVisible(named));
    SetLastError(0);
    EXPECT_EQ(DialogBoxParamW(program, MAKEINTRESOURCEW(301), owner, RecordingDialogProc, 0), -1);
    EXPECT_EQ(GetLastError(), 1407u) << "a control of an unknown class";
}

// An icon control of a template shows the icon its text names, from the dialog's module;
// one without a name shows nothing.
TEST_F(DialogTest, IconControlsLoadTheirIconFromTheDialogsModule)
{
    HINSTANCE program = GetModuleHandleW(nullptr);
    // Template 302 holds an icon control 1002 that names an icon and an icon control 1003 that
    // does not.
    HWND dialog = CreateDialogParamW(program, MAKEINTRESOURCEW(302), Owner(), RecordingDialogProc, 0);
    ASSERT_TRUE(dialog);
    Pump();
    HWND named = GetDlgItem(dialog, 1002);
    HWND empty = GetDlgItem(dialog, 1003);
    EXPECT_NE(SendMessageW(named, STM_GETICON, 0, 0), 0);
    EXPECT_EQ(SendMessageW(empty, STM_GETICON, 0, 0), 0);
    RECT icon{};
    GetWindowRect(named, &icon);
    int red = 0;
    // Counts pure-red pixels inside the icon control's screen rectangle.
    for (int y = icon.top; y < icon.bottom; ++y)
        for (int x = icon.left; x < icon.right; ++x)
            red += platform::Display::Instance().Screen().Pixel(x, y) == 0xFF0000u;
    EXPECT_GT(red, 4) << "the icon's red quarter is drawn";
    // Handed back by STM_SETICON, the loaded icon is the caller's; it outlives the control.
    auto loaded = static_cast<DWORD>(SendMessageW(named, STM_SETICON, 0, 0));
    DestroyWindow(dialog);
    EXPECT_TRUE(DestroyIcon(HICON(loaded)));
}

struct AtomCase {
    WORD atom;
    const char16_t* className;
    DWORD style;
    UINT message;     // one the real control answers
    LRESULT answer;
};

// Templates of the resource compiler name the standard classes by number; the dialog makes
// the real controls of them.
TEST_F(DialogTest, ClassesNamedByNumberAreTheStandardControls)
{
    // Templates name the standard classes by ordinal, 0x0080 to 0x0085, for button through combo
    // box. Each control is checked with a message only that class answers. An edit's default limit
    // is 32767, and the empty list and combo boxes count 0 items.
    const AtomCase cases[] = {
        {0x0080, u"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, WM_GETDLGCODE, DLGC_BUTTON},
        {0x0081, u"EDIT", WS_TABSTOP, EM_GETLIMITTEXT, 32767},
        {0x0082, u"STATIC", SS_LEFT, WM_GETDLGCODE, DLGC_STATIC},
        {0x0083, u"LISTBOX", LBS_NOTIFY, LB_GETCOUNT, 0},
        {0x0084, u"SCROLLBAR", SBS_HORZ, SBM_GETPOS, 0},
        {0x0085, u"COMBOBOX", CBS_DROPDOWNLIST, CB_GETCOUNT, 0},
    };
    DialogTemplateBuilder form(kPopup, RECT{0, 0, 120, 130}, u"Atoms", 8, u"DejaVu Sans");
    WORD id = 2000;
    for (const AtomCase& each : cases) {
        // Rows are 20 dialog units apart: id 2000 at 4 to 18, id 2001 at 24 to 38, and so on.
        form.Item(each.atom, u"Item", id, each.style, RECT{4, 4 + 20 * (id - 2000), 116, 18 + 20 * (id - 2000)});
        ++id;
    }
    HWND dialog = CreateDialogIndirectParamW(HINSTANCE(), form.Get(), HWND(), RecordingDialogProc, 0);
    ASSERT_TRUE(dialog);
    id = 2000;
    for (const AtomCase& each : cases) {
        HWND control = GetDlgItem(dialog, id++);
        WCHAR name[32] = {};
        GetClassNameW(control, name, 32);
        EXPECT_EQ(std::u16string(name), each.className);
        EXPECT_EQ(SendMessageW(control, each.message, 0, 0), each.answer) << platform::Utf16ToUtf8(each.className);
    }
    // 2001 is the edit, and "Item" is 4 characters.
    EXPECT_EQ(SendDlgItemMessageW(dialog, 2001, WM_GETTEXTLENGTH, 0, 0), 4) << "the edit holds the template's text";
    HINSTANCE program = GetModuleHandleW(nullptr);
    platform::SetModalLoopHook([](HWND modal) {
        WCHAR name[32] = {};
        GetClassNameW(GetDlgItem(modal, IDOK), name, 32);
        EXPECT_EQ(std::u16string(name), u"BUTTON") << "the module's template, compiled with the class by number";
        // DLGC_DEFPUSHBUTTON shows that template 300's OK is the default push button.
        EXPECT_EQ(SendDlgItemMessageW(modal, IDOK, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
        EndDialog(modal, 3);
    });
    EXPECT_EQ(DialogBoxParamW(program, MAKEINTRESOURCEW(300), HWND(), RecordingDialogProc, 0), 3);
}

struct BadCase {
    const char* name;
    // The builder is held by value, so each case keeps its own copy of the template.
    DialogTemplateBuilder dialog;
    DWORD error;
};

// Templates that cannot become a dialog fail cleanly: -1, the last error, no window left,
// the owner enabled.
TEST_F(DialogTest, BadTemplatesFailCleanly)
{
    DialogTemplateBuilder unknown(kPopup, RECT{0, 0, 80, 40}, u"Bad", 8, u"DejaVu Sans");
    unknown.Item(u"BUTTON", u"OK", IDOK, BS_PUSHBUTTON, RECT{0, 0, 40, 14})
        .Item(u"NoSuchClass", u"", 1000, 0, RECT{0, 20, 40, 34});
    const BadCase cases[] = {
        {"a control of an unknown class", unknown, 1407},
    };
    HWND owner = Owner();
    // The count of top-level windows before any case runs. A failed creation must leave it
    // unchanged.
    size_t before = platform::WindowTree::Children(GetDesktopWindow()).size();
    for (const BadCase& each : cases) {
        SCOPED_TRACE(each.name);
        SetLastError(0);
        EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), each.dialog.Get(), owner, RecordingDialogProc, 0), -1);
        EXPECT_EQ(GetLastError(), each.error);
        EXPECT_EQ(CreateDialogIndirectParamW(HINSTANCE(), each.dialog.Get(), owner, RecordingDialogProc, 0), HWND());
        EXPECT_EQ(platform::WindowTree::Children(GetDesktopWindow()).size(), before);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    // A null template, a missing resource 4321 and a null name all fail. Only the missing
    // resource's last error is checked.
    EXPECT_EQ(DialogBoxIndirectParamW(HINSTANCE(), nullptr, owner, RecordingDialogProc, 0), -1);
    EXPECT_EQ(DialogBoxParamW(HINSTANCE(), MAKEINTRESOURCEW(4321), owner, RecordingDialogProc, 0), -1);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(CreateDialogParamW(HINSTANCE(), nullptr, owner, RecordingDialogProc, 0), HWND());
}

TEST_F(DialogTest, NoFailCreateLeavesAnUnknownControlOut)
{
    // DS_NOFAILCREATE drops the control of an unknown class and makes the rest.
    DialogTemplateBuilder dialog(kPopup | DS_NOFAILCREATE, RECT{0, 0, 80, 40}, u"Bad", 8, u"DejaVu Sans");
    dialog.Item(u"NoSuchClass", u"", 1000, 0, RECT{0, 20, 40, 34})
        .Item(u"BUTTON", u"OK", IDOK, BS_PUSHBUTTON, RECT{0, 0, 40, 14});
    HWND hwnd = CreateDialogIndirectParamW(HINSTANCE(), dialog.Get(), HWND(), RecordingDialogProc, 0);
    ASSERT_TRUE(hwnd);
    EXPECT_FALSE(GetDlgItem(hwnd, 1000));
    EXPECT_TRUE(GetDlgItem(hwnd, IDOK));
}

// Sizes and fonts out of every sensible range still make a dialog, and never crash.
TEST_F(DialogTest, OddSizesAndFontsAreTakenAsTheyCome)
{
    // The cases cover a negative size, the whole 16-bit range, a 0-point font and a 0xFFFF-point
    // font. The control's rectangle is reversed and huge in each case.
    const std::pair<RECT, WORD> odd[] = {
        {RECT{0, 0, -20, -30}, 8}, {RECT{-32768, -32768, 32767, 32767}, 8}, {RECT{0, 0, 40, 20}, 0},
        {RECT{0, 0, 40, 20}, 0xFFFF},
    };
    for (const auto& [units, points] : odd) {
        DialogTemplateBuilder dialog(kPopup, units, u"Odd", points, u"DejaVu Sans");
        dialog.Item(u"BUTTON", u"OK", IDOK, BS_PUSHBUTTON, RECT{-5, -5, -40, 32767});
        HWND hwnd = CreateDialogIndirectParamW(HINSTANCE(), dialog.Get(), HWND(), RecordingDialogProc, 0);
        ASSERT_TRUE(hwnd) << points;
        RECT rect;
        GetWindowRect(hwnd, &rect);
        // The only shape check is that the window rectangle is not reversed.
        EXPECT_GE(rect.right, rect.left);
        DestroyWindow(hwnd);
    }
}

// WM_USER + 5 puts 1234 in DWL_MSGRESULT and returns TRUE, so the sender gets 1234. WM_USER + 6
// claims the message without setting a result. WM_CTLCOLORDLG returns the brush itself as the
// answer.
INT_PTR CALLBACK SlotProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_USER + 5:
        SetWindowLongPtrW(hwnd, DWL_MSGRESULT, 1234);
        return TRUE;
    case WM_USER + 6:
        return TRUE;  // handled, result left at 0
    case WM_CTLCOLORDLG:
        return static_cast<INT_PTR>(GetStockObject(WHITE_BRUSH).value);
    default:
        return FALSE;
    }
}

TEST_F(DialogTest, ResultsTravelThroughDwlMsgResultExceptForTheDirectMessages)
{
    HWND hwnd = CreateDialogIndirectParamW(HINSTANCE(), OkCancel().Get(), HWND(), SlotProc, 0);
    ASSERT_TRUE(hwnd);
    // DWL_DLGPROC holds the procedure the dialog was made with.
    EXPECT_EQ(GetWindowLongPtrW(hwnd, DWL_DLGPROC), reinterpret_cast<LONG_PTR>(&SlotProc));
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 5, 0, 0), 1234);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 6, 0, 0), 0) << "DWL_MSGRESULT starts at 0 for each message";
    HDC hdc = CreateCompatibleDC(HDC());
    EXPECT_EQ(SendMessageW(hwnd, WM_CTLCOLORDLG, static_cast<WPARAM>(hdc.value), 0),
              static_cast<LRESULT>(GetStockObject(WHITE_BRUSH).value))
        << "the brush itself, not DWL_MSGRESULT";
    DeleteDC(hdc);
    // The value needs more than 32 bits, so the round trip shows the slot keeps a whole LONG_PTR.
    SetWindowLongPtrW(hwnd, DWL_USER, 0x1234567890LL);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, DWL_USER), 0x1234567890LL);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 5, 0, 0), 1234) << "DWL_USER leaves the others alone";
    // With DWL_DLGPROC cleared, the default handling answers WM_USER + 5 with 0.
    SetWindowLongPtrW(hwnd, DWL_DLGPROC, 0);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 5, 0, 0), 0) << "without a procedure, the default handling";
    // EndDialog fails on a window that is no dialog.
    EXPECT_FALSE(EndDialog(Owner(), 1)) << "not a dialog";
}

// The dialog's face colour fills its client area; the caption is drawn above it.
TEST_F(DialogTest, TheDialogIsDrawnInTheFaceColourUnderItsCaption)
{
    DWORD face = 0;
    DWORD caption = 0;
    platform::SetModalLoopHook([&](HWND dialog) {
        RECT window;
        GetWindowRect(dialog, &window);
        // OkCancel's controls start 6 dialog units in from the left, so client x = 2 touches none
        // of them and shows bare face colour.
        POINT inside{2, 40};
        ClientToScreen(dialog, &inside);
        face = platform::Display::Instance().Screen().Pixel(inside.x, inside.y);
        // 6 pixels in from the window's corner, past the frame, into the caption.
        caption = platform::Display::Instance().Screen().Pixel(window.left + 6, window.top + 6);
        EndDialog(dialog, IDOK);
    });
    DialogBoxIndirectParamW(HINSTANCE(), OkCancel().Get(), HWND(), RecordingDialogProc, 0);
    EXPECT_EQ(face, usertest::ScreenColor(COLOR_BTNFACE));
    EXPECT_EQ(caption, usertest::ScreenColor(COLOR_ACTIVECAPTION));
}

}  // namespace
