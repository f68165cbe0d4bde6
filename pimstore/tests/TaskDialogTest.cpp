// The store's own task dialog behind ITask::Display, driven by taps and keys inside its
// modal loop: OK stores every field, Cancel, Escape and the close box store nothing, a new
// task exists only once confirmed, a failed save keeps the sheet open with the user's
// changes.
#include "app/tests/UiDriver.h"
#include "commctrl/DateTimePick.h"
#include "commctrl/ListView.h"
#include "commctrl/PropertySheet.h"
#include "commctrl/TabControl.h"
#include "core/Memory.h"
#include "pimstore/TaskDialog.h"
#include "pimstore/tests/StoreFixture.h"

#include <functional>
#include <string>
#include <vector>

using uitest::ModalDriver;

namespace {

using namespace pimstore;

// Taps the sheet's own child with that id, which the tests use for the OK and Cancel buttons.
void Press(HWND sheet, int id)
{
    uitest::TapWindow(GetDlgItem(sheet, id));
}

// The row of a category on the categories page, -1 when the list has none.
int RowOf(HWND sheet, const char16_t* name)
{
    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = name;
    return ListView_FindItem(uitest::SheetControl(sheet, IDC_STORE_CATEGORIES), -1, &find);
}

void TapBox(HWND sheet, const char16_t* name)
{
    HWND list = uitest::SheetControl(sheet, IDC_STORE_CATEGORIES);
    RECT box{};
    // LVIR_ICON gives the row's image area, which is tapped as the tick box; an unknown name gives
    // row -1, so the rect call fails the assertion.
    ASSERT_TRUE(ListView_GetItemRect(list, RowOf(sheet, name), &box, LVIR_ICON));
    uitest::Tap(list, uitest::Centre(box));
}

void SetDay(HWND picker, int year, int month, int day)
{
    // Only the date is set, so the zeroed time fields give midnight, and GDT_VALID marks the
    // picker as holding a date rather than none.
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

// Each test gets the fixture's logged-on store plus a visible owner window, which Display takes as
// the active window to own its sheet.
class TaskDialogTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // Input is reset before and after each test, so keys or taps left from one test cannot
        // reach the next.
        platform::Input::Reset();
        // The 240 by 320 size matches the screen that LooksRightOnBothScreens restores at its end.
        owner = CreateWindowExW(0, u"STATIC", u"Tasks", WS_VISIBLE, 0, 0, 240, 320, HWND(), HMENU(), HINSTANCE(),
                                nullptr);
        // Pumping lets the new window's creation and activation messages run before any test opens
        // the dialog.
        uitest::Pump();
    }
    void TearDown() override
    {
        // The owner goes first and the store last, the reverse of SetUp.
        DestroyWindow(owner);
        uitest::Pump();
        platform::Input::Reset();
        StoreFixture::TearDown();
    }

    // Shows the task's dialog with the steps; Display's result.
    HRESULT Show(ITask* task, std::vector<ModalDriver::Step> steps)
    {
        // The driver is built before Display, because Display runs the dialog's modal loop and
        // returns only when the sheet closes. The steps must therefore already be queued to act
        // inside that loop, and each step receives the window then on top, the sheet or a message
        // box.
        ModalDriver driver(std::move(steps));
        HRESULT result = task->Display();
        // Unplayed steps mean the dialog closed before the test expected; the played count shows
        // which step was reached.
        EXPECT_TRUE(driver.Finished()) << driver.Played() << " steps played";
        return result;
    }

    std::u16string Subject(ITask* task)
    {
        BSTR text = nullptr;
        task->get_Subject(&text);
        return TakeText(text);
    }
    std::u16string Categories(ITask* task)
    {
        BSTR text = nullptr;
        task->get_Categories(&text);
        return TakeText(text);
    }
    std::u16string Body(ITask* task)
    {
        BSTR text = nullptr;
        task->get_Body(&text);
        return TakeText(text);
    }
    int TaskCount()
    {
        IPOutlookItemCollection* items = Items();
        // -1 stands for a folder that cannot be read, so a failure never equals a real count.
        int count = -1;
        if (items) {
            items->get_Count(&count);
            items->Release();
        }
        return count;
    }
    // Whether "\Categories Database" has a record of that name.
    static bool DeviceHasCategory(const char16_t* name)
    {
        CEOID oid = 0;
        // With oid 0 the database is opened by name, and CEDB_AUTOINCREMENT moves each read on to
        // the next record. The loop therefore walks the whole database and ends when a read fails
        // past the last record.
        HANDLE database = CeOpenDatabase(&oid, u"\\Categories Database", 0, CEDB_AUTOINCREMENT, HWND());
        if (database == INVALID_HANDLE_VALUE)
            return false;
        bool found = false;
        DWORD index = 0;
        CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 0, &index);
        CEPROPID nameId = 0x4001001F;
        for (;;) {
            WORD count = 1;
            BYTE* buffer = nullptr;
            DWORD size = 0;
            // CEDB_ALLOWREALLOC lets the call allocate the buffer, and LocalFree frees it every
            // round, matched or not.
            if (!CeReadRecordProps(database, CEDB_ALLOWREALLOC, &count, &nameId, &buffer, &size))
                break;
            const auto* value = reinterpret_cast<const CEPROPVAL*>(buffer);
            // A record lacking the property comes back flagged CEDB_PROPNOTFOUND and is skipped;
            // once a match is found the comparison is short-circuited, but the loop still reads to
            // the end.
            found = found || (count == 1 && !(value->wFlags & CEDB_PROPNOTFOUND) && value->val.lpwstr &&
                              std::u16string(value->val.lpwstr) == name);
            LocalFree(buffer);
        }
        CloseHandle(database);
        return found;
    }

    // Created in SetUp and destroyed in TearDown; LooksRightOnBothScreens resizes it along with
    // the screen.
    HWND owner{};
};

}  // namespace

TEST_F(TaskDialogTest, ShowsTheTaskOwnedByTheActiveWindow)
{
    // Only a due date is given, so the start picker should come up empty.
    LONG oid = SaveTask(u"Renew the passport", MakeDate(2026, 12, 20), false, u"personal, Errands");
    ITask* task = TaskFromOid(oid);
    ASSERT_NE(task, nullptr);
    task->put_Importance(olImportanceHigh);
    HWND sheetOwner{};
    std::u16string caption, subject;
    // 9 is neither GDT_VALID nor GDT_NONE, so a picker that was never read fails both
    // expectations.
    DWORD start = 9, due = 9;
    LRESULT importance = -1;
    int personal = -1, errands = -1, business = -1;
    ASSERT_EQ(Show(task, {[&](HWND sheet) {
                              sheetOwner = GetWindow(sheet, GW_OWNER);
                              caption = uitest::WindowText(sheet);
                              subject = uitest::WindowText(uitest::SheetControl(sheet, IDC_STORE_SUBJECT));
                              SYSTEMTIME time{};
                              start = static_cast<DWORD>(SendMessageW(uitest::SheetControl(sheet, IDC_STORE_START),
                                                                      DTM_GETSYSTEMTIME, 0,
                                                                      reinterpret_cast<LPARAM>(&time)));
                              // The same SYSTEMTIME is reused, so after this call it holds the due
                              // date, and that is what the day check reads.
                              due = static_cast<DWORD>(SendMessageW(uitest::SheetControl(sheet, IDC_STORE_DUE), DTM_GETSYSTEMTIME,
                                                                    0, reinterpret_cast<LPARAM>(&time)));
                              EXPECT_EQ(time.wDay, 20);
                              importance = SendMessageW(uitest::SheetControl(sheet, IDC_STORE_IMPORTANCE), CB_GETCURSEL, 0, 0);
                              // Switching pages ends this step, and the second step then runs on
                              // the categories page.
                              uitest::ShowSheetPage(sheet, 1);
                          },
                          [&](HWND sheet) {
                              personal = RowOf(sheet, u"Personal");
                              errands = RowOf(sheet, u"Errands");
                              business = RowOf(sheet, u"Business");
                              // Cancel closes the sheet, so Display returns without storing
                              // anything.
                              Press(sheet, IDCANCEL);
                          }}),
              S_OK);
    EXPECT_EQ(sheetOwner, owner);
    EXPECT_EQ(caption, u"Task");
    EXPECT_EQ(subject, u"Renew the passport");
    EXPECT_EQ(start, GDT_NONE);
    EXPECT_EQ(due, GDT_VALID);
    EXPECT_EQ(importance, 0) << "high is listed first";
    EXPECT_GE(personal, 0) << "a name the task holds in another case ticks the device's category";
    EXPECT_GE(errands, 0) << "a name the device lacks is offered, so it is not lost";
    EXPECT_EQ(business, 0) << "the device's categories in name order";
    task->Release();
}

TEST_F(TaskDialogTest, OkStoresEveryField)
{
    // Starts with Business ticked and with no start or due date.
    LONG oid = SaveTask(u"Buy paint", kMissingDate, false, u"Business");
    ITask* task = TaskFromOid(oid);
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(Show(task, {[&](HWND sheet) {
                              uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_SUBJECT));
                              // End moves the caret past the existing text, so the typed words are
                              // appended.
                              uitest::Key("End");
                              uitest::Type(u" and brushes");
                              SetDay(uitest::SheetControl(sheet, IDC_STORE_START), 2026, 12, 18);
                              SetDay(uitest::SheetControl(sheet, IDC_STORE_DUE), 2026, 12, 24);
                              // Index 2 of the importance list is low, as the stored
                              // olImportanceLow shows.
                              SendMessageW(uitest::SheetControl(sheet, IDC_STORE_IMPORTANCE), CB_SETCURSEL, 2, 0);
                              // Ticking complete also sets the completion date to the fixed
                              // clock's day, as the later check of DateCompleted shows.
                              uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_COMPLETE));
                              uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_PRIVATE));
                          },
                          [&](HWND sheet) { uitest::ShowSheetPage(sheet, 1); },
                          [&](HWND sheet) {
                              // Unticks Business and ticks Holiday, then types and adds Garden as
                              // a new category, which ends up ticked in the stored "Garden,
                              // Holiday".
                              TapBox(sheet, u"Business");
                              TapBox(sheet, u"Holiday");
                              uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_NEW_CATEGORY));
                              uitest::Type(u"Garden");
                              uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_ADD_CATEGORY));
                          },
                          [&](HWND sheet) {
                              // Checked in a later step, after the Add button's tap has already
                              // been handled.
                              EXPECT_FALSE(DeviceHasCategory(u"Garden")) << "stored only when confirmed";
                              uitest::ShowSheetPage(sheet, 2);
                          },
                          [&](HWND sheet) {
                              uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_NOTES));
                              uitest::Type(u"White, 2 l");
                              // Enter in the notes starts a new line, which is stored as "\r\n"
                              // between the two lines.
                              uitest::Key("Enter");
                              uitest::Type(u"Wide brush");
                          },
                          [&](HWND sheet) { Press(sheet, IDOK); }}),
              S_OK);
    task->Release();

    // The task is read back through a new item, so the checks see the store's record rather than
    // the dialog's item.
    ITask* stored = TaskFromOid(oid);
    ASSERT_NE(stored, nullptr);
    DATE start = 0, due = 0, completed = 0;
    LONG importance = -1, sensitivity = -1;
    VARIANT_BOOL complete = VARIANT_FALSE;
    stored->get_StartDate(&start);
    stored->get_DueDate(&due);
    stored->get_DateCompleted(&completed);
    stored->get_Importance(&importance);
    stored->get_Sensitivity(&sensitivity);
    stored->get_Complete(&complete);
    EXPECT_EQ(Subject(stored), u"Buy paint and brushes");
    EXPECT_EQ(start, MakeDate(2026, 12, 18));
    EXPECT_EQ(due, MakeDate(2026, 12, 24));
    EXPECT_EQ(importance, olImportanceLow);
    EXPECT_EQ(complete, VARIANT_TRUE);
    EXPECT_EQ(completed, MakeDate(2026, 12, 16)) << "completed today";
    EXPECT_EQ(sensitivity, olPrivate);
    EXPECT_EQ(Categories(stored), u"Garden, Holiday");
    EXPECT_EQ(Body(stored), u"White, 2 l\r\nWide brush");
    EXPECT_TRUE(DeviceHasCategory(u"Garden"));
    stored->Release();
}

TEST_F(TaskDialogTest, CancelEscapeAndTheCloseBoxStoreNothing)
{
    // Each case dismisses the sheet in a different way, none of them OK.
    const struct {
        const char* how;
        std::function<void(HWND)> close;
    } cases[] = {
        {"Cancel", [](HWND sheet) { Press(sheet, IDCANCEL); }},
        {"Escape", [](HWND) { uitest::Key("Escape"); }},
        {"close box", [](HWND sheet) { PostMessageW(sheet, WM_CLOSE, 0, 0); }},
    };
    // One saved task serves all three cases, since each case must leave it unchanged for the next.
    LONG oid = SaveTask(u"Water the plants", MakeDate(2026, 12, 17), false, u"Personal");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.how);
        // Each round takes a fresh item, so the subject check at its end sees only what that
        // round's dialog did.
        ITask* task = TaskFromOid(oid);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(Show(task, {[&](HWND sheet) {
                                  uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_SUBJECT));
                                  uitest::Type(u"Changed ");
                                  // GDT_NONE clears the due date, a change that would be stored if
                                  // the sheet were confirmed.
                                  SendMessageW(uitest::SheetControl(sheet, IDC_STORE_DUE), DTM_SETSYSTEMTIME, GDT_NONE, 0);
                                  uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_COMPLETE));
                              },
                              [&](HWND sheet) { uitest::ShowSheetPage(sheet, 1); },
                              [&](HWND sheet) {
                                  // Unticks Personal and adds Chores; neither change may reach the
                                  // task or the device's category database.
                                  TapBox(sheet, u"Personal");
                                  uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_NEW_CATEGORY));
                                  uitest::Type(u"Chores");
                                  uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_ADD_CATEGORY));
                              },
                              each.close}),
                  S_OK)
            << "the dialog was shown";
        EXPECT_EQ(Subject(task), u"Water the plants") << "the item keeps its values";
        task->Release();
        ITask* stored = TaskFromOid(oid);
        ASSERT_NE(stored, nullptr);
        DATE due = 0;
        VARIANT_BOOL complete = VARIANT_TRUE;
        stored->get_DueDate(&due);
        stored->get_Complete(&complete);
        EXPECT_EQ(Subject(stored), u"Water the plants");
        EXPECT_EQ(due, MakeDate(2026, 12, 17));
        EXPECT_EQ(complete, VARIANT_FALSE);
        EXPECT_EQ(Categories(stored), u"Personal");
        EXPECT_FALSE(DeviceHasCategory(u"Chores"));
        stored->Release();
    }
}

TEST_F(TaskDialogTest, ANewTaskIsCreatedOnlyWhenConfirmedWithSomethingInIt)
{
    // created tells whether a case should leave a stored task behind; an empty subject confirmed
    // with OK leaves none.
    const struct {
        const char* how;
        const char16_t* typed;
        int button;
        bool created;
    } cases[] = {
        {"cancelled", u"Call the bank", IDCANCEL, false},
        {"confirmed empty", u"", IDOK, false},
        {"confirmed", u"Call the bank", IDOK, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.how);
        // Counting before each case lets the three cases share one device.
        int before = TaskCount();
        ITask* task = NewTask();
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(Show(task, {[&](HWND sheet) {
                                  uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_SUBJECT));
                                  uitest::Type(each.typed);
                              },
                              [&](HWND sheet) { Press(sheet, each.button); }}),
                  S_OK);
        // -1 is non-zero, so if get_Oid wrote nothing, the cases that expect no task fail.
        LONG oid = -1;
        task->get_Oid(&oid);
        task->Release();
        // An unsaved task keeps Oid 0, so a non-zero Oid means Display saved the task.
        EXPECT_EQ(oid != 0, each.created);
        // The folder count checks the store itself, not only the item's Oid.
        EXPECT_EQ(TaskCount(), before + (each.created ? 1 : 0));
        if (each.created) {
            ITask* stored = TaskFromOid(oid);
            ASSERT_NE(stored, nullptr);
            EXPECT_EQ(Subject(stored), u"Call the bank");
            stored->Release();
        }
    }
}

TEST_F(TaskDialogTest, ValuesTheDialogCannotShowAreKeptUnlessChanged)
{
    // Two category names that differ only in case.
    LONG oid = SaveTask(u"Odd values", MakeDate(2026, 12, 20), false, u"Holiday, holiday");
    ITask* task = TaskFromOid(oid);
    ASSERT_NE(task, nullptr);
    // An importance outside the offered list and a confidential sensitivity; Save stores them
    // before the dialog reads the task.
    task->put_Importance(7);
    task->put_Sensitivity(olConfidential);
    ASSERT_EQ(task->Save(), S_OK);
    EXPECT_EQ(Show(task, {[&](HWND sheet) {
                              uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_SUBJECT));
                              uitest::Key("End");
                              uitest::Type(u"!");
                              // OK with only the subject changed, so every other odd value must
                              // come back as it was.
                              Press(sheet, IDOK);
                          }}),
              S_OK);
    task->Release();
    ITask* stored = TaskFromOid(oid);
    ASSERT_NE(stored, nullptr);
    LONG importance = -1, sensitivity = -1;
    stored->get_Importance(&importance);
    stored->get_Sensitivity(&sensitivity);
    EXPECT_EQ(Subject(stored), u"Odd values!");
    EXPECT_EQ(importance, 7);
    EXPECT_EQ(sensitivity, olConfidential);
    EXPECT_EQ(Categories(stored), u"Holiday, holiday") << "the category text as it was";
    stored->Release();
}

TEST_F(TaskDialogTest, AFailedSaveKeepsTheSheetOpenWithTheChanges)
{
    // The task has no due date or categories, and only its subject is edited.
    LONG oid = SaveTask(u"Gone soon");
    ITask* task = TaskFromOid(oid);
    ASSERT_NE(task, nullptr);
    std::u16string message, kept;
    EXPECT_EQ(Show(task, {[&](HWND sheet) {
                              uitest::TapWindow(uitest::SheetControl(sheet, IDC_STORE_SUBJECT));
                              uitest::Key("Home");
                              uitest::Type(u"Edited ");
                              // A second item deletes the record while the sheet is open, so the
                              // save on OK fails.
                              ITask* other = TaskFromOid(oid);
                              ASSERT_NE(other, nullptr);
                              EXPECT_EQ(other->Delete(), S_OK) << "another program deletes the task";
                              other->Release();
                              Press(sheet, IDOK);
                          },
                          [&](HWND box) {
                              // This step gets the error box rather than the sheet, and Enter
                              // dismisses it.
                              message = uitest::WindowText(GetDlgItem(box, 0xFFFF));
                              uitest::Key("Enter");
                          },
                          [&](HWND sheet) {
                              // The sheet is back, still holding the edited subject.
                              kept = uitest::WindowText(uitest::SheetControl(sheet, IDC_STORE_SUBJECT));
                              Press(sheet, IDCANCEL);
                          }}),
              S_OK);
    EXPECT_NE(message.find(u"could not be saved"), std::u16string::npos);
    EXPECT_EQ(kept, u"Edited Gone soon");
    EXPECT_EQ(Subject(task), u"Gone soon") << "the item is as it was before OK";
    task->Release();
}

TEST_F(TaskDialogTest, ACategoryNameTheStoreCannotHoldIsRefused)
{
    // A name with a comma, which the stored category text uses between names, one made only of
    // spaces, and one with a tab.
    const char16_t* names[] = {u"North, south", u"   ", u"Tab\there"};
    for (const char16_t* name : names) {
        // Each name gets a fresh task, so a refused name from one round cannot show up in the
        // next.
        LONG oid = SaveTask(u"Plan the trip");
        ITask* task = TaskFromOid(oid);
        ASSERT_NE(task, nullptr);
        int refused = 0;
        EXPECT_EQ(Show(task, {[&](HWND sheet) { uitest::ShowSheetPage(sheet, 1); },
                              [&](HWND sheet) {
                                  // The name goes straight into the edit box and OK is pressed
                                  // without Add, so the check happens on confirming.
                                  SetWindowTextW(uitest::SheetControl(sheet, IDC_STORE_NEW_CATEGORY), name);
                                  Press(sheet, IDOK);
                              },
                              [&](HWND box) {
                                  // Counts the message boxes shown; exactly one is expected for
                                  // each name.
                                  ++refused;
                                  uitest::Key("Enter");
                              },
                              [&](HWND sheet) {
                                  EXPECT_EQ(uitest::WindowText(uitest::SheetControl(sheet, IDC_STORE_NEW_CATEGORY)), name)
                                      << "the name stays for the user to mend";
                                  Press(sheet, IDCANCEL);
                              }}),
                  S_OK);
        // After Cancel the task has no categories, and the device has not gained the name.
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(Categories(task), u"");
        EXPECT_FALSE(DeviceHasCategory(name));
        task->Release();
    }
}

TEST_F(TaskDialogTest, LooksRightOnBothScreens)
{
    // A long subject and three note lines fill the pages being captured.
    LONG oid = SaveTask(u"Renew the passport and the identity card", MakeDate(2026, 12, 20), false,
                        u"Business, Personal");
    ITask* task = TaskFromOid(oid);
    ASSERT_NE(task, nullptr);
    BSTR notes = SysAllocString(u"Photos first.\r\nForm 12b, signed.\r\nBring the old passport.");
    task->put_Body(notes);
    SysFreeString(notes);
    ASSERT_EQ(task->Save(), S_OK);
    const struct {
        int width, height;
        const char* size;
    } screens[] = {{240, 320, "240x320"}, {640, 480, "640x480"}};
    for (const auto& screen : screens) {
        // Both the screen and the owner change size, and the pump lets the resize messages run
        // before the sheet is shown.
        uitest::ResizeScreen(screen.width, screen.height);
        MoveWindow(owner, 0, 0, screen.width, screen.height, TRUE);
        uitest::Pump();
        // A step that only looks would leave the loop waiting: each one also moves on.
        auto shoot = [&](const char* page) {
            // Each file name joins the page and the screen size, so every page gets one image per
            // screen.
            uitest::Screenshot(std::string("store-task-") + page + "-" + screen.size + ".png");
        };
        // Display's result is not checked, since this test only records the pages.
        Show(task, {[&](HWND sheet) {
                        shoot("task");
                        uitest::ShowSheetPage(sheet, 1);
                    },
                    [&](HWND sheet) {
                        shoot("categories");
                        uitest::ShowSheetPage(sheet, 2);
                    },
                    [&](HWND sheet) {
                        shoot("notes");
                        Press(sheet, IDCANCEL);
                    }});
    }
    task->Release();
    // Restores the default size, so later tests start from it.
    uitest::ResizeScreen(240, 320);
    uitest::Pump();
}
