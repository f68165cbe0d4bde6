// The Options sheet run from the task list on a real store: each page filled from the live
// records, driven by taps on its tabs, its controls and keys; the questions asked where a
// cancel would drop changes; OK writing the live records; the records saved either way; and
// what the list does afterwards.
#include "tasklist/tests/TaskListFixture.h"

#include "app/tests/UiDriver.h"

#include "commctrl/PropertySheet.h"
#include "core/Format.h"
#include "loader/Resources.h"
#include "options/FontPage.h"
#include "options/OptionsSheet.h"
#include "commctrl/ColorDialog.h"
#include "commctrl/Header.h"
#include "commctrl/TabControl.h"
#include "display/Display.h"
#include "resources/vkres/ResourceIds.h"
#include "testing/PngFile.h"
#include "user/Input.h"
#include "user/MessageBox.h"
#include "user/ModalLoop.h"

#include <functional>

namespace {

using tasklisttest::ListFixture;
using uitest::SheetPage;
using Step = std::function<void(HWND sheet)>;

Step Press(const std::string& key)
{
    return [key](HWND) { uitest::Key(key.c_str()); };
}

Step TapTab(int index)
{
    return [index](HWND sheet) { uitest::ShowSheetPage(sheet, index); };
}

// A tap in the middle of a control of the current page.
Step Tap(int control)
{
    return [control](HWND sheet) { uitest::TapWindow(uitest::SheetControl(sheet, control)); };
}

// A tap on one of the sheet's own buttons (IDOK, IDCANCEL).
Step TapSheetButton(int id)
{
    return [id](HWND sheet) { uitest::TapWindow(GetDlgItem(sheet, id)); };
}

Step Send(int control, UINT message, WPARAM wParam, LPARAM lParam = 0)
{
    return [=](HWND sheet) { SendDlgItemMessageW(SheetPage(sheet), control, message, wParam, lParam); };
}

std::u16string LineOf(HWND window, UINT lengthMessage, UINT textMessage, int index)
{
    LRESULT length = SendMessageW(window, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return u"<none>";
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    SendMessageW(window, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::vector<std::u16string> ListLines(HWND page, int control)
{
    HWND list = GetDlgItem(page, control);
    std::vector<std::u16string> lines;
    for (int i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i)
        lines.push_back(LineOf(list, LB_GETTEXTLEN, LB_GETTEXT, i));
    return lines;
}

class OptionsSheetTest : public ListFixture {
protected:
    void TearDown() override
    {
        platform::SetModalLoopHook(nullptr);
        platform::Input::Reset();
        ListFixture::TearDown();
    }

    std::u16string String(UINT id)
    {
        WCHAR text[512] = {};
        LoadStringW(resources, id, text, 512);
        return text;
    }

    // Runs the options from the list: one step each time the sheet is idle; message boxes
    // are noted and answered from `answers` in turn (their default once none is left). A
    // sheet still open well after the last step is cancelled by the test.
    void RunOptions(const std::vector<Step>& steps, std::vector<int> answers = {})
    {
        Drive([&] { list->RunOptions(); }, steps, answers);
    }
    // The sheet alone on the list's live records, for the flags it reports.
    OptionsSheetArgs RunSheet(const std::vector<Step>& steps, std::vector<int> answers = {})
    {
        OptionsSheetArgs args{resources, list->ListWindow(), u"Varnock", useKctrl, frameSettings,
                              list->LiveSettings(), *list->Columns()};
        Drive([&] { RunOptionsSheet(args); }, steps, answers);
        return args;
    }
    void Drive(const std::function<void()>& run, const std::vector<Step>& steps, const std::vector<int>& answers)
    {
        size_t round = 0;
        size_t answered = 0;
        asked.clear();
        sheetOpen = false;
        platform::SetModalLoopHook([&](HWND window) {
            if (GetDlgItem(window, COLOR_RED)) {
                // The colour dialog: the colour to choose is typed into its parts, then OK.
                const COLORREF* custom = FontPage::CustomColours();
                customColoursSeen.assign(custom, custom + FontPage::kCustomColourCount);
                SetDlgItemInt(window, COLOR_RED, GetRValue(colourToChoose), FALSE);
                SetDlgItemInt(window, COLOR_GREEN, GetGValue(colourToChoose), FALSE);
                SetDlgItemInt(window, COLOR_BLUE, GetBValue(colourToChoose), FALSE);
                PostMessageW(window, WM_COMMAND, IDOK, 0);
                return;
            }
            if (GetDlgItem(window, platform::MessageBox::kTextId)) {
                WCHAR text[4096] = {};
                GetDlgItemTextW(window, platform::MessageBox::kTextId, text, 4096);
                asked.push_back(text);
                int answer = answered < answers.size() ? answers[answered++] : IDOK;
                EndDialog(window, answer);
                return;
            }
            sheetOpen = true;
            sheet = window;
            if (round < steps.size())
                steps[round](window);
            else if (round > steps.size() + 30)
                EndDialog(window, -5);
            if (IsWindow(window))
                PostMessageW(window, WM_NULL, 0, 0);
            ++round;
        });
        run();
        platform::SetModalLoopHook(nullptr);
    }

    // Notes the commands that reach the frame (here the host), posted or sent.
    void RecordCommands()
    {
        commands.clear();
        hostProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(host, GWLP_WNDPROC));
        SetWindowLongPtrW(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc));
    }
    static LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND)
            commands.push_back(wParam);
        return CallWindowProcW(hostProc, window, message, wParam, lParam);
    }
    static inline std::vector<WPARAM> commands;
    static inline WNDPROC hostProc = nullptr;

    std::vector<std::u16string> asked;
    COLORREF colourToChoose = RGB(0, 0, 0);
    std::vector<COLORREF> customColoursSeen;
    bool sheetOpen = false;
    HWND sheet{};
};

}  // namespace

// Four pages, or three without the fonts page while the Japanese text library is on; the
// sheet in the middle of the screen; the records saved after Cancel too.
TEST_F(OptionsSheetTest, TheSheetHasItsPagesAndSavesEvenWhenCancelled)
{
    for (int kctrl : {0, 1}) {
        SCOPED_TRACE(kctrl);
        Open(kctrl);
        int pages = 0;
        RECT rect{};
        RunOptions({[&](HWND sheet) {
                        pages = TabCtrl_GetItemCount(PropSheet_GetTabControl(sheet));
                        GetWindowRect(sheet, &rect);
                    },
                    TapSheetButton(IDCANCEL)});
        EXPECT_EQ(pages, kctrl ? 3 : 4);
        EXPECT_EQ(rect.left + rect.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_TRUE(asked.empty()) << "nothing changed, nothing asked";
        EXPECT_EQ(ReadNumber(u"DateFormat"), list->LiveSettings().dateFormat) << "saved after Cancel";
        EXPECT_EQ(ReadNumber(u"UseKCTRL"), kctrl);
    }
}

TEST_F(OptionsSheetTest, TheGeneralPageShowsTheFormatAndTheColumnsBothWays)
{
    WriteNumber(u"DateFormat", 2);
    Open();
    std::vector<std::u16string> hidden, shown;
    int format = -2;
    RunOptions({TapTab(1), [&](HWND sheet) {
                    hidden = ListLines(SheetPage(sheet), IDC_HIDDEN_COLUMNS);
                    shown = ListLines(SheetPage(sheet), IDC_SHOWN_COLUMNS);
                    format = static_cast<int>(
                        SendDlgItemMessageW(SheetPage(sheet), IDC_DATE_FORMAT, CB_GETCURSEL, 0, 0));
                },
                Press("Escape")});
    const ColumnSet& columns = *list->Columns();
    auto name = [&](int type) { return std::u16string(columns.descriptors[type].title.Text()); };
    EXPECT_EQ(format, 2);
    EXPECT_EQ(hidden, (std::vector{name(kColumnStartDate), name(kColumnSensitivity), name(kColumnCategories)}));
    EXPECT_EQ(shown, (std::vector{name(kColumnComplete), name(kColumnImportance), name(kColumnDueDate),
                                  name(kColumnSubject)}));
}

// Up and down move the selected shown column and keep it selected; neither moves past the
// ends, and neither does anything without a selection.
TEST_F(OptionsSheetTest, UpAndDownMoveTheSelectedColumnWithinTheEnds)
{
    struct Case {
        int selected;
        int button;
        std::vector<int> order;
        int selectedAfter;
    };
    const int C = kColumnComplete, I = kColumnImportance, D = kColumnDueDate, S = kColumnSubject;
    const Case cases[] = {
        {1, IDC_COLUMN_UP, {I, C, D, S}, 0},   {0, IDC_COLUMN_UP, {C, I, D, S}, 0},
        {2, IDC_COLUMN_DOWN, {C, I, S, D}, 3}, {3, IDC_COLUMN_DOWN, {C, I, D, S}, 3},
        {-1, IDC_COLUMN_UP, {C, I, D, S}, -1}, {-1, IDC_COLUMN_DOWN, {C, I, D, S}, -1},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " " << c.button);
        std::vector<std::u16string> shown;
        int selectedAfter = -2;
        RunOptions({TapTab(1), Send(IDC_SHOWN_COLUMNS, LB_SETCURSEL, static_cast<WPARAM>(c.selected)), Tap(c.button),
                    [&](HWND sheet) {
                        shown = ListLines(SheetPage(sheet), IDC_SHOWN_COLUMNS);
                        selectedAfter = static_cast<int>(
                            SendDlgItemMessageW(SheetPage(sheet), IDC_SHOWN_COLUMNS, LB_GETCURSEL, 0, 0));
                    },
                    Press("Escape")},
                   {IDYES});
        std::vector<std::u16string> expected;
        for (int type : c.order)
            expected.push_back(list->Columns()->descriptors[type].title.Text());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(selectedAfter, c.selected < 0 ? -1 : c.selectedAfter);
    }
    EXPECT_EQ(list->Columns()->TypeAtSlot(0), kColumnComplete) << "every run was cancelled";
}

// Adding the categories column says at once that the list is filled again; removing it
// before the sheet closes takes the refill back. OK gives the list its new columns.
TEST_F(OptionsSheetTest, AddingTheCategoriesColumnAsksForARefillAndRemovingItTakesItBack)
{
    Open();
    const int categoriesLine = 2;  // hidden: start, private, categories
    OptionsSheetArgs added = RunSheet({TapTab(1), Send(IDC_HIDDEN_COLUMNS, LB_SETCURSEL, categoriesLine),
                                       Tap(IDC_COLUMN_ADD), TapSheetButton(IDOK)});
    EXPECT_EQ(asked, std::vector{String(IDS_CATEGORIES_COLUMN_ADDED)});
    EXPECT_EQ(added.refill, 1);
    EXPECT_EQ(list->Columns()->TypeAtSlot(4), kColumnCategories);
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(list->ListWindow())), 5);
    EXPECT_EQ(ReadNumber(u"VCTypeofViewOrder4"), kColumnCategories) << "saved";

    const int lastShown = 4;
    OptionsSheetArgs removed = RunSheet({TapTab(1), Send(IDC_SHOWN_COLUMNS, LB_SETCURSEL, lastShown),
                                         Tap(IDC_COLUMN_REMOVE), Send(IDC_HIDDEN_COLUMNS, LB_SETCURSEL, 2),
                                         Tap(IDC_COLUMN_ADD), Send(IDC_SHOWN_COLUMNS, LB_SETCURSEL, lastShown),
                                         Tap(IDC_COLUMN_REMOVE), TapSheetButton(IDOK)});
    EXPECT_EQ(removed.refill, 0);
    EXPECT_EQ(list->Columns()->TypeAtSlot(4), kNoColumn);
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(list->ListWindow())), 4);

    OptionsSheetArgs cancelled = RunSheet({TapTab(1), Send(IDC_HIDDEN_COLUMNS, LB_SETCURSEL, categoriesLine),
                                           Tap(IDC_COLUMN_ADD), Press("Escape")},
                                          {IDOK, IDYES});
    EXPECT_EQ(cancelled.refill, 1) << "the refill stays asked for after Cancel";
    EXPECT_EQ(list->Columns()->TypeAtSlot(4), kNoColumn);
}

// Cancel after changing the date format asks; No keeps the sheet open with the change
// shown, Yes closes it and the list keeps its format.
TEST_F(OptionsSheetTest, CancellingAChangedDateFormatAsksAndNoKeepsTheSheet)
{
    Open();
    int formatAfterNo = -2;
    bool openAfterNo = false;
    RunOptions({TapTab(1), Send(IDC_DATE_FORMAT, CB_SETCURSEL, 2), Press("Escape"),
                [&](HWND sheet) {
                    openAfterNo = IsWindow(sheet);
                    formatAfterNo =
                        static_cast<int>(SendDlgItemMessageW(SheetPage(sheet), IDC_DATE_FORMAT, CB_GETCURSEL, 0, 0));
                },
                Press("Escape")},
               {IDNO, IDYES});
    EXPECT_EQ(asked, (std::vector{String(IDS_ASK_DISCARD_GENERAL), String(IDS_ASK_DISCARD_GENERAL)}));
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(formatAfterNo, 2);
    EXPECT_EQ(list->LiveSettings().dateFormat, 0);
    EXPECT_EQ(ReadNumber(u"DateFormat"), 0);

    RunOptions({TapTab(1), Send(IDC_DATE_FORMAT, CB_SETCURSEL, 1), TapSheetButton(IDOK)});
    EXPECT_EQ(list->LiveSettings().dateFormat, 1);
    EXPECT_EQ(ReadNumber(u"DateFormat"), 1);
}

// A spacing that none of the eleven lines shows selects nothing, and leaving the page then
// reads 0, which the cancel question counts as a change. (A stored one out of range reads as
// the default, so only a record changed in memory can hold it.)
TEST_F(OptionsSheetTest, ARowSpacingOutsideTheChoicesSelectsNothingAndReadsZero)
{
    Open();
    list->LiveSettings().interlinearHeight = 25;
    int selected = -2;
    int lines = 0;
    RunOptions({[&](HWND sheet) {
                    selected = static_cast<int>(
                        SendDlgItemMessageW(SheetPage(sheet), IDC_ROW_SPACING, CB_GETCURSEL, 0, 0));
                    lines = static_cast<int>(SendDlgItemMessageW(SheetPage(sheet), IDC_ROW_SPACING, CB_GETCOUNT, 0, 0));
                },
                TapTab(1), TapTab(0), TapSheetButton(IDCANCEL)},
               {IDYES});
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(lines, 11);
    EXPECT_EQ(asked, std::vector{String(IDS_ASK_DISCARD_VIEW)});
    EXPECT_EQ(list->LiveSettings().interlinearHeight, 25) << "Yes dropped the change";
}

// A box ticked and cancelled at once is dropped without a question; once the page has been
// left and come back to, the same cancel asks, and No keeps the sheet open.
TEST_F(OptionsSheetTest, TheViewPageAsksOnlyAboutWhatItReadWhenLeft)
{
    Open();
    RunOptions({Tap(IDC_SINGLE_TAP), TapSheetButton(IDCANCEL)});
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(list->LiveSettings().useSingleTap, 0);

    bool openAfterNo = false;
    RunOptions({Tap(IDC_SINGLE_TAP), TapTab(2), TapTab(0), TapSheetButton(IDCANCEL),
                [&](HWND sheet) { openAfterNo = IsWindow(sheet) && IsWindowVisible(sheet); }, TapSheetButton(IDCANCEL)},
               {IDNO, IDYES});
    EXPECT_EQ(asked, (std::vector{String(IDS_ASK_DISCARD_VIEW), String(IDS_ASK_DISCARD_VIEW)}));
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(list->LiveSettings().useSingleTap, 0);
    EXPECT_EQ(ReadNumber(u"UseSingleTap"), 0);
}

// OK writes the nine values; the list then tells of the changes that wait for the next start
// or show at once: the Japanese text switch, the row spacing, the status bar (put back for
// the frame's toggle, which is posted once) and the header.
TEST_F(OptionsSheetTest, TheViewPagesChangesReachTheRecordsTheRegistryAndTheList)
{
    Open();
    ASSERT_EQ(frameSettings.showStatusBar, 1);
    RecordCommands();
    const Settings defaults = list->LiveSettings();
    RunOptions({Tap(IDC_USE_KCTRL), Tap(IDC_SHOW_COLUMN_HEADER), Tap(IDC_SHOW_STATUS_BAR), Tap(IDC_SINGLE_TAP),
                Tap(IDC_RESORT_AUTOMATICALLY), Tap(IDC_REFRESH_AUTOMATICALLY), Tap(IDC_USE_POOM_DISPLAY),
                Tap(IDC_RIGHT_HANDED), Send(IDC_ROW_SPACING, CB_SETCURSEL, 4), TapSheetButton(IDOK)});
    EXPECT_EQ(asked, (std::vector{String(IDS_KCTRL_NEXT_START), String(IDS_ROW_SPACING_CHANGED)}));
    const Settings& settings = list->LiveSettings();
    struct Value {
        const char16_t* name;
        int live;
    };
    const Value values[] = {
        {u"UseKCTRL", useKctrl},
        {u"ShowColumnHeader", settings.showColumnHeader},
        {u"UseSingleTap", settings.useSingleTap},
        {u"ResortAutomatically", settings.resortAutomatically},
        {u"RefreshAutomatically", settings.refreshAutomatically},
        {u"UsePOOMItemDisplay", settings.usePoomItemDisplay},
        {u"RightHanded", settings.rightHanded},
        {u"InterlinearHeight", settings.interlinearHeight},
    };
    const int before[] = {0, defaults.showColumnHeader, defaults.useSingleTap, defaults.resortAutomatically,
                          defaults.refreshAutomatically, defaults.usePoomItemDisplay, defaults.rightHanded, 4};
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(i);
        int expected = i + 1 < std::size(values) ? !before[i] : before[i];
        EXPECT_EQ(values[i].live, expected);
        EXPECT_EQ(ReadNumber(values[i].name), expected);
    }
    EXPECT_EQ(ReadNumber(u"ShowStatusBar"), 0);
    EXPECT_EQ(frameSettings.showStatusBar, 1) << "put back for the frame's toggle";
    usertest::Pump();
    EXPECT_EQ(commands, std::vector<WPARAM>{IDM_TOGGLE_STATUS_BAR});
    EXPECT_EQ(GetWindowLongW(list->ListWindow(), GWL_STYLE) & LVS_NOCOLUMNHEADER,
              settings.showColumnHeader ? 0 : static_cast<LONG>(LVS_NOCOLUMNHEADER));
}

// Leaving the sort order page with an empty key before a used one, or one column twice, is
// refused with its message; the cancel then asks about the keys read there.
TEST_F(OptionsSheetTest, TheSortOrderPageRefusesAGapOrAColumnUsedTwice)
{
    // Lines of each key's combo: none, then the shown columns.
    constexpr int kNone = 0, kComplete = 1, kImportance = 2, kDue = 3, kSubject = 4;
    struct Case {
        int a, b, c;
        const char16_t* letter;  // of the empty key reported, or null
        bool duplicate;
    };
    const Case cases[] = {
        {kNone, kImportance, kNone, u"A", false},  {kSubject, kNone, kDue, u"B", false},
        {kSubject, kImportance, kSubject, nullptr, true}, {kSubject, kNone, kSubject, u"B", false},
        {kSubject, kImportance, kDue, nullptr, false}, {kNone, kNone, kNone, nullptr, false},
        {kComplete, kDue, kImportance, nullptr, false},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << c.b << c.c);
        int pageAfterLeaving = -1;
        RunOptions({TapTab(2), Send(IDC_SORT_KEY_A, CB_SETCURSEL, c.a), Send(IDC_SORT_KEY_B, CB_SETCURSEL, c.b),
                    Send(IDC_SORT_KEY_C, CB_SETCURSEL, c.c), TapTab(0),
                    [&](HWND sheet) { pageAfterLeaving = TabCtrl_GetCurSel(PropSheet_GetTabControl(sheet)); },
                    TapSheetButton(IDCANCEL)},
                   {IDOK, IDYES});
        std::vector<std::u16string> expected;
        if (c.letter) {
            WCHAR text[512] = {};
            wsprintfW(text, String(IDS_SORT_EMPTY_KEY_FMT).c_str(), static_cast<int>(c.letter[0]));
            expected.push_back(text);
        } else if (c.duplicate) {
            expected.push_back(String(IDS_SORT_DUPLICATE_KEY));
        }
        bool refused = !expected.empty();
        EXPECT_EQ(pageAfterLeaving, refused ? 2 : 0);
        if (refused)  // the cancel goes to the page still shown; the view page has no changes
            expected.push_back(String(IDS_ASK_DISCARD_SORT));
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(list->Columns()->sortKeys[0].type, kColumnSubject) << "cancelled";
    }
}

// OK with changed keys gives them to the column model, saves them and re-sorts the list;
// OK without changes leaves the re-sort flag at 0. Keys past the third are kept.
TEST_F(OptionsSheetTest, ChangedSortKeysAreAppliedSavedAndResorted)
{
    AddAll({{.subject = u"a", .due = 3}, {.subject = u"b", .due = 1, .importance = kImportanceHigh},
            {.subject = u"c", .due = 2}});
    Open();
    list->Columns()->sortKeys[3] = SortKey{kColumnComplete, kSortDescending};
    OptionsSheetArgs unchanged = RunSheet({TapTab(2), TapSheetButton(IDOK)});
    EXPECT_EQ(unchanged.resort, 0);
    EXPECT_TRUE(asked.empty());

    RunOptions({TapTab(2), Send(IDC_SORT_KEY_A, CB_SETCURSEL, 3), Tap(IDC_SORT_A_DESCENDING),
                Send(IDC_SORT_KEY_B, CB_SETCURSEL, 0), Send(IDC_SORT_KEY_C, CB_SETCURSEL, 0), TapSheetButton(IDOK)});
    const SortKey* keys = list->Columns()->sortKeys;
    EXPECT_EQ(keys[0].type, kColumnDueDate);
    EXPECT_EQ(keys[0].direction, kSortDescending);
    EXPECT_EQ(keys[1].type, kNoColumn);
    EXPECT_EQ(keys[3].type, kColumnComplete) << "the fourth key is kept";
    std::vector<BYTE> saved = ReadValue(u"DefaultSortOrder");
    ASSERT_EQ(saved.size(), sizeof(SortKey) * kSortKeyCount);
    EXPECT_EQ(std::memcmp(saved.data(), keys, saved.size()), 0);
    EXPECT_EQ(Subjects(), (std::vector<std::u16string>{u"a", u"c", u"b"})) << "latest due date first";
}

// A key whose column is no longer shown stands on the none line; with a later key set the
// page cannot be confirmed until it is mended.
TEST_F(OptionsSheetTest, AKeyOnAHiddenColumnShowsAsNone)
{
    Open();
    list->Columns()->sortKeys[0] = SortKey{kColumnStartDate, kSortDescending};
    int lineA = -2;
    RunOptions({TapTab(2),
                [&](HWND sheet) {
                    lineA = static_cast<int>(SendDlgItemMessageW(SheetPage(sheet), IDC_SORT_KEY_A, CB_GETCURSEL, 0, 0));
                },
                TapSheetButton(IDOK), TapSheetButton(IDCANCEL)},
               {IDOK, IDYES});
    EXPECT_EQ(lineA, 0);
    ASSERT_FALSE(asked.empty());
    WCHAR text[512] = {};
    wsprintfW(text, String(IDS_SORT_EMPTY_KEY_FMT).c_str(), static_cast<int>(u'A'));
    EXPECT_EQ(asked[0], std::u16string(text));
    EXPECT_EQ(list->Columns()->sortKeys[0].type, kColumnStartDate) << "refused, then cancelled";
}

namespace {

constexpr int kFontsTab = 3;

// The face line of the family, and the face chosen as the combo box reports a choice.
Step ChooseFace(const char16_t* face)
{
    return [face](HWND sheet) {
        HWND page = SheetPage(sheet);
        LRESULT line = SendDlgItemMessageW(page, IDC_FONT_FACE, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(face));
        ASSERT_GE(line, 0) << "face not offered";
        SendDlgItemMessageW(page, IDC_FONT_FACE, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_FONT_FACE, CBN_SELCHANGE),
                     static_cast<LPARAM>(GetDlgItem(page, IDC_FONT_FACE).value));
    };
}

Step ChooseSize(const char16_t* size)
{
    return [size](HWND sheet) {
        LRESULT line = SendDlgItemMessageW(SheetPage(sheet), IDC_FONT_SIZE, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(size));
        ASSERT_GE(line, 0) << "size not offered";
        SendDlgItemMessageW(SheetPage(sheet), IDC_FONT_SIZE, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
    };
}

}  // namespace

// A scalable face at 12 pixels gives the frame font and all five row fonts height -12 and
// width 6; each row class's bold and italic come from its boxes, unchecked giving 400.
TEST_F(OptionsSheetTest, TheFontsPageGivesOneFaceAndSizeToEveryFont)
{
    Open();
    OptionsSheetArgs args = RunSheet({TapTab(kFontsTab), ChooseFace(u"DejaVu Sans"), ChooseSize(u"12"),
                                      Send(IDC_FONT_BOLD_FIRST + 1, BM_SETCHECK, BST_CHECKED),
                                      Send(IDC_FONT_ITALIC_FIRST + 3, BM_SETCHECK, BST_CHECKED),
                                      Send(IDC_FONT_BOLD_FIRST + 4, BM_SETCHECK, BST_UNCHECKED),
                                      TapSheetButton(IDOK)});
    EXPECT_EQ(args.fontsChanged, 1);
    const LOGFONTW& frame = frameSettings.frameFont.logFont;
    EXPECT_EQ(std::u16string(frame.lfFaceName), u"DejaVu Sans");
    EXPECT_EQ(frame.lfHeight, -12);
    EXPECT_EQ(frame.lfWidth, 6);
    for (int k = 0; k < kRowClassCount; ++k) {
        SCOPED_TRACE(k);
        const LOGFONTW& row = list->LiveSettings().viewFonts[k].logFont;
        EXPECT_EQ(std::u16string(row.lfFaceName), u"DejaVu Sans");
        EXPECT_EQ(row.lfHeight, -12);
        EXPECT_EQ(row.lfWidth, 6);
        EXPECT_EQ(row.lfWeight, k == 1 ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(row.lfItalic, k == 3 ? 1 : 0);
    }
    std::vector<BYTE> saved = ReadValue(u"FrameWindowFont");
    ASSERT_EQ(saved.size(), sizeof(LOGFONTW));
    EXPECT_EQ(std::memcmp(saved.data(), &frame, saved.size()), 0);
    saved = ReadValue(u"ViewFont1");
    ASSERT_EQ(saved.size(), sizeof(FontSpec));
    EXPECT_EQ(std::memcmp(saved.data(), &list->LiveSettings().viewFonts[1], saved.size()), 0);
}

// OK on the untouched page still flags the fonts; the list remakes them and the frame's
// status bar is hidden and shown again to take the new font.
TEST_F(OptionsSheetTest, OKOnTheUntouchedFontsPageStillRemakesTheFonts)
{
    Open();
    OptionsSheetArgs args = RunSheet({TapTab(kFontsTab), TapSheetButton(IDOK)});
    EXPECT_EQ(args.fontsChanged, 1);
    RecordCommands();
    RunOptions({TapTab(kFontsTab), TapSheetButton(IDOK)});
    usertest::Pump();
    EXPECT_EQ(commands, (std::vector<WPARAM>{IDM_TOGGLE_STATUS_BAR, IDM_TOGGLE_STATUS_BAR}));
}

// A colour changed and then cancelled asks; No keeps the sheet open, Yes closes it and the
// colour stays. The colour dialog starts with sixteen white custom colours each time.
TEST_F(OptionsSheetTest, ACancelledColourAsksAndStaysAsItWas)
{
    Open();
    COLORREF before = list->LiveSettings().viewFonts[2].colour;
    colourToChoose = RGB(10, 20, 30);
    bool openAfterNo = false;
    OptionsSheetArgs args =
        RunSheet({TapTab(kFontsTab), Tap(IDC_FONT_COLOUR_FIRST + 2), TapSheetButton(IDCANCEL),
                  [&](HWND sheet) { openAfterNo = IsWindow(sheet) && IsWindowVisible(sheet); }, TapSheetButton(IDCANCEL)},
                 {IDNO, IDYES});
    EXPECT_EQ(customColoursSeen, std::vector<COLORREF>(FontPage::kCustomColourCount, RGB(255, 255, 255)));
    EXPECT_EQ(asked, (std::vector{String(IDS_ASK_DISCARD_CHANGES), String(IDS_ASK_DISCARD_CHANGES)}));
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(list->LiveSettings().viewFonts[2].colour, before);
    EXPECT_EQ(args.fontsChanged, 0);

    RunSheet({TapTab(kFontsTab), Tap(IDC_FONT_COLOUR_FIRST + 2), TapSheetButton(IDOK)});
    EXPECT_EQ(list->LiveSettings().viewFonts[2].colour, RGB(10, 20, 30));
}
