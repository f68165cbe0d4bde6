// The task editor: its three pages over a record, the change test behind OK, the date
// order check, the cancel question, categories ticked and written back, the notes shown;
// driven by taps and keys inside the sheet's modal loop.
#include "editor/TaskEditor.h"

#include "app/tests/UiDriver.h"
#include "commctrl/PropertySheet.h"
#include "commctrl/DateTimePick.h"
#include "commctrl/TabControl.h"
#include "editor/CategoryCheckList.h"
#include "editor/tests/CategoryDatabase.h"
#include "loader/Loader.h"
#include "options/Settings.h"
#include "resources/vkres/ResourceIds.h"
#include "text/KanjiControls.h"
#include "text/TextView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using uitest::ModalDriver;

namespace {

// The library is loaded once per process and kept for every test that follows. When
// VARNOCK_BIN_DIR is set, that directory is made the program directory before loading. A null
// handle fails the assertion in SetUp.
HMODULE Resources()
{
    static HMODULE module = [] {
        if (const char* bin = std::getenv("VARNOCK_BIN_DIR"))
            platform::SetProgramDirectory(bin);
        return LoadLibraryW(u"VKRESDLL.dll");
    }();
    return module;
}

// Minutes, seconds and the day of the week stay zero. The hour is only set by the case where the
// start and due fall on the same day.
SYSTEMTIME Day(int year, int month, int day, int hour = 0)
{
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    return time;
}

void Press(HWND window, int id)
{
    uitest::TapWindow(GetDlgItem(window, id));
}
std::u16string Text(const WString& text)
{
    return text.Text();
}

// Each test gets a new owner window and the same three categories, Work 1, Home 2 and Errands 3.
// TapCategoryBox looks up rows by these numbers.
class TaskEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Input::Reset();
        ASSERT_TRUE(Resources());
        INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES | ICC_DATE_CLASSES};
        InitCommonControlsEx(&init);
        // The binding is made current before any window is created, and TearDown clears it after
        // the owner is gone.
        KanjiControls::SetCurrent(&binding);
        RegisterTextViewClass(HINSTANCE());
        // The window sits at y 26 and is 274 pixels high, which is the 320-pixel screen minus 46.
        // LooksRightOnBothScreens sizes it the same way.
        owner = CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 26, 240, 274, HWND(), HMENU(), HINSTANCE(), nullptr);
        frameFont.SetDefault();
        categorytest::WriteCategories({{u"Work", 1}, {u"Home", 2}, {u"Errands", 3}});
        uitest::Pump();
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        uitest::Pump();
        KanjiControls::SetCurrent(nullptr);
        platform::Input::Reset();
    }

    // The editor is kept in a field while Run is under way, so driver steps can reach CheckList
    // and NotesView. It is null again after Run returns. The result is the editor's change flag,
    // which these tests expect to be 1 or 0.
    int Run(TaskRecord& record, int singleTap = 0)
    {
        editor = new TaskEditor(HINSTANCE(), Resources(), owner, u"Varnock", useKctrl, frameFont, settings, singleTap);
        int changed = editor->Run(record);
        delete editor;
        editor = nullptr;
        return changed;
    }

    // The box of a category's row on the categories page.
    void TapCategoryBox(const char16_t* name)
    {
        // The row is found by its lParam, which holds the category's number. The tap lands 5
        // pixels in from the row's left edge and halfway down the row.
        CategoryCheckList* list = editor->CheckList();
        LVFINDINFOW find{};
        find.flags = LVFI_PARAM;
        find.lParam = list->Categories().NumberOf(WString(name));
        RECT row{};
        ListView_GetItemRect(list->Window(), ListView_FindItem(list->Window(), -1, &find), &row, LVIR_BOUNDS);
        uitest::Tap(list->Window(), POINT{row.left + 5, (row.top + row.bottom) / 2});
    }

    // The body has two lines joined by CR LF, which the notes test counts as 2. The start, May 1,
    // is before the due date, May 9, so OK is accepted.
    static TaskRecord Sample()
    {
        TaskRecord record;
        record.Oid = 77;
        record.Subject = u"Renew the passport";
        record.Categories = u"Errands";
        record.StartDate.Set(Day(2003, 5, 1));
        record.DueDate.Set(Day(2003, 5, 9));
        record.Body = u"Photos first.\r\nForm 12b.";
        return record;
    }

    categorytest::TemporaryDevice device;
    KanjiControls binding;
    int useKctrl = 0;
    FontSpec frameFont{};
    Settings settings;
    HWND owner{};
    TaskEditor* editor = nullptr;
};

}  // namespace

TEST_F(TaskEditorTest, OkWithoutChangesReportsNoChangeAndShowsTheFields)
{
    const struct {
        LONG sensitivity;
        LONG importance;
        int entry;
    } cases[] = {{0, 2, 0}, {0, 1, 1}, {0, 0, 2}, {2, 2, 0}, {2, 1, 1}, {2, 0, 2}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "sensitivity " << each.sensitivity << ", importance " << each.importance);
        TaskRecord record = Sample();
        record.Sensitivity = each.sensitivity;
        record.Importance = each.importance;
        LRESULT entry = -1;
        UINT privateMark = 9;
        std::u16string subject, caption;
        // Each step gets the window that is up at its turn, and Finished is true once every step
        // has run.
        ModalDriver driver({[&](HWND sheet) {
            caption = uitest::WindowText(sheet);
            subject = uitest::WindowText(uitest::SheetControl(sheet, IDC_TASK_SUBJECT));
            entry = SendMessageW(uitest::SheetControl(sheet, IDC_TASK_IMPORTANCE), CB_GETCURSEL, 0, 0);
            privateMark = IsDlgButtonChecked(uitest::SheetPage(sheet), static_cast<int>(IDC_TASK_PRIVATE));
            Press(sheet, IDOK);
        }});
        // The copy taken before Run lets Differs show that OK with nothing changed leaves every
        // field as it was.
        TaskRecord before = record;
        EXPECT_EQ(Run(record), 0);
        EXPECT_TRUE(driver.Finished());
        EXPECT_EQ(caption, u"Task");
        EXPECT_EQ(subject, u"Renew the passport");
        EXPECT_EQ(entry, each.entry);
        EXPECT_EQ(privateMark, each.sensitivity == 2 ? 1u : 0u);
        EXPECT_FALSE(TaskRecord::Differs(record, before));
    }
}

TEST_F(TaskEditorTest, ANewTaskLeftAtItsDefaultsIsNoChangeButOneTickedCategoryIs)
{
    {
        ModalDriver driver({[&](HWND sheet) { Press(sheet, IDOK); }});
        TaskRecord fresh;
        EXPECT_EQ(Run(fresh), 0);
    }
    // Showing page 1 is its own step, so the list exists before the tap.
    ModalDriver driver({[&](HWND sheet) { uitest::ShowSheetPage(sheet, 1); }, [&](HWND) { TapCategoryBox(u"Home"); },
                        [&](HWND sheet) { Press(sheet, IDOK); }});
    TaskRecord fresh;
    EXPECT_EQ(Run(fresh), 1);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(Text(fresh.Categories), u"Home");
}

TEST_F(TaskEditorTest, EditsOfTheGeneralPageReachTheRecord)
{
    ModalDriver driver({[&](HWND sheet) {
        uitest::TapWindow(uitest::SheetControl(sheet, IDC_TASK_SUBJECT));
        uitest::Key("End");
        uitest::Type(u" today");
        SendMessageW(uitest::SheetControl(sheet, IDC_TASK_IMPORTANCE), CB_SETCURSEL, 2, 0);
        uitest::TapWindow(uitest::SheetControl(sheet, IDC_TASK_COMPLETE));
        uitest::TapWindow(uitest::SheetControl(sheet, IDC_TASK_PRIVATE));
        // GDT_NONE clears the due date, and the record reads it back as unset. The start date is
        // left alone and stays on day 1.
        SendMessageW(uitest::SheetControl(sheet, IDC_TASK_DUE), DTM_SETSYSTEMTIME, GDT_NONE, 0);
    },
                        [&](HWND sheet) { Press(sheet, IDOK); }});
    TaskRecord record = Sample();
    record.Importance = kImportanceHigh;
    EXPECT_EQ(Run(record), 1);
    EXPECT_EQ(Text(record.Subject), u"Renew the passport today");
    EXPECT_EQ(record.Importance, kImportanceLow);
    EXPECT_TRUE(record.Complete);
    EXPECT_EQ(record.Sensitivity, kSensitivityPrivate);
    EXPECT_FALSE(record.DueDate.IsSet());
    EXPECT_EQ(record.StartDate.Time().wDay, 1);
}

TEST_F(TaskEditorTest, AnOddPrivateMarkReadsBackAsNotPrivate)
{
    // Only 2 reads back as private. Sensitivity 1 or 3 comes back as normal, and because that
    // differs from the value that came in, OK reports a change.
    for (LONG odd : {1, 3}) {
        ModalDriver driver({[&](HWND sheet) { Press(sheet, IDOK); }});
        TaskRecord record = Sample();
        record.Sensitivity = odd;
        EXPECT_EQ(Run(record), 1);
        EXPECT_EQ(record.Sensitivity, kSensitivityNormal);
    }
}

TEST_F(TaskEditorTest, AStartAfterTheDueDateKeepsTheGeneralPage)
{
    const struct {
        const char* name;
        SYSTEMTIME start;
        SYSTEMTIME due;
        bool startSet, dueSet;
        bool refused;
    } cases[] = {
        {"a day later", Day(2003, 5, 10), Day(2003, 5, 9), true, true, true},
        {"the same day, later in it", Day(2003, 5, 9, 15), Day(2003, 5, 9, 9), true, true, true},
        {"in order", Day(2003, 5, 8), Day(2003, 5, 9), true, true, false},
        {"no due date", Day(2003, 5, 10), Day(2003, 5, 9), true, false, false},
        {"no start date", Day(2003, 5, 10), Day(2003, 5, 9), false, true, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        TaskRecord record = Sample();
        // Both dates are cleared first, so only the dates the case chooses are set.
        record.StartDate.SetUnset();
        record.DueDate.SetUnset();
        if (each.startSet)
            record.StartDate.Set(each.start);
        if (each.dueSet)
            record.DueDate.Set(each.due);
        std::u16string said;
        int pageAfter = -1;
        // Ctrl+Tab tries to leave the general page. When the dates are refused, a message box
        // comes up first, and Enter closes it.
        std::vector<ModalDriver::Step> steps{[&](HWND sheet) { uitest::Key("Ctrl+Tab"); }};
        if (each.refused) {
            steps.push_back([&](HWND box) {
                said = uitest::WindowText(GetDlgItem(box, 0xFFFF));
                uitest::Key("Enter");
            });
            steps.push_back([&](HWND sheet) {
                pageAfter = TabCtrl_GetCurSel(PropSheet_GetTabControl(sheet));
                Press(sheet, IDOK);
            });
            // OK is refused by the same date check. Cancel then closes without a question, because
            // no field was edited.
            steps.push_back([&](HWND box) { uitest::Key("Enter"); });  // OK refused alike
            steps.push_back([&](HWND sheet) { Press(sheet, IDCANCEL); });  // nothing changed: no question
        } else {
            steps.push_back([&](HWND sheet) {
                pageAfter = TabCtrl_GetCurSel(PropSheet_GetTabControl(sheet));
                Press(sheet, IDCANCEL);
            });
        }
        ModalDriver driver(std::move(steps));
        Run(record);
        EXPECT_TRUE(driver.Finished());
        if (each.refused) {
            EXPECT_EQ(said, u"The start date is after the due date. Please change one of them.");
            // A refusal keeps the general page (0). When the dates are accepted, or one of them is
            // unset, the sheet moves on to page 1.
            EXPECT_EQ(pageAfter, 0);
        } else {
            EXPECT_EQ(pageAfter, 1);
        }
    }
}

TEST_F(TaskEditorTest, CancelAsksOnlyAfterChangesAndNoKeepsThem)
{
    std::u16string question, subjectAfterNo;
    // Typing a character makes a change, so Cancel asks. No returns to the sheet with the edit
    // still there, and the second Cancel with Yes throws it away.
    ModalDriver driver({[&](HWND sheet) {
                            uitest::TapWindow(uitest::SheetControl(sheet, IDC_TASK_SUBJECT));
                            uitest::Key("End");
                            uitest::Type(u"!");
                            Press(sheet, IDCANCEL);
                        },
                        [&](HWND box) {
                            question = uitest::WindowText(GetDlgItem(box, 0xFFFF));
                            Press(box, IDNO);
                        },
                        [&](HWND sheet) {
                            subjectAfterNo = uitest::WindowText(uitest::SheetControl(sheet, IDC_TASK_SUBJECT));
                            Press(sheet, IDCANCEL);
                        },
                        [&](HWND box) { Press(box, IDYES); }});
    TaskRecord record = Sample();
    EXPECT_EQ(Run(record), 0);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(question, u"Discard your changes?");
    EXPECT_EQ(subjectAfterNo, u"Renew the passport!");
    EXPECT_EQ(Text(record.Subject), u"Renew the passport") << "back as it came in";

    // Without changes, Cancel needs no second step. If a question box came up, the driver would
    // not finish.
    ModalDriver quiet({[&](HWND sheet) { Press(sheet, IDCANCEL); }});
    EXPECT_EQ(Run(record), 0);
    EXPECT_TRUE(quiet.Finished()) << "no question without changes";
}

TEST_F(TaskEditorTest, CancelFromTheOtherPagesAsksAboutChangesOfEveryPage)
{
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        bool asked = false;
        ModalDriver driver({[&](HWND sheet) {
                                // The change is made on the general page before moving to another
                                // page, so the question on cancel covers pages other than the
                                // current one.
                                uitest::TapWindow(GetDlgItem(uitest::SheetPage(sheet), static_cast<int>(IDC_TASK_COMPLETE)));
                                uitest::ShowSheetPage(sheet, page);
                            },
                            [&](HWND sheet) { Press(sheet, IDCANCEL); },
                            [&](HWND box) {
                                asked = true;
                                Press(box, IDYES);
                            }});
        TaskRecord record = Sample();
        EXPECT_EQ(Run(record), 0);
        EXPECT_TRUE(asked);
        EXPECT_FALSE(record.Complete);
    }
}

TEST_F(TaskEditorTest, TheCategoriesPageTicksTheTasksCategoriesFirstAndWritesThemSorted)
{
    const struct {
        const char* name;
        const char16_t* given;
        std::vector<const char16_t*> taps;
        const char16_t* stored;
        int changed;
    } cases[] = {
        {"rewritten in order", u"Work, Home", {}, u"Home, Work", 1},
        {"unknown name dropped", u"Errands, Moon", {}, u"Errands", 1},
        {"as stored already", u"Errands", {}, u"Errands", 0},
        {"all unticked", u"Errands", {u"Errands"}, u"", 1},
        {"none given, one ticked", u"", {u"Work"}, u"Work", 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        std::u16string firstRow;
        ModalDriver driver({[&](HWND sheet) { uitest::ShowSheetPage(sheet, 1); },
                            [&](HWND sheet) {
                                CategoryCheckList* list = editor->CheckList();
                                LVITEMW item{};
                                item.mask = LVIF_PARAM;
                                // The zeroed item asks for row 0, which is the first row of the
                                // list as shown.
                                ListView_GetItem(list->Window(), &item);
                                if (list->Categories().IsTicked(static_cast<LONG>(item.lParam)))
                                    firstRow = list->Categories().NameOf(static_cast<LONG>(item.lParam)).Text();
                                for (const char16_t* name : each.taps)
                                    TapCategoryBox(name);
                            },
                            [&](HWND sheet) { Press(sheet, IDOK); }});
        TaskRecord record = Sample();
        record.Categories = each.given;
        EXPECT_EQ(Run(record), each.changed);
        EXPECT_EQ(Text(record.Categories), each.stored);
        // This check is only made when the task brings categories and nothing is tapped. Even
        // "Errands, Moon" has Errands ticked.
        if (*each.given && each.taps.empty()) {
            EXPECT_FALSE(firstRow.empty()) << "a ticked category in the first row";
        }
    }
}

TEST_F(TaskEditorTest, TheNotesPageShowsTheNotesAndChangesNothing)
{
    int lines = 0;
    ModalDriver driver({[&](HWND sheet) { uitest::ShowSheetPage(sheet, 2); },
                        [&](HWND sheet) {
                            lines = editor->NotesView()->LineCount();
                            Press(sheet, IDOK);
                        }});
    TaskRecord record = Sample();
    EXPECT_EQ(Run(record), 0);
    EXPECT_EQ(lines, 2);
}

TEST_F(TaskEditorTest, LooksRightOnBothScreens)
{
    const struct {
        int width, height;
        const char* size;
    } screens[] = {{240, 320, "240x320"}, {640, 480, "640x480"}};
    for (const auto& screen : screens) {
        uitest::ResizeScreen(screen.width, screen.height);
        // The owner is kept 26 pixels from the top and 46 pixels shorter than the screen, the same
        // as in SetUp for the 240x320 screen.
        MoveWindow(owner, 0, 26, screen.width, screen.height - 46, TRUE);
        uitest::Pump();
        auto shot = [&](const char* page) {
            uitest::Pump();
            uitest::Screenshot(std::string("editor-") + page + "-" + screen.size + ".png");
        };
        ModalDriver driver({[&](HWND sheet) {
                                shot("general");
                                uitest::ShowSheetPage(sheet, 1);
                            },
                            [&](HWND sheet) {
                                shot("categories");
                                uitest::ShowSheetPage(sheet, 2);
                            },
                            [&](HWND sheet) {
                                shot("notes");
                                Press(sheet, IDOK);
                            }});
        TaskRecord record = Sample();
        record.Categories = u"Home, Errands";
        record.Importance = kImportanceHigh;
        Run(record);
        EXPECT_TRUE(driver.Finished());
    }
    // The screen is put back to 240x320, so later tests get the size that SetUp's owner window is
    // made for.
    uitest::ResizeScreen(240, 320);
    uitest::Pump();
}
