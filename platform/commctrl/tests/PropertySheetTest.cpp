// Property sheets: the page protocol in order (pages made lazily, refusals keeping the page
// or the sheet), the sheet's callback and titles, the sheet's messages, pages by handle,
// bad input, the headless rule, keys, and how the sheet fills the screen.
#include "NotifyLog.h"
#include "ProgramBands.h"

#include "commctrl/ColorDialog.h"
#include "commctrl/CommCtrl.h"
#include "commctrl/PropertySheet.h"
#include "commctrl/TabControl.h"
#include "loader/Loader.h"
#include "loader/Resources.h"
#include "resources/vkres/ResourceIds.h"
#include "testing/KeyStroke.h"
#include "testing/PngFile.h"
#include "user/Input.h"
#include "user/controls/Button.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Step = std::function<void(HWND sheet)>;

// What the pages and the sheet's callback were told, one line each: "0 init",
// "1 setactive", "0 apply 1", "precreate".
std::vector<std::string> gEvents;
// The answers pages give, per page and notification, used up in order (0 when none is left).
std::map<std::pair<int, UINT>, std::deque<LRESULT>> gAnswers;
// The size of each page when it last got WM_SIZE.
std::map<int, SIZE> gPageSizes;

// Turns the five notification codes the protocol cases check into the words used in gEvents lines.
// Any other code a page receives is logged as "<index> other", so an unexpected notification shows
// up as a mismatch in the expected lists.
const char* NameOf(UINT code)
{
    switch (code) {
    case PSN_SETACTIVE:
        return "setactive";
    case PSN_KILLACTIVE:
        return "killactive";
    case PSN_APPLY:
        return "apply";
    case PSN_RESET:
        return "reset";
    case PSN_QUERYCANCEL:
        return "querycancel";
    default:
        return "other";
    }
}

// Serves as the dialog procedure for every test page. It learns its page index at WM_INITDIALOG,
// logs each WM_NOTIFY as one gEvents line, and answers from gAnswers, so a test can script
// refusals without writing its own procedure.
INT_PTR PageProc(HWND page, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // At WM_INITDIALOG, lParam points at the page's PROPSHEETPAGEW. SetUp set that structure's
        // own lParam to the page index, 0 to 2.
        int index = static_cast<int>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
        // The index is kept in the page's DWL_USER. Every later message reads it back from there,
        // and so does CurrentPage from outside the page.
        SetWindowLongPtrW(page, DWL_USER, index);
        gEvents.push_back(std::to_string(index) + " init");
        // TRUE lets the dialog manager place the focus. The focus test swaps in a procedure that
        // returns FALSE instead, to keep its own choice.
        return TRUE;
    }
    // Messages that arrive before WM_INITDIALOG read 0 here. Only WM_SIZE and WM_NOTIFY go on to
    // use the index.
    int index = static_cast<int>(GetWindowLongPtrW(page, DWL_USER));
    if (message == WM_SIZE) {
        // WM_SIZE carries the client width and height in the low and high words of lParam. The
        // fill test compares page 0's recorded width with the width of the tab control's display
        // area.
        gPageSizes[index] = SIZE{LOWORD(lParam), HIWORD(lParam)};
        return FALSE;
    }
    // Only notifications are logged. A WM_NOTIFY whose lParam is null is passed over rather than
    // read.
    if (message != WM_NOTIFY || !lParam)
        return FALSE;
    const auto& notify = *reinterpret_cast<const PSHNOTIFY*>(lParam);
    std::string line = std::to_string(index) + " " + NameOf(notify.hdr.code);
    // For apply and reset, the PSHNOTIFY lParam is appended. The cases expect "0 apply 1" after
    // OK, "0 apply 0" after Apply Now, and "0 reset 1" after the close button.
    if (notify.hdr.code == PSN_APPLY || notify.hdr.code == PSN_RESET)
        line += " " + std::to_string(notify.lParam);
    gEvents.push_back(line);
    // Answers are used up per (page, code) pair. In "PSN_KILLACTIVE refused keeps the sheet open
    // on OK", the queue {TRUE} refuses the first killactive. The second killactive finds the queue
    // empty and gets 0, so the second Enter closes the sheet. operator[] creates an empty queue
    // for a pair that has no answers.
    LRESULT answer = 0;
    auto& queue = gAnswers[{index, notify.hdr.code}];
    if (!queue.empty()) {
        answer = queue.front();
        queue.pop_front();
    }
    // A dialog procedure's answer to a notification goes in DWL_MSGRESULT. Returning TRUE tells
    // the sheet to read it from there.
    SetWindowLongPtrW(page, DWL_MSGRESULT, answer);
    return TRUE;
}

// Logs the two sheet callback stages. At PSCB_PRECREATE there is no sheet window yet and lParam
// holds the template, so a non-null sheet or a null lParam logs the "without" line instead. At
// PSCB_INITIALIZED the sheet must already be a live window.
int SheetCallback(HWND sheet, UINT message, LPARAM lParam)
{
    if (message == PSCB_PRECREATE)
        gEvents.push_back(sheet || !lParam ? "precreate without its template" : "precreate");
    else if (message == PSCB_INITIALIZED)
        gEvents.push_back(IsWindow(sheet) ? "initialized" : "initialized without the sheet");
    return 0;
}

// Parses a chord such as "Ctrl+Shift+Tab" and injects its press and release events into the
// display. They are handled later, when the running loop pumps. A failed ASSERT here returns only
// from Key, but the test is still marked failed.
void Key(const std::string& name)
{
    platform::KeyStroke stroke;
    std::string error;
    ASSERT_TRUE(platform::ParseKeyStroke(name, stroke, error)) << error;
    for (const platform::InputEvent& event : platform::KeyStrokeEvents(stroke))
        platform::Display::Instance().Inject(event);
}

// Injects a stylus down and up at the same screen point, which together make one tap. The point
// must be in screen coordinates.
void TapAt(POINT at)
{
    platform::InputEvent event;
    event.x = at.x;
    event.y = at.y;
    event.type = platform::InputEvent::Type::StylusDown;
    platform::Display::Instance().Inject(event);
    event.type = platform::InputEvent::Type::StylusUp;
    platform::Display::Instance().Inject(event);
}

// The item rectangle is in the tab control's client coordinates. For example, {4,2,60,20} gives
// the middle (32,11), which is then converted to screen coordinates so that TapAt hits tab index.
POINT TabMiddle(HWND sheet, int index)
{
    HWND tab = PropSheet_GetTabControl(sheet);
    RECT rect{};
    TabCtrl_GetItemRect(tab, index, &rect);
    POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(tab, &middle);
    return middle;
}

// Step factories capture their arguments by value. This matters because the steps run later, from
// the modal loop hook, after the case tables have been built.
Step Press(const std::string& key)
{
    return [key](HWND) { Key(key); };
}

Step TapTab(int index)
{
    return [index](HWND sheet) { TapAt(TabMiddle(sheet, index)); };
}

// Posting routes the message through the sheet's own loop, the way a real button press or close
// arrives, instead of handling it inside the hook call.
Step Post(UINT message, WPARAM wParam, LPARAM lParam = 0)
{
    return [=](HWND sheet) { PostMessageW(sheet, message, wParam, lParam); };
}

// Returns the index PageProc stored in the current page, or -1 when the sheet reports no current
// page.
int CurrentPage(HWND sheet)
{
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    return page ? static_cast<int>(GetWindowLongPtrW(page, DWL_USER)) : -1;
}

// Each test gets a fresh owner window, three page descriptions with templates 201–203 and titles
// 301–303, and a header that points at them.
class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting input and pumping first stops events left over from an earlier test from
        // reaching this one.
        platform::Input::Reset();
        usertest::Pump();
        InitCommonControls();
        gEvents.clear();
        gAnswers.clear();
        gPageSizes.clear();
        // The owner covers the 240×320 handheld screen and becomes the sheet's hwndParent, which
        // the owner test expects to be disabled while the sheet runs.
        owner = usertest::MessageRecorder::Instance().Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 240, 320});
        usertest::Pump();
        for (int i = 0; i < 3; ++i) {
            PROPSHEETPAGEW& page = pages[i];
            page = PROPSHEETPAGEW{};
            page.dwSize = sizeof(PROPSHEETPAGEW);
            page.dwFlags = PSP_USETITLE;
            page.hInstance = GetModuleHandleW(nullptr);
            page.pszTemplate = MAKEINTRESOURCEW(201 + i);
            page.pszTitle = MAKEINTRESOURCEW(301 + i);
            page.pfnDlgProc = PageProc;
            // A page's lParam is its index; PageProc logs it and stores it in DWL_USER.
            page.lParam = i;
        }
        header = PROPSHEETHEADERW{};
        header.dwSize = sizeof(PROPSHEETHEADERW);
        // PSH_PROPSHEETPAGE makes ppsp an array of page descriptions rather than handles.
        // PSH_USECALLBACK produces the "precreate" and "initialized" lines. Tests that switch to
        // PSH_DEFAULT lose those lines.
        header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
        header.hwndParent = owner;
        header.hInstance = GetModuleHandleW(nullptr);
        header.pszCaption = MAKEINTRESOURCEW(300);
        header.nPages = 3;
        header.nStartPage = 0;
        // header.ppsp points at the fixture's pages array. A test that edits pages[] before
        // RunSheet therefore changes the sheet it runs.
        header.ppsp = pages;
        header.pfnCallback = SheetCallback;
    }
    void TearDown() override
    {
        // The hook is cleared so that a lambda holding a finished test's locals can never run
        // again.
        platform::SetModalLoopHook(nullptr);
        usertest::MessageRecorder::Instance().Reset();
        platform::Input::Reset();
    }

    // Runs the sheet, one step each time its loop is idle; a sheet still open well after
    // the last step is ended with -5, which the sheet reports as -1. Each round posts WM_NULL,
    // so that the loop comes back to its idle step.
    INT_PTR RunSheet(const std::vector<Step>& steps, const std::function<void(HWND)>& atEnd = nullptr)
    {
        // round counts the idle calls of the sheet's own loop. The hook captures it by reference,
        // and the hook only runs while PropertySheetW is running.
        size_t round = 0;
        platform::SetModalLoopHook([&](HWND sheet) {
            // Nested modal loops, such as a message box or the colour dialog, also call the hook.
            // Returning here keeps the steps tied to the sheet's own loop.
            if (platform::ModalLoopDepth() > 1)
                return;
            // With two steps, rounds 0 and 1 run the steps and round 2 runs atEnd. Rounds 3 to 22
            // only post WM_NULL, and round 23 ends the sheet with -5.
            if (round < steps.size())
                steps[round](sheet);
            else if (round == steps.size() && atEnd)
                atEnd(sheet);
            else if (round > steps.size() + 20)
                EndDialog(sheet, -5);
            // A step may already have closed the sheet, so nothing is posted to a window that is
            // gone.
            if (IsWindow(sheet))
                PostMessageW(sheet, WM_NULL, 0, 0);
            ++round;
        });
        INT_PTR result = PropertySheetW(&header);
        // The hook is cleared before returning, because its lambda refers to this call's round and
        // steps.
        platform::SetModalLoopHook(nullptr);
        return result;
    }

    // The owner window is made in SetUp and handed to the sheet as its parent.
    HWND owner;
    PROPSHEETPAGEW pages[3];
    PROPSHEETHEADERW header;
};

// Indents each line so that a failure message lists the expected and actual events one per line.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

// The argument appears several times in the expansion, so it must be an expression without side
// effects.
#define EXPECT_EVENTS(expected)                                                                          \
    EXPECT_EQ(gEvents, (std::vector<std::string>(expected))) << "expected:\n" << Lines(expected) << "got:\n" \
                                                             << Lines(gEvents)

// A protocol case. answers is preloaded into gAnswers, steps run one per idle round, result is
// what PropertySheetW must return, and events is the exact gEvents list expected.
struct ProtocolCase {
    const char* name;
    std::map<std::pair<int, UINT>, std::deque<LRESULT>> answers;
    std::vector<Step> steps;
    INT_PTR result;
    std::vector<std::string> events;
};

TEST_F(PropertySheetTest, ThePageProtocolInOrder)
{
    // A worked trace of the PSNRET_INVALID case. Ctrl+Tab makes page 1 and Ctrl+Shift+Tab returns
    // to page 0. Enter then applies pages 0 and 1; page 1 answers PSNRET_INVALID, so the sheet
    // shows page 1 again ("1 setactive"). The second Enter applies both pages and closes. In the
    // Apply Now case, the first press without a change logs nothing. After PropSheet_Changed, a
    // press applies with lParam 0 and stays on the page. A third press logs nothing. The case
    // expects 1 although Escape ends it.
    const ProtocolCase cases[] = {
        {"Enter is OK", {}, {Press("Enter")}, 1,
         {"precreate", "0 init", "0 setactive", "initialized", "0 killactive", "0 apply 1"}},
        {"Escape is Cancel", {}, {Press("Escape")}, 0,
         {"precreate", "0 init", "0 setactive", "initialized", "0 querycancel", "0 reset 0"}},
        {"a page is made when first shown, and applied with the others", {},
         {TapTab(2), Press("Enter")}, 1,
         {"precreate", "0 init", "0 setactive", "initialized", "0 killactive", "2 init", "2 setactive",
          "2 killactive", "0 apply 1", "2 apply 1"}},
        {"Ctrl+Tab goes to the next page; Cancel resets every page made", {},
         {Press("Ctrl+Tab"), Press("Escape")}, 0,
         {"precreate", "0 init", "0 setactive", "initialized", "0 killactive", "1 init", "1 setactive",
          "1 querycancel", "0 reset 0", "1 reset 0"}},
        {"Ctrl+Shift+Tab goes round to the last page; going back makes nothing again", {},
         {Press("Ctrl+Shift+Tab"), Press("Ctrl+Tab"), Press("Escape")}, 0,
         {"precreate", "0 init", "0 setactive", "initialized", "0 killactive", "2 init", "2 setactive",
          "2 killactive", "0 setactive", "0 querycancel", "0 reset 0", "2 reset 0"}},
        {"PSN_KILLACTIVE answered TRUE keeps the page", {{{0, PSN_KILLACTIVE}, {TRUE}}},
         {TapTab(1), Press("Escape")}, 0,
         {"precreate", "0 init", "0 setactive", "initialized", "0 killactive", "0 querycancel", "0 reset 0"}},
        {"PSN_KILLACTIVE refused keeps the sheet open on OK", {{{0, PSN_KILLACTIVE}, {TRUE}}},
         {Press("Enter"), Press("Enter")}, 1,
         {"precreate", "0 init", "0 setactive", "initialized", "0 killactive", "0 killactive", "0 apply 1"}},
        {"PSN_QUERYCANCEL answered non-zero keeps the sheet open", {{{0, PSN_QUERYCANCEL}, {2}}},
         {Press("Escape"), Press("Escape")}, 0,
         {"precreate", "0 init", "0 setactive", "initialized", "0 querycancel", "0 querycancel", "0 reset 0"}},
        {"PSNRET_INVALID shows the page that refused", {{{1, PSN_APPLY}, {PSNRET_INVALID}}},
         {Press("Ctrl+Tab"), Press("Ctrl+Shift+Tab"), Press("Enter"), Press("Enter")}, 1,
         {"precreate", "0 init", "0 setactive", "initialized", "0 killactive", "1 init", "1 setactive",
          "1 killactive", "0 setactive", "0 killactive", "0 apply 1", "1 apply 1", "1 setactive", "1 killactive",
          "0 apply 1", "1 apply 1"}},
        {"PSNRET_INVALID_NOCHANGEPAGE stays on the page", {{{0, PSN_APPLY}, {PSNRET_INVALID_NOCHANGEPAGE}}},
         {Press("Enter"), Press("Escape")}, 0,
         {"precreate", "0 init", "0 setactive", "initialized", "0 killactive", "0 apply 1", "0 setactive",
          "0 querycancel", "0 reset 0"}},
        {"PSM_PRESSBUTTON presses OK and Cancel", {{{0, PSN_QUERYCANCEL}, {1}}},
         {Post(PSM_PRESSBUTTON, PSBTN_CANCEL), Post(PSM_PRESSBUTTON, PSBTN_OK)}, 1,
         {"precreate", "0 init", "0 setactive", "initialized", "0 querycancel", "0 killactive", "0 apply 1"}},
        {"the close button cancels", {}, {Post(WM_CLOSE, 0)}, 0,
         {"precreate", "0 init", "0 setactive", "initialized", "0 querycancel", "0 reset 1"}},
        {"Apply Now needs a change, then applies and stays", {},
         {Post(PSM_PRESSBUTTON, PSBTN_APPLYNOW),
          [](HWND sheet) { PropSheet_Changed(sheet, PropSheet_GetCurrentPageHwnd(sheet)); },
          Post(PSM_PRESSBUTTON, PSBTN_APPLYNOW), Post(PSM_PRESSBUTTON, PSBTN_APPLYNOW), Press("Escape")},
         1,
         {"precreate", "0 init", "0 setactive", "initialized", "0 killactive", "0 apply 0", "0 setactive",
          "0 querycancel", "0 reset 0"}},
        {"PSM_UNCHANGED takes the change back, so Apply Now does nothing", {},
         {[](HWND sheet) { PropSheet_Changed(sheet, PropSheet_GetCurrentPageHwnd(sheet)); },
          [](HWND sheet) { PropSheet_UnChanged(sheet, PropSheet_GetCurrentPageHwnd(sheet)); },
          Post(PSM_PRESSBUTTON, PSBTN_APPLYNOW), Press("Escape")},
         0, {"precreate", "0 init", "0 setactive", "initialized", "0 querycancel", "0 reset 0"}},
    };
    // All cases share one fixture. Only gEvents and gAnswers are reset between them; the pages and
    // header stay as SetUp built them.
    for (const ProtocolCase& each : cases) {
        SCOPED_TRACE(each.name);
        gEvents.clear();
        gAnswers = each.answers;
        EXPECT_EQ(RunSheet(each.steps), each.result);
        EXPECT_EVENTS(each.events);
    }
}

// Pages ask their questions in message boxes while the sheet waits for their answer: a
// box shown from PSN_KILLACTIVE (a tap on a tab) and from PSN_QUERYCANCEL, each answered by
// a tap on its button.
TEST_F(PropertySheetTest, APageAsksInAMessageBoxAndTheAnswerDecides)
{
    // Page 0 asks in a message box. At PSN_KILLACTIVE it always answers 2, which keeps the page
    // whatever the box returns. At PSN_QUERYCANCEL, Yes answers 0 and lets the cancel through,
    // while No answers 2 and keeps the sheet open.
    pages[0].pfnDlgProc = [](HWND page, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        if (message != WM_NOTIFY)
            return PageProc(page, message, wParam, lParam);
        UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (code == PSN_KILLACTIVE) {
            gEvents.push_back(MessageBoxW(page, u"Dates out of order", u"Varnock", MB_OK | MB_ICONEXCLAMATION) == IDOK
                                  ? "box OK"
                                  : "box ?");
            SetWindowLongPtrW(page, DWL_MSGRESULT, 2);
            return TRUE;
        }
        if (code == PSN_QUERYCANCEL) {
            int answer = MessageBoxW(page, u"Discard the changes?", u"Varnock", MB_YESNO | MB_ICONQUESTION);
            gEvents.push_back(answer == IDYES ? "box Yes" : "box No");
            SetWindowLongPtrW(page, DWL_MSGRESULT, answer == IDYES ? 0 : 2);
            return TRUE;
        }
        return PageProc(page, message, wParam, lParam);
    };
    // These are the buttons tapped in each box, in order: OK for the box shown on the tab tap, No
    // for the first cancel, Yes for the second. std::min makes any further box reuse the last
    // answer.
    std::vector<int> answers{IDOK, IDNO, IDYES};
    size_t answered = 0;
    int sheetRound = 0;
    BOOL sheetEnabledDuringBox = TRUE;
    platform::SetModalLoopHook([&](HWND window) {
        if (platform::ModalLoopDepth() > 1) {
            // This reads whether the box's parent window is enabled. Only the last box's reading
            // survives to the check after the sheet closes.
            sheetEnabledDuringBox = IsWindowEnabled(GetParent(window));
            RECT button{};
            GetWindowRect(GetDlgItem(window, answers[std::min(answered, answers.size() - 1)]), &button);
            ++answered;
            TapAt(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
            return;
        }
        // Round 0 taps tab 1, which raises the killactive box. Rounds 1 and 2 post IDCANCEL: the
        // first is refused by No, the second accepted by Yes. Any later round ends the sheet with
        // -5.
        switch (sheetRound++) {
        case 0:
            TapAt(TabMiddle(window, 1));
            break;
        case 1:
        case 2:
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            break;
        default:
            EndDialog(window, -5);
            break;
        }
    });
    EXPECT_EQ(PropertySheetW(&header), 0);
    platform::SetModalLoopHook(nullptr);
    EXPECT_FALSE(sheetEnabledDuringBox) << "the sheet waits while the box runs";
    EXPECT_EQ(gEvents, (std::vector<std::string>{"precreate", "0 init", "0 setactive", "initialized", "box OK",
                                                 "box No", "box Yes", "0 reset 0"}));
}

// A page opens the colour dialog without an owner (as a page choosing a font's colour does):
// the dialog takes the keys and the stylus while it runs, its answer comes back to the
// page, and afterwards the sheet is active again and Enter is its OK.
TEST_F(PropertySheetTest, APageOpensTheColourDialogWithoutAnOwner)
{
    // These are statics because a lambda converted to a dialog procedure pointer cannot capture.
    // The page writes the results here, and the checks read them after the sheet closes.
    static COLORREF chosen;
    static BOOL answered;
    static COLORREF custom[16];
    chosen = 0;
    answered = -1;
    pages[0].pfnDlgProc = [](HWND page, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        // Page 0 acts only on WM_COMMAND from control 1102, which the hook posts. Every other
        // message goes to PageProc.
        if (message != WM_COMMAND || LOWORD(wParam) != 1102)
            return PageProc(page, message, wParam, lParam);
        CHOOSECOLORW choose{};
        choose.lStructSize = sizeof(CHOOSECOLORW);
        choose.rgbResult = RGB(255, 0, 0);
        // lpCustColors must point at 16 COLORREFs. The static array outlives the ChooseColorW
        // call.
        choose.lpCustColors = custom;
        choose.Flags = CC_RGBINIT | CC_ANYCOLOR;
        // ChooseColorW runs its own modal loop inside the page's procedure, so the hook sees a
        // depth greater than 1 until it returns. No hwndOwner is set.
        answered = ChooseColorW(&choose);
        chosen = choose.rgbResult;
        gEvents.push_back("colour chosen");
        return TRUE;
    };
    HWND colourDialog{};
    HWND activeInColourDialog{};
    HWND sheetWindow{};
    HWND activeAfter{};
    int colourRound = 0;
    int sheetRound = 0;
    platform::SetModalLoopHook([&](HWND window) {
        // Colour dialog rounds: round 0 records the dialog and the active window, then taps the
        // grid; round 1 presses Enter to accept; any later round ends the dialog with FALSE.
        if (platform::ModalLoopDepth() > 1) {
            switch (colourRound++) {
            case 0: {
                colourDialog = window;
                activeInColourDialog = GetActiveWindow();
                RECT grid{};
                GetWindowRect(GetDlgItem(window, COLOR_BOX1), &grid);
                // The tap lands one sixteenth of the width and one twelfth of the height into the
                // COLOR_BOX1 rectangle. On a 160×96 grid, that is 10 pixels right and 8 down from
                // its top-left corner.
                TapAt(POINT{grid.left + (grid.right - grid.left) / 16, grid.top + (grid.bottom - grid.top) / 12});
                break;
            }
            case 1:
                Key("Enter");
                break;
            default:
                EndDialog(window, FALSE);
                break;
            }
            PostMessageW(window, WM_NULL, 0, 0);
            return;
        }
        // Round 0 posts the click to the current page, and the colour dialog then runs inside that
        // message. Round 1 comes after the dialog has closed: it records which window is active
        // and presses Enter as OK.
        switch (sheetRound++) {
        case 0:
            sheetWindow = window;
            PostMessageW(PropSheet_GetCurrentPageHwnd(window), WM_COMMAND, MAKEWPARAM(1102, BN_CLICKED), 0);
            break;
        case 1:
            activeAfter = GetActiveWindow();
            Key("Enter");
            break;
        default:
            EndDialog(window, -5);
            break;
        }
        if (IsWindow(window))
            PostMessageW(window, WM_NULL, 0, 0);
    });
    // Enter is OK, so the sheet returns 1 and the events show "colour chosen" before page 0's
    // killactive and apply.
    EXPECT_EQ(PropertySheetW(&header), 1);
    platform::SetModalLoopHook(nullptr);
    EXPECT_EQ(activeInColourDialog, colourDialog);
    EXPECT_NE(colourDialog, sheetWindow);
    EXPECT_EQ(answered, TRUE);
    EXPECT_EQ(chosen, RGB(255, 128, 128)) << "the first basic colour, tapped";
    EXPECT_EQ(activeAfter, sheetWindow) << "the sheet active again";
    EXPECT_EVENTS((std::vector<std::string>{"precreate", "0 init", "0 setactive", "initialized", "colour chosen",
                                            "0 killactive", "0 apply 1"}));
}

// A page change case: page answers, one step, and the page index expected after the step.
struct SelectCase {
    const char* name;
    std::map<std::pair<int, UINT>, std::deque<LRESULT>> answers;
    Step step;
    int pageAfter;
};

// Which page is shown after a request, checked from inside the running sheet.
TEST_F(PropertySheetTest, RequestsToChangeThePage)
{
    // Index 3 is one past the three pages, so that request must fail and leave page 0. The refused
    // variants answer TRUE to page 0's killactive.
    const SelectCase cases[] = {
        {"PSM_SETCURSEL by index", {}, [](HWND sheet) { EXPECT_TRUE(PropSheet_SetCurSel(sheet, HPROPSHEETPAGE(), 2)); }, 2},
        {"PSM_SETCURSEL refused by the page",
         {{{0, PSN_KILLACTIVE}, {TRUE}}},
         [](HWND sheet) { EXPECT_FALSE(PropSheet_SetCurSel(sheet, HPROPSHEETPAGE(), 2)); },
         0},
        {"PSM_SETCURSEL out of range", {}, [](HWND sheet) { EXPECT_FALSE(PropSheet_SetCurSel(sheet, HPROPSHEETPAGE(), 3)); }, 0},
        {"a tap on a tab", {}, TapTab(1), 1},
        {"a tap on a tab refused by the page", {{{0, PSN_KILLACTIVE}, {TRUE}}}, TapTab(1), 0},
        {"Ctrl+Page Down", {}, Press("Ctrl+PageDown"), 1},
        {"Right on the focused tabs", {}, [](HWND sheet) {
             SetFocus(PropSheet_GetTabControl(sheet));
             Key("Right");
         }, 1},
        {"Right on the focused tabs refused by the page", {{{0, PSN_KILLACTIVE}, {TRUE}}}, [](HWND sheet) {
             SetFocus(PropSheet_GetTabControl(sheet));
             Key("Right");
         }, 0},
    };
    for (const SelectCase& each : cases) {
        SCOPED_TRACE(each.name);
        gAnswers = each.answers;
        // The start values are -2, not -1, so that an atEnd which never ran differs from a sheet
        // that reported no current page.
        int page = -2;
        int tabSelection = -2;
        bool othersHidden = false;
        RunSheet({each.step}, [&](HWND sheet) {
            page = CurrentPage(sheet);
            tabSelection = TabCtrl_GetCurSel(PropSheet_GetTabControl(sheet));
            othersHidden = true;
            // Only direct children with WS_EX_CONTROLPARENT are checked, treated as pages. Each
            // one must be visible exactly when it is the current page.
            for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                if (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)
                    othersHidden = othersHidden && (IsWindowVisible(child) == (child == PropSheet_GetCurrentPageHwnd(sheet)));
            // Closing with WM_CLOSE cancels the sheet. The sheet's result is not checked here.
            PostMessageW(sheet, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(page, each.pageAfter);
        EXPECT_EQ(tabSelection, each.pageAfter) << "the tab shows the page";
        EXPECT_TRUE(othersHidden) << "only the current page is visible";
    }
}

TEST_F(PropertySheetTest, TitlesComeFromStringsOrTheTemplate)
{
    // Page 1 uses its own string. Page 2 drops PSP_USETITLE and borrows template 201, so its tab
    // title comes from that template; page 0 keeps its string resource.
    pages[1].pszTitle = u"Own text";
    pages[2].dwFlags = PSP_DEFAULT;
    pages[2].pszTemplate = MAKEINTRESOURCEW(201);
    std::vector<std::u16string> titles;
    std::u16string caption;
    RunSheet({}, [&](HWND sheet) {
        HWND tab = PropSheet_GetTabControl(sheet);
        for (int i = 0; i < TabCtrl_GetItemCount(tab); ++i) {
            WCHAR text[64] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 64;
            TabCtrl_GetItem(tab, i, &item);
            titles.push_back(text);
        }
        WCHAR text[64] = {};
        GetWindowTextW(sheet, text, 64);
        caption = text;
        // PSH_PROPTITLE puts "Properties for " in front of the given text, as the next check
        // requires.
        PropSheet_SetTitle(sheet, PSH_PROPTITLE, u"Buy milk");
        GetWindowTextW(sheet, text, 64);
        EXPECT_EQ(std::u16string(text), u"Properties for Buy milk");
        PostMessageW(sheet, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(titles, (std::vector<std::u16string>{u"General", u"Own text", u"From the template"}));
    EXPECT_EQ(caption, u"Task") << "the caption from a string resource";
}

TEST_F(PropertySheetTest, TheStartPageAndTheCallbackThatCentresTheSheet)
{
    // This callback replaces SheetCallback and logs nothing, so gEvents holds only page lines. It
    // moves the sheet to (10,20) with a size of 200×250 once the sheet is initialised.
    header.nStartPage = 1;
    header.pfnCallback = [](HWND sheet, UINT message, LPARAM) -> int {
        if (message == PSCB_INITIALIZED) {
            MoveWindow(sheet, 10, 20, 200, 250, FALSE);
            // The sheet's DWL_USER is the caller's to use, as in any dialog.
            SetWindowLongPtrW(sheet, DWL_USER, 0x5A5A5A5A);
        }
        return 0;
    };
    RECT placed{};
    RunSheet({}, [&](HWND sheet) {
        GetWindowRect(sheet, &placed);
        EXPECT_EQ(CurrentPage(sheet), 1);
        PostMessageW(sheet, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 20);
    // Only page 1, the start page, is made. WM_CLOSE gives it querycancel and "reset 1".
    EXPECT_EQ(gEvents, (std::vector<std::string>{"1 init", "1 setactive", "1 querycancel", "1 reset 1"}));

    // PSH_USEPSTARTPAGE selects the start page by matching pStartPage against the page titles. The
    // silent callback is still set, so the first event is the start page's init.
    header.dwFlags |= PSH_USEPSTARTPAGE;
    header.pStartPage = u"Notes";
    gEvents.clear();
    RunSheet({Press("Escape")});
    EXPECT_EQ(gEvents.front(), "2 init") << "the start page by its title";
}

TEST_F(PropertySheetTest, TheSheetFillsTheHandheldsScreenAndTheStartPageItsArea)
{
    // The sheet must fill the 240×320 screen. The page must match the tab control's display area,
    // which TabCtrl_AdjustRect with FALSE derives from the control's window rectangle.
    RECT sheetRect{};
    RECT pageRect{};
    RECT display{};
    RunSheet({}, [&](HWND sheet) {
        GetWindowRect(sheet, &sheetRect);
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        GetWindowRect(page, &pageRect);
        HWND tab = PropSheet_GetTabControl(sheet);
        GetWindowRect(tab, &display);
        TabCtrl_AdjustRect(tab, FALSE, &display);
        EXPECT_EQ(GetParent(page), sheet);
        // A page is a child of the sheet, without a caption and with DS_CONTROL.
        EXPECT_EQ(GetWindowLongW(page, GWL_STYLE) & (WS_CHILD | WS_CAPTION | DS_CONTROL), WS_CHILD | DS_CONTROL);
        PostMessageW(sheet, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(sheetRect.left, 0);
    EXPECT_EQ(sheetRect.top, 0);
    EXPECT_EQ(sheetRect.right, 240);
    EXPECT_EQ(sheetRect.bottom, 320);
    EXPECT_EQ(pageRect.left, display.left);
    EXPECT_EQ(pageRect.top, display.top);
    EXPECT_EQ(pageRect.right, display.right);
    EXPECT_EQ(pageRect.bottom, display.bottom);
    EXPECT_EQ(gPageSizes[0].cx, display.right - display.left) << "the page was told its size";
    // The display area must be at least 220 pixels tall.
    EXPECT_GE(display.bottom - display.top, 220) << "room for the page's template";
}

// On the handheld a sheet fills the work area at any screen size; a page larger than that
// is cut by the sheet, never the other way round.
TEST_F(PropertySheetTest, OnAWideScreenTheSheetFillsTheWorkAreaToo)
{
    // The display is resized to 640×480 and pumped so the work area follows. Both runs, including
    // the one with template 204 on page 2, must equal that work area.
    platform::InputEvent resize;
    resize.type = platform::InputEvent::Type::Resize;
    resize.width = 640;
    resize.height = 480;
    platform::Display::Instance().Inject(resize);
    usertest::Pump();
    RECT work{};
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT normal{};
    RECT display{};
    RunSheet({}, [&](HWND sheet) {
        GetWindowRect(sheet, &normal);
        HWND tab = PropSheet_GetTabControl(sheet);
        GetWindowRect(tab, &display);
        PostMessageW(sheet, WM_CLOSE, 0, 0);
    });
    pages[2].pszTemplate = MAKEINTRESOURCEW(204);
    RECT large{};
    RunSheet({}, [&](HWND sheet) {
        GetWindowRect(sheet, &large);
        PostMessageW(sheet, WM_CLOSE, 0, 0);
    });
    // The 240×320 screen is restored before the checks, so later tests start from the handheld
    // size.
    resize.width = 240;
    resize.height = 320;
    platform::Display::Instance().Inject(resize);
    usertest::Pump();
    for (const RECT& sheet : {normal, large}) {
        EXPECT_EQ(sheet.left, work.left);
        EXPECT_EQ(sheet.top, work.top);
        EXPECT_EQ(sheet.right, work.right);
        EXPECT_EQ(sheet.bottom, work.bottom);
    }
    EXPECT_EQ(work.right, 640);
    EXPECT_EQ(work.bottom, 480);
    // The tab control must be more than 600 of the 640 pixels wide.
    EXPECT_GT(display.right - display.left, 600) << "the tabs and pages use the width";
}

// gReference is the pcRefParent counter shared by all three pages. gCallbacks logs each page
// callback as "<index> <stage>", adding " with the sheet" when hwnd is set.
UINT gReference = 0;
std::vector<std::string> gCallbacks;

// The names index follows PSPCB_ADDREF 0, PSPCB_RELEASE 1 and PSPCB_CREATE 2; any other value logs
// "?". Page 2's create answer is 0, which refuses its creation; every other call answers 1.
UINT PageCallback(HWND hwnd, UINT message, PROPSHEETPAGEW* page)
{
    const char* names[] = {"addref", "release", "create"};
    gCallbacks.push_back(std::to_string(page->lParam) + " " + (message < 3 ? names[message] : "?") +
                         (hwnd ? " with the sheet" : ""));
    return message == PSPCB_CREATE && page->lParam == 2 ? 0 : 1;
}

TEST_F(PropertySheetTest, PagesByHandleAndTheirCallbacks)
{
    gCallbacks.clear();
    gReference = 0;
    HPROPSHEETPAGE handles[3];
    for (int i = 0; i < 3; ++i) {
        // Each CreatePropertySheetPageW raises gReference and logs an addref, so three handles
        // give 3.
        pages[i].dwFlags |= PSP_USECALLBACK | PSP_USEREFPARENT;
        pages[i].pfnCallback = PageCallback;
        pages[i].pcRefParent = &gReference;
        handles[i] = CreatePropertySheetPageW(&pages[i]);
        ASSERT_TRUE(handles[i]);
    }
    EXPECT_EQ(gReference, 3u);
    // PSH_DEFAULT makes the header use phpage. Without PSH_USECALLBACK there are no "precreate" or
    // "initialized" lines.
    header.dwFlags = PSH_DEFAULT;
    header.phpage = handles;
    int pageAfter = -1;
    // Tapping tab 2 fails because its create is refused, so page 0 gets killactive and then
    // setactive again. Tapping tab 1 makes page 1, and OK applies both. The creates run in the
    // order 0, 2, 1, and the releases in the order 0, 1, 2, leaving the counter at 0.
    EXPECT_EQ(RunSheet({TapTab(2), TapTab(1)}, [&](HWND sheet) {
                  pageAfter = CurrentPage(sheet);
                  PostMessageW(sheet, WM_COMMAND, IDOK, 0);
              }),
              1);
    EXPECT_EQ(pageAfter, 1) << "page 2's callback refused its creation";
    EXPECT_EQ(gEvents, (std::vector<std::string>{"0 init", "0 setactive", "0 killactive", "0 setactive",
                                                 "0 killactive", "1 init", "1 setactive", "1 killactive",
                                                 "0 apply 1", "1 apply 1"}));
    EXPECT_EQ(gCallbacks, (std::vector<std::string>{"0 addref", "1 addref", "2 addref", "0 create with the sheet",
                                                    "2 create with the sheet", "1 create with the sheet", "0 release",
                                                    "1 release", "2 release"}));
    EXPECT_EQ(gReference, 0u);
    EXPECT_FALSE(DestroyPropertySheetPage(handles[0])) << "the sheet destroyed the pages it was given";

    // A handle that was never given to a sheet can still be destroyed. Its release brings the
    // counter back to 0.
    HPROPSHEETPAGE unused = CreatePropertySheetPageW(&pages[0]);
    EXPECT_TRUE(DestroyPropertySheetPage(unused));
    EXPECT_EQ(gReference, 0u);
}

TEST_F(PropertySheetTest, BadInputIsRefused)
{
    // Each broken header must return -1. Every copy starts from the fixture's header, so only one
    // field differs each time.
    EXPECT_EQ(PropertySheetW(nullptr), -1);
    PROPSHEETHEADERW bad = header;
    bad.dwSize = 12;
    EXPECT_EQ(PropertySheetW(&bad), -1);
    bad = header;
    bad.nPages = 0;
    EXPECT_EQ(PropertySheetW(&bad), -1);
    bad = header;
    bad.ppsp = nullptr;
    EXPECT_EQ(PropertySheetW(&bad), -1);
    PROPSHEETPAGEW small[3] = {pages[0], pages[1], pages[2]};
    small[1].dwSize = 8;
    bad = header;
    bad.ppsp = small;
    EXPECT_EQ(PropertySheetW(&bad), -1) << "a page description too small";
    HPROPSHEETPAGE stale[1] = {CreatePropertySheetPageW(&pages[0])};
    DestroyPropertySheetPage(stale[0]);
    bad = header;
    bad.dwFlags = PSH_DEFAULT;
    bad.nPages = 1;
    bad.phpage = stale;
    EXPECT_EQ(PropertySheetW(&bad), -1) << "a stale page handle";
    PROPSHEETPAGEW missing[1] = {pages[0]};
    missing[0].pszTemplate = MAKEINTRESOURCEW(999);
    bad = header;
    bad.nPages = 1;
    bad.ppsp = missing;
    // The hook ends the sheet with 0 if it ever runs. The expected result, -1, has to come from
    // the missing template 999.
    platform::SetModalLoopHook([](HWND sheet) { EndDialog(sheet, 0); });
    EXPECT_EQ(PropertySheetW(&bad), -1) << "a start page without its template";
    platform::SetModalLoopHook(nullptr);
    EXPECT_FALSE(CreatePropertySheetPageW(nullptr));
    EXPECT_FALSE(CreatePropertySheetPageW(&small[1]));
    EXPECT_FALSE(DestroyPropertySheetPage(HPROPSHEETPAGE()));
}

// No hook is set (SetUp sets none and TearDown clears it), so the headless rule answers the sheet
// with OK and writes its caption and result to stderr.
TEST_F(PropertySheetTest, HeadlessWithNothingDrivingItTheSheetIsAnsweredWithOk)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(PropertySheetW(&header), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Task: dialog answered 1\n");
    EXPECT_EQ(gEvents, (std::vector<std::string>{"precreate", "0 init", "0 setactive", "initialized", "0 killactive",
                                                 "0 apply 1"}));
}

TEST_F(PropertySheetTest, TheOwnerIsDisabledWhileTheSheetRuns)
{
    // While the sheet runs, the owner must be disabled and the sheet active. Afterwards the owner
    // is enabled and active again.
    BOOL ownerEnabled = TRUE;
    RunSheet({}, [&](HWND sheet) {
        ownerEnabled = IsWindowEnabled(owner);
        EXPECT_EQ(GetActiveWindow(), sheet);
        PostMessageW(sheet, WM_CLOSE, 0, 0);
    });
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

// Returns -1 when no window has the focus, keeping that apart from a control with id 0.
int ControlId(HWND hwnd)
{
    return hwnd ? GetDlgCtrlID(hwnd) : -1;
}

// Tab runs through the page's controls, then the tab control, OK and Cancel; Ctrl+Tab takes
// the focus along into the next page when it was in the page, and leaves it on the sheet's
// own controls. (Enter in the first page's edit box is OK: the protocol's first case.)
TEST_F(PropertySheetTest, TabRunsThroughThePageThenTheSheetsControls)
{
    // The expected focus trace: 1101 and 1102 on page 0, then the tab control, OK and Cancel, then
    // Tab wraps to 1101. Ctrl+Tab carries the focus to 1201 on page 1. Shift+Tab reaches Cancel,
    // Ctrl+Tab leaves it on Cancel, and Shift+Tab moves to OK, where Enter returns 1.
    std::vector<int> focus;
    auto note = [&](HWND) { focus.push_back(ControlId(GetFocus())); };
    INT_PTR result = RunSheet({note, Press("Tab"), note, Press("Tab"), note, Press("Tab"), note, Press("Tab"), note,
                               Press("Tab"), note, Press("Ctrl+Tab"), note, Press("Shift+Tab"), note, Press("Ctrl+Tab"),
                               note, Press("Shift+Tab"), note, Press("Enter")});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(focus, (std::vector<int>{1101, 1102, IDC_PROPSHEET_TABCONTROL, IDOK, IDCANCEL, 1101, 1201, IDCANCEL,
                                       IDCANCEL, IDOK}));
}

// A page that sets the focus in WM_INITDIALOG (and answers FALSE) keeps it, at the start and
// when it is first shown later; a page that leaves it to the dialog gets its first control.
TEST_F(PropertySheetTest, APageThatSetsTheFocusItselfKeepsIt)
{
    // Runs PageProc for its logging and index, then focuses the page's last tab stop
    // (GetNextDlgTabItem from null going backwards). It returns FALSE so the dialog manager keeps
    // that focus.
    auto ownFocus = [](HWND page, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        if (message != WM_INITDIALOG)
            return PageProc(page, message, wParam, lParam);
        PageProc(page, message, wParam, lParam);
        HWND last = GetNextDlgTabItem(page, HWND(), TRUE);
        SetFocus(last);
        return FALSE;
    };
    pages[0].pfnDlgProc = ownFocus;
    pages[1].pfnDlgProc = ownFocus;
    // Pages 0 and 1 share template 201, so both expect 1102. Page 2 keeps PageProc and gets its
    // first control, 1301.
    pages[1].pszTemplate = MAKEINTRESOURCEW(201);
    std::vector<int> focus;
    auto note = [&](HWND) { focus.push_back(ControlId(GetFocus())); };
    RunSheet({note, Press("Ctrl+Tab"), note, Press("Ctrl+Tab"), note}, [](HWND sheet) { PostMessageW(sheet, WM_CLOSE, 0, 0); });
    EXPECT_EQ(focus, (std::vector<int>{1102, 1102, 1301}));
}

// A program's frame may hand the focus to its child on every WM_ACTIVATE, the deactivating
// one too (the task list's frame does): the sheet stays the active window all the same, so
// its keys reach it and its caption shows it active.
TEST_F(PropertySheetTest, AnOwnerThatTakesTheFocusBackLeavesTheSheetActive)
{
    // A child of the owner holds the focus. The reply makes the owner give the focus back to it on
    // every WM_ACTIVATE, deactivation included.
    HWND child = usertest::MessageRecorder::Instance().Create(1, WS_CHILD | WS_VISIBLE, owner, RECT{0, 0, 100, 100});
    SetFocus(child);
    usertest::MessageRecorder::Instance().reply = [this, child](HWND hwnd, UINT message, WPARAM, LPARAM,
                                                               bool*) -> LRESULT {
        if (message == WM_ACTIVATE && hwnd == owner)
            SetFocus(child);
        return 0;
    };
    std::vector<int> shown;
    bool active = false;
    DWORD caption = 0;
    auto note = [&](HWND sheet) { shown.push_back(CurrentPage(sheet)); };
    // Ctrl+Tab, Ctrl+PageDown and Ctrl+Shift+Tab must move through pages 0, 1, 2 and back to 1.
    // The last step pumps, so painting is done, and then reads a pixel 40 across and 4 down inside
    // the sheet's frame.
    RunSheet({note, Press("Ctrl+Tab"), note, Press("Ctrl+PageDown"), note, Press("Ctrl+Shift+Tab"), note,
              [&](HWND sheet) {
                  active = GetActiveWindow() == sheet;
                  RECT frame{};
                  GetWindowRect(sheet, &frame);
                  usertest::Pump();
                  caption = platform::Display::Instance().Screen().Pixel(frame.left + 40, frame.top + 4);
              }},
             [](HWND sheet) { PostMessageW(sheet, WM_CLOSE, 0, 0); });
    // reply refers to this fixture and child, so it is removed before the test ends.
    usertest::MessageRecorder::Instance().reply = nullptr;
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 1}));
    EXPECT_TRUE(active);
    EXPECT_EQ(caption, 0x000080u) << "the active caption's navy";
    EXPECT_EQ(GetFocus(), child) << "the owner has its focus back";
}

TEST_F(PropertySheetTest, SheetMessages)
{
    // PSM_CANCELTOCLOSE disables Cancel and renames OK "Close", and OK stays the default button.
    // The WM_CLOSE posted afterwards therefore does not cancel, and the IDOK that follows applies.
    RunSheet({}, [&](HWND sheet) {
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        // Page 0's DWL_USER holds the index 0 that PageProc stored.
        EXPECT_EQ(GetWindowLongPtrW(page, DWL_USER), 0);
        HWND tab = PropSheet_GetTabControl(sheet);
        EXPECT_EQ(ControlId(tab), IDC_PROPSHEET_TABCONTROL);
        // PageProc returns FALSE to PSM_QUERYSIBLINGS, so the sheet reports 0.
        EXPECT_EQ(PropSheet_QuerySiblings(sheet, 5, 6), 0) << "no page answers";
        SendMessageW(sheet, PSM_CANCELTOCLOSE, 0, 0);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, IDCANCEL)));
        WCHAR text[16] = {};
        GetWindowTextW(GetDlgItem(sheet, IDOK), text, 16);
        EXPECT_EQ(std::u16string(text), u"Close");
        EXPECT_EQ(SendMessageW(sheet, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
        PostMessageW(sheet, WM_CLOSE, 0, 0);
        PostMessageW(sheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(gEvents.back(), "0 apply 1") << "Cancel was disabled, so only OK closed the sheet";
}

// A sheet from the resource library: its caption string id and one (template id, title string id)
// pair per page.
struct ProgramSheet {
    const char* name;
    UINT caption;
    std::vector<std::pair<UINT, UINT>> pages;  // template, title
};

// The program's own sheets from its resource library (the task editor's three pages, the
// options' four) on the handheld's screen: the sheet keeps to the screen, every control of
// every page lies inside the page, and each tab is named from its string. Each page is
// written out for the eye.
TEST_F(PropertySheetTest, TheProgramsOwnPagesFitTheHandheldsSheet)
{
    // Registers the date control classes before any of the library's pages is made.
    HINSTANCE resources = bartest::ProgramResources();
    ASSERT_TRUE(resources) << "VKRESDLL.dll not found; VARNOCK_BIN_DIR unset?";
    INITCOMMONCONTROLSEX init{sizeof init, ICC_DATE_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&init));
    const ProgramSheet sheets[] = {
        {"task", IDS_TASK_SHEET,
         {{IDD_TASK_GENERAL, IDS_TASK_SHEET}, {IDD_TASK_CATEGORIES, IDS_TASK_PAGE_CATEGORIES},
          {IDD_TASK_NOTES, IDS_TASK_PAGE_NOTES}}},
        {"options", IDS_OPT_SHEET,
         {{IDD_OPTIONS_VIEW, IDS_OPT_PAGE_VIEW}, {IDD_OPTIONS_GENERAL, IDS_OPT_PAGE_GENERAL},
          {IDD_OPTIONS_SORT, IDS_OPT_PAGE_SORT}, {IDD_OPTIONS_FONTS, IDS_OPT_PAGE_FONTS}}},
    };
    for (const ProgramSheet& each : sheets) {
        SCOPED_TRACE(each.name);
        std::vector<PROPSHEETPAGEW> programPages;
        for (const auto& [templateId, title] : each.pages) {
            PROPSHEETPAGEW page{};
            page.dwSize = sizeof(PROPSHEETPAGEW);
            page.dwFlags = PSP_USETITLE;
            page.hInstance = resources;
            page.pszTemplate = MAKEINTRESOURCEW(templateId);
            page.pszTitle = MAKEINTRESOURCEW(title);
            page.pfnDlgProc = PageProc;
            // Each page's lParam is its position in the list, so PageProc logs indices 0 to n-1.
            page.lParam = static_cast<LPARAM>(programPages.size());
            programPages.push_back(page);
        }
        // The header now points into programPages. That vector has to stay alive until RunSheet
        // returns, and it does, since both live in the same loop iteration.
        header.hInstance = resources;
        header.pszCaption = MAKEINTRESOURCEW(each.caption);
        header.nPages = static_cast<UINT>(programPages.size());
        header.ppsp = programPages.data();
        RECT sheetRect{};
        std::vector<std::u16string> titles;
        std::vector<std::string> outside;
        std::vector<Step> steps;
        for (size_t i = 0; i < programPages.size(); ++i) {
            // One step per page; i is captured by value and the result vectors by reference. Each
            // step selects page i, repaints, records every child whose window rectangle leaves the
            // page rectangle, and reads tab i's text. When VARNOCK_TEST_DIR is set, it also writes
            // the screen to a PNG.
            steps.push_back([&, i](HWND sheet) {
                PropSheet_SetCurSel(sheet, HPROPSHEETPAGE(), static_cast<int>(i));
                HWND page = PropSheet_GetCurrentPageHwnd(sheet);
                UpdateWindow(sheet);
                RECT area{};
                GetWindowRect(page, &area);
                for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                    RECT rect{};
                    GetWindowRect(child, &rect);
                    if (rect.left < area.left || rect.top < area.top || rect.right > area.right ||
                        rect.bottom > area.bottom)
                        outside.push_back(std::to_string(i) + ": control " + std::to_string(ControlId(child)));
                }
                WCHAR text[64] = {};
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = text;
                item.cchTextMax = 64;
                TabCtrl_GetItem(PropSheet_GetTabControl(sheet), static_cast<int>(i), &item);
                titles.push_back(text);
                if (const char* dir = std::getenv("VARNOCK_TEST_DIR")) {
                    std::string error;
                    std::string file = std::string(dir) + "/propertysheet-" + each.name + "-" + std::to_string(i) + ".png";
                    EXPECT_TRUE(platform::WritePng(platform::Display::Instance().Screen(), file, error)) << error;
                }
            });
        }
        RunSheet(steps, [&](HWND sheet) {
            GetWindowRect(sheet, &sheetRect);
            PostMessageW(sheet, WM_CLOSE, 0, 0);
        });
        // The sheet must measure exactly 240×320.
        EXPECT_EQ(sheetRect.right - sheetRect.left, 240);
        EXPECT_EQ(sheetRect.bottom - sheetRect.top, 320);
        EXPECT_TRUE(outside.empty()) << "controls outside their page: " << ::testing::PrintToString(outside);
        ASSERT_EQ(titles.size(), each.pages.size());
        // Each tab's text must equal the string loaded from that page's title id.
        for (size_t i = 0; i < titles.size(); ++i) {
            WCHAR expected[64] = {};
            LoadStringW(resources, each.pages[i].second, expected, 64);
            EXPECT_EQ(titles[i], std::u16string(expected));
        }
    }
}

// The sheet at both screen sizes, for the eye: the raised tabs, the page, OK and Cancel.
TEST_F(PropertySheetTest, Looks)
{
    // Looks samples three pixels: 2 above tab 1 once it is chosen, the left edge of OK at
    // mid-height, and 3 in from the page's bottom-right corner.
    DWORD tabTop = 0;
    DWORD okFrame = 0;
    DWORD pageFace = 0;
    auto shoot = [](const char* name) {
        if (const char* dir = std::getenv("VARNOCK_TEST_DIR")) {
            std::string error;
            EXPECT_TRUE(platform::WritePng(platform::Display::Instance().Screen(), std::string(dir) + "/" + name, error))
                << error;
        }
    };
    // The second step pumps, so the repaint after the tap is finished before atEnd reads pixels.
    RunSheet({TapTab(1), [](HWND) { usertest::Pump(); }}, [&](HWND sheet) {
        UpdateWindow(sheet);
        HWND tab = PropSheet_GetTabControl(sheet);
        RECT rect{};
        TabCtrl_GetItemRect(tab, 1, &rect);
        POINT top{(rect.left + rect.right) / 2, rect.top - 2};
        ClientToScreen(tab, &top);
        tabTop = commctrltest::ScreenPixel(top.x, top.y);
        RECT ok{};
        GetWindowRect(GetDlgItem(sheet, IDOK), &ok);
        okFrame = commctrltest::ScreenPixel(ok.left, (ok.top + ok.bottom) / 2);
        RECT page{};
        GetWindowRect(PropSheet_GetCurrentPageHwnd(sheet), &page);
        pageFace = commctrltest::ScreenPixel(page.right - 3, page.bottom - 3);
        shoot("propertysheet-240x320.png");
        PostMessageW(sheet, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(tabTop, platform::PixelFromColor(GetSysColor(COLOR_3DLIGHT))) << "the chosen tab raised";
    EXPECT_EQ(okFrame, 0u) << "OK is the default button";
    EXPECT_EQ(pageFace, 0xC0C0C0u) << "the page in the face colour";

    // The second run at 640×480 only takes a screenshot. The 240×320 screen is then restored for
    // later tests.
    platform::InputEvent resize;
    resize.type = platform::InputEvent::Type::Resize;
    resize.width = 640;
    resize.height = 480;
    platform::Display::Instance().Inject(resize);
    usertest::Pump();
    RunSheet({[](HWND) { usertest::Pump(); }}, [&](HWND sheet) {
        UpdateWindow(sheet);
        shoot("propertysheet-640x480.png");
        PostMessageW(sheet, WM_CLOSE, 0, 0);
    });
    resize.width = 240;
    resize.height = 320;
    platform::Display::Instance().Inject(resize);
    usertest::Pump();
}

}  // namespace
