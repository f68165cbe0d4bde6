// The task store session against the real task store server on a temporary device.
#include "app/StoreServer.h"
#include "app/tests/UiDriver.h"
#include "commctrl/PropertySheet.h"
#include "core/DateTime.h"
#include "core/Device.h"
#include "objstore/ObjectStore.h"
#include "registry/Registry.h"
#include "sqlite/tests/FaultVfs.h"
#include "pimstore/TaskDialog.h"
#include "store/TaskStore.h"
#include "user/ModalLoop.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Only year, month and day are set. The time and the weekday stay zero.
SYSTEMTIME Day(int y, int m, int d)
{
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(m);
    t.wDay = static_cast<WORD>(d);
    return t;
}

// Wraps the SYSTEMTIME in a TaskDate so the comparison is by day and ignores the time of day.
bool SameDay(const TaskDate& date, const SYSTEMTIME& day)
{
    TaskDate other;
    other.Set(day);
    return TaskDate::SameDay(date, other);
}

// Each test gets a fresh temporary device directory, a registered store server and an open
// session, so tasks and undo history never leak between tests.
class TaskStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/varnock-taskstore-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the name of the directory it
        // created.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        platform::SetDeviceDirectory(directory_);
        platform::SetProgramDirectory(std::getenv("VARNOCK_BIN_DIR"));
        ASSERT_EQ(RegisterStoreServer(), S_OK);
        store_ = new TaskStore(nullptr, nullptr);
        ASSERT_TRUE(store_->Open());
    }

    void TearDown() override
    {
        // The session goes first. The object store and the registry are closed and the fault file
        // system removed only when ReopenWithFaults installed it. The clock is unfixed so that
        // later tests see real time.
        delete store_;
        if (faults_) {
            platform::CloseObjectStore();
            platform::CloseRegistry();
            sqlite_test::FaultVfs::Remove();
        }
        platform::ClearFixedClock();
        std::system(("rm -rf " + directory_).c_str());
    }

    // Opens the session again with the store's files under the fault file system, so that
    // a test can make the store refuse writes.
    void ReopenWithFaults()
    {
        // The session, object store and registry are all closed, so that Open reopens their files
        // through the newly installed fault file system.
        store_->Close();
        platform::CloseObjectStore();
        platform::CloseRegistry();
        sqlite_test::FaultVfs::Install();
        faults_ = true;
        ASSERT_TRUE(store_->Open());
    }

    TaskDate CompletedOf(LONG oid)
    {
        // When no task has this Oid, the result is an unset date.
        TaskRecord* record = store_->GetTaskByOid(oid);
        TaskDate date;
        if (record)
            date = record->DateCompleted;
        store_->ReleaseRecord(record);
        return date;
    }

    // A successful CreateTask writes the new task's Oid back into the record, and that Oid is
    // returned.
    LONG Create(const char16_t* subject)
    {
        TaskRecord record;
        record.Subject = subject;
        EXPECT_TRUE(store_->CreateTask(record));
        return record.Oid;
    }

    std::u16string SubjectOf(LONG oid)
    {
        TaskRecord* record = store_->GetTaskByOid(oid);
        std::u16string subject = record ? record->Subject.Text() : u"<none>";
        store_->ReleaseRecord(record);
        return subject;
    }

    // Query(nullptr) walks every task. Count is only meaningful until EndQuery, after which it
    // reads 0.
    int CountAll()
    {
        store_->Query(nullptr);
        int count = store_->Count();
        store_->EndQuery();
        return count;
    }

    std::string directory_;
    TaskStore* store_ = nullptr;
    bool faults_ = false;
};

}  // namespace

TEST_F(TaskStoreTest, UndoRingKeepsTheLastTenChangesNewestFirst)
{
    // ClearUndo drops the creation's entry, so only the twelve saves below are in the history.
    LONG oid = Create(u"v0");
    store_->ClearUndo();
    for (int i = 1; i <= 12; ++i) {
        TaskRecord* record = store_->GetTaskByOid(oid);
        ASSERT_NE(record, nullptr);
        // Change i sets the subject to "v" followed by the letter 'a' + i, so change 1 gives "vb"
        // and change 12 gives "vm".
        record->Subject = (u"v" + std::u16string(1, static_cast<char16_t>(u'a' + i))).c_str();
        ASSERT_TRUE(store_->SaveTask(*record));
        store_->ReleaseRecord(record);
    }
    // The ring holds ten entries, so changes 1 and 2 were pushed out.
    EXPECT_EQ(store_->UndoCount(), 10);
    // Undoing change i restores the subject it replaced, 'a' + i - 1. The last one undone is
    // change 3, which brings back "vc".
    for (int i = 12; i >= 3; --i) {
        store_->Undo();
        std::u16string expected = u"v" + std::u16string(1, static_cast<char16_t>(u'a' + i - 1));
        EXPECT_EQ(SubjectOf(oid), expected) << "after undoing change " << i;
    }
    EXPECT_EQ(store_->UndoCount(), 0);
    // The history is empty, so Undo leaves "vc" in place. The subjects from changes 1 and 2 cannot
    // be reached.
    store_->Undo();  // the eleventh does nothing
    EXPECT_EQ(SubjectOf(oid), u"vc");
}

TEST_F(TaskStoreTest, UndoingADeletionBringsTheTaskBackWithANewOid)
{
    TaskRecord record;
    record.Subject = u"Pay rent";
    record.Importance = kImportanceHigh;
    record.DueDate.Set(Day(2026, 12, 31));
    ASSERT_TRUE(store_->CreateTask(record));
    ASSERT_TRUE(store_->DeleteTask(record.Oid));
    EXPECT_EQ(store_->GetTaskByOid(record.Oid), nullptr);
    store_->Undo();
    store_->Query(nullptr);
    ASSERT_EQ(store_->Count(), 1);
    store_->First();
    TaskRecord* back = store_->ReadCurrentTask(ReadMode::Full);
    store_->EndQuery();
    ASSERT_NE(back, nullptr);
    // The task comes back under a new Oid. Differs ignores Oid, so every stored property must
    // match what was deleted.
    EXPECT_NE(back->Oid, record.Oid);
    EXPECT_FALSE(TaskRecord::Differs(*back, record));
    store_->ReleaseRecord(back);
}

TEST_F(TaskStoreTest, SaveWithoutOidFailsAndRecordsNothing)
{
    TaskRecord record;
    // Oid 0 and an Oid that names no task are both rejected, and neither may add an undo entry.
    int before = store_->UndoCount();
    EXPECT_FALSE(store_->SaveTask(record));
    record.Oid = 123456;  // no such task
    EXPECT_FALSE(store_->SaveTask(record));
    EXPECT_EQ(store_->UndoCount(), before);
}

// A change the store refused is not recorded: undoing it would make a duplicate task (a
// delete) or act on no task at all (a create).
TEST_F(TaskStoreTest, ChangesTheStoreRefusedRecordNothing)
{
    LONG oid = Create(u"kept");
    store_->ClearUndo();
    ReopenWithFaults();
    TaskRecord* record = store_->GetTaskByOid(oid);
    ASSERT_NE(record, nullptr);
    record->Subject = u"changed";
    // From here on, every write the store tries is expected to fail, and each call below reports
    // that.
    sqlite_test::FaultVfs::FailFrom(1, true);
    EXPECT_FALSE(store_->DeleteTask(oid));
    EXPECT_FALSE(store_->SaveTask(*record));
    TaskRecord fresh;
    fresh.Subject = u"new";
    EXPECT_FALSE(store_->CreateTask(fresh));
    EXPECT_FALSE(store_->DuplicateTask(oid));
    // Faults are turned off before the record is released and the results are read.
    sqlite_test::FaultVfs::Disarm();
    store_->ReleaseRecord(record);
    EXPECT_EQ(store_->UndoCount(), 0);
    // Nothing was recorded, so Undo must neither delete nor duplicate anything.
    store_->Undo();
    EXPECT_EQ(CountAll(), 1) << "no duplicate";
    EXPECT_EQ(SubjectOf(oid), u"kept");
}

// A store whose tasks cannot be read says so, once for the query, instead of showing an
// empty list as if there were no tasks.
TEST_F(TaskStoreTest, AQueryWhoseTasksCannotBeReadIsReported)
{
    Create(u"kept");
    ReopenWithFaults();
    int boxes = 0;
    // The hook counts each modal box and closes it with IDOK, so the test never blocks on the
    // report.
    platform::SetModalLoopHook([&](HWND modal) {
        ++boxes;
        EndDialog(modal, IDOK);
    });
    sqlite_test::FaultVfs::FailReads();
    // The query itself succeeds. The failure shows up as an empty walk, plus exactly one box
    // checked at the end.
    EXPECT_TRUE(store_->Query(nullptr));
    EXPECT_EQ(store_->Count(), 0);
    EXPECT_FALSE(store_->First());
    sqlite_test::FaultVfs::Disarm();
    store_->EndQuery();
    platform::SetModalLoopHook(nullptr);
    EXPECT_EQ(boxes, 1);
}

// Undoing a deletion brings the task back under a new Oid; the older changes of that task
// still undo, on the task as it now is.
TEST_F(TaskStoreTest, OlderChangesOfARecreatedTaskStillUndo)
{
    // The history is: create v1, save v2, delete. The first Undo recreates the task under a new
    // Oid.
    LONG oid = Create(u"v1");
    TaskRecord* record = store_->GetTaskByOid(oid);
    record->Subject = u"v2";
    ASSERT_TRUE(store_->SaveTask(*record));
    store_->ReleaseRecord(record);
    ASSERT_TRUE(store_->DeleteTask(oid));
    store_->Undo();
    store_->Query(nullptr);
    ASSERT_EQ(store_->Count(), 1);
    store_->First();
    TaskRecord* back = store_->ReadCurrentTask(ReadMode::Summary);
    store_->EndQuery();
    ASSERT_NE(back, nullptr);
    LONG recreated = back->Oid;
    store_->ReleaseRecord(back);
    EXPECT_NE(recreated, oid);
    EXPECT_EQ(SubjectOf(recreated), u"v2");
    // This entry still names the old Oid. It reaches the recreated task only because the history
    // was moved to the new Oid on recreation.
    store_->Undo();
    EXPECT_EQ(SubjectOf(recreated), u"v1") << "the change before the deletion";
    store_->Undo();
    EXPECT_EQ(CountAll(), 0) << "the creation, undone last";
}

// Undoing a reopen, or the deletion of a completed task, keeps the day it was completed.
TEST_F(TaskStoreTest, UndoKeepsTheCompletionDate)
{
    // SYSTEMTIME's third field is wDayOfWeek, so the fourth, 16, is the day of the month. That is
    // the completion day checked below.
    platform::SetFixedClock(SYSTEMTIME{2026, 12, 3, 16, 10, 0, 0, 0});
    TaskRecord done;
    done.Subject = u"done";
    done.Complete = true;
    ASSERT_TRUE(store_->CreateTask(done));
    // Creating a task that is already complete stamps DateCompleted with the clock's day.
    ASSERT_TRUE(SameDay(CompletedOf(done.Oid), Day(2026, 12, 16)));
    // The clock moves to day 19, so a completion date rebuilt from "now" would not match the 16th.
    platform::SetFixedClock(SYSTEMTIME{2026, 12, 6, 19, 10, 0, 0, 0});
    TaskRecord* record = store_->GetTaskByOid(done.Oid);
    record->Complete = false;
    ASSERT_TRUE(store_->SaveTask(*record));
    store_->ReleaseRecord(record);
    EXPECT_FALSE(CompletedOf(done.Oid).IsSet());
    store_->Undo();
    EXPECT_TRUE(SameDay(CompletedOf(done.Oid), Day(2026, 12, 16))) << "undoing the reopen";

    // The deletion of a completed task is undone, and the task must come back complete with its
    // original day.
    ASSERT_TRUE(store_->DeleteTask(done.Oid));
    store_->Undo();
    store_->Query(nullptr);
    ASSERT_TRUE(store_->First());
    TaskRecord* back = store_->ReadCurrentTask(ReadMode::Full);
    store_->EndQuery();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->Complete);
    EXPECT_TRUE(SameDay(back->DateCompleted, Day(2026, 12, 16))) << "undoing the deletion";
    store_->ReleaseRecord(back);
}

TEST_F(TaskStoreTest, UndoingACreationOfATaskDeletedElsewhereDoesNothing)
{
    LONG oid = Create(u"temporary");
    // A second session on the same store deletes the task behind this session's back.
    TaskStore other(nullptr, nullptr);
    ASSERT_TRUE(other.Open());
    ASSERT_TRUE(other.DeleteTask(oid));
    int before = CountAll();
    // The creation entry finds no task, so nothing is deleted. The entry is still used up, and the
    // count drops to 0.
    store_->Undo();
    EXPECT_EQ(CountAll(), before);
    EXPECT_EQ(store_->UndoCount(), 0);
}

TEST_F(TaskStoreTest, DatesInkAndRemindersTravelAsTheStoreKeepsThem)
{
    TaskRecord record;
    record.Subject = u"Dates";
    ASSERT_TRUE(store_->CreateTask(record));
    TaskRecord* read = store_->GetTaskByOid(record.Oid);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->DueDate.IsSet());
    // A missing due date reads as unset and shows the ten-space text, and an empty ink blob has
    // size 0.
    EXPECT_EQ(std::u16string(read->DueDate.Text().Text()), u"          ");
    EXPECT_EQ(read->BodyInk.size, 0u);
    store_->ReleaseRecord(read);

    // The stored missing date is exactly the store's own.
    IUnknown* unknown = nullptr;
    void* object = nullptr;
    // Goes to the store's own object model through the in-process server registered in SetUp, to
    // see the raw stored value.
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, &object), S_OK);
    auto* application = static_cast<IPOutlookApp*>(object);
    application->Logon(0);
    ASSERT_EQ(application->GetItemFromOid(record.Oid, &unknown), S_OK);
    void* task = nullptr;
    unknown->QueryInterface(IID_ITask, &task);
    unknown->Release();
    DATE due = 0;
    static_cast<ITask*>(task)->get_DueDate(&due);
    EXPECT_EQ(due, kMissingDate);

    // A record without a reminder leaves the item's reminder time as it was.
    SYSTEMTIME reminder = Day(2027, 1, 2);
    reminder.wHour = 9;
    DATE reminderDate = 0;
    // ITask takes OLE DATE values, so the SYSTEMTIME is converted before the reminder time is set
    // on the item directly.
    SystemTimeToVariantTime(&reminder, &reminderDate);
    static_cast<ITask*>(task)->put_ReminderTime(reminderDate);
    static_cast<ITask*>(task)->Save();
    record.ReminderSet = false;
    // With ReminderSet false, saving through the session must leave the reminder time set above
    // untouched, so its hour is still 9.
    ASSERT_TRUE(store_->SaveTask(record));
    TaskRecord* after = store_->GetTaskByOid(record.Oid);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->ReminderTime.Time().wHour, 9);
    store_->ReleaseRecord(after);
    static_cast<ITask*>(task)->Release();
    application->Logoff();
    application->Release();
}

TEST_F(TaskStoreTest, SummaryReadLeavesTheNotesOut)
{
    TaskRecord record;
    record.Subject = u"With notes";
    record.Body = u"long notes";
    ASSERT_TRUE(store_->CreateTask(record));
    store_->Query(nullptr);
    store_->First();
    TaskRecord* summary = store_->ReadCurrentTask(ReadMode::Summary);
    store_->EndQuery();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(std::u16string(summary->Subject.Text()), u"With notes");
    // A summary read leaves the notes empty even though the task has notes.
    EXPECT_TRUE(summary->Body.IsEmpty());
    // ItemIndex counts from 1 within the walk.
    EXPECT_EQ(summary->ItemIndex, 1);
    store_->ReleaseRecord(summary);
}

// Records are handed out again once released: a summary read after a full one must not
// show what the full read left in the record.
TEST_F(TaskStoreTest, SummaryReadAfterAFullReadShowsNothingOfIt)
{
    TaskRecord full;
    full.Subject = u"Full";
    full.Categories = u"Work";
    full.Body = u"notes";
    full.ReminderSet = true;
    full.ReminderTime.Set(Day(2027, 1, 2));
    BYTE ink[] = {7, 8};
    full.BodyInk.Assign(CEBLOB{sizeof ink, ink});
    // The first task fills every field that only a full read brings in. The second task is plain.
    ASSERT_TRUE(store_->CreateTask(full));
    Create(u"Plain");

    // A full read fills a record. Once released, that record may be handed out again for the
    // summary reads below.
    TaskRecord* read = store_->GetTaskByOid(full.Oid);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::u16string(read->Body.Text()), u"notes");
    store_->ReleaseRecord(read);

    store_->Query(nullptr);
    store_->First();
    // Both rows must come back with every full-only field empty, whichever record the pool hands
    // out.
    for (int i = 0; i < 2; ++i) {
        TaskRecord* summary = store_->ReadCurrentTask(ReadMode::Summary);
        ASSERT_NE(summary, nullptr);
        EXPECT_TRUE(summary->Categories.IsEmpty());
        EXPECT_TRUE(summary->Body.IsEmpty());
        EXPECT_FALSE(summary->ReminderSet);
        EXPECT_FALSE(summary->ReminderTime.IsSet());
        EXPECT_EQ(summary->BodyInk.size, 0u);
        EXPECT_EQ(summary->ItemIndex, i + 1);
        store_->ReleaseRecord(summary);
        store_->Next();
    }
    store_->EndQuery();
}

TEST_F(TaskStoreTest, RestrictedQueryWalksOnlyMatches)
{
    Create(u"one");
    TaskRecord done;
    done.Subject = u"two";
    done.Complete = true;
    ASSERT_TRUE(store_->CreateTask(done));
    // The restriction matches only the task that is not complete.
    ASSERT_TRUE(store_->Query(u"[Complete]=0"));
    EXPECT_EQ(store_->Count(), 1);
    store_->EndQuery();
    // With the query ended, there is no collection, so nothing can be counted or read.
    EXPECT_EQ(store_->Count(), 0) << "no collection outside a query";
    EXPECT_EQ(store_->ReadCurrentTask(ReadMode::Summary), nullptr);
}

TEST_F(TaskStoreTest, DuplicateAndStoreEditorWithoutChanges)
{
    LONG oid = Create(u"copy me");
    store_->ClearUndo();
    // Duplicating records one undo entry, and undoing it removes the copy.
    ASSERT_TRUE(store_->DuplicateTask(oid));
    EXPECT_EQ(store_->UndoCount(), 1);
    EXPECT_EQ(CountAll(), 2);
    EXPECT_TRUE(store_->EditTaskInStoreEditor(oid));
    EXPECT_EQ(store_->UndoCount(), 1) << "closing the editor without changes records nothing";
    // An Oid that names no task makes the editor call fail.
    EXPECT_FALSE(store_->EditTaskInStoreEditor(987654));
    store_->Undo();
    EXPECT_EQ(CountAll(), 1);
}

// The store's own dialog driven as a user would: the subject typed at its start, then OK or
// Cancel.
std::vector<uitest::ModalDriver::Step> EditSubject(const char16_t* typed, int button)
{
    // The first step taps the subject field on the sheet's current page, moves the caret to the
    // start with Home and types, so the text goes before the existing subject. The second step
    // taps the given button on the sheet.
    return {[=](HWND sheet) {
                uitest::TapWindow(GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), pimstore::IDC_STORE_SUBJECT));
                uitest::Key("Home");
                uitest::Type(typed);
            },
            [=](HWND sheet) { uitest::TapWindow(GetDlgItem(sheet, button)); }};
}

TEST_F(TaskStoreTest, StoreEditorRecordsAChangeOnlyWhenTheUserStoredOne)
{
    LONG oid = Create(u"water the plants");
    store_->ClearUndo();
    {
        uitest::ModalDriver driver(EditSubject(u"Today: ", IDCANCEL));
        // Cancel must leave both the subject and the undo history unchanged.
        EXPECT_TRUE(store_->EditTaskInStoreEditor(oid));
        EXPECT_TRUE(driver.Finished());
    }
    EXPECT_EQ(store_->UndoCount(), 0) << "cancelled";
    EXPECT_EQ(SubjectOf(oid), u"water the plants");
    {
        uitest::ModalDriver driver(EditSubject(u"Today: ", IDOK));
        EXPECT_TRUE(store_->EditTaskInStoreEditor(oid));
        EXPECT_TRUE(driver.Finished());
    }
    // The typed text was put before the existing subject.
    EXPECT_EQ(SubjectOf(oid), u"Today: water the plants");
    ASSERT_EQ(store_->UndoCount(), 1);
    store_->Undo();
    EXPECT_EQ(SubjectOf(oid), u"water the plants") << "the change undone";
}

TEST_F(TaskStoreTest, StoreEditorCreatesATaskOnlyWhenConfirmed)
{
    store_->ClearUndo();
    {
        uitest::ModalDriver driver(EditSubject(u"call the bank", IDCANCEL));
        // Confirming is the only thing that creates a task and records its creation.
        EXPECT_TRUE(store_->NewTaskInStoreEditor());
        EXPECT_TRUE(driver.Finished());
    }
    EXPECT_EQ(CountAll(), 0);
    EXPECT_EQ(store_->UndoCount(), 0);
    {
        uitest::ModalDriver driver(EditSubject(u"call the bank", IDOK));
        EXPECT_TRUE(store_->NewTaskInStoreEditor());
        EXPECT_TRUE(driver.Finished());
    }
    EXPECT_EQ(CountAll(), 1);
    ASSERT_EQ(store_->UndoCount(), 1);
    store_->Undo();
    EXPECT_EQ(CountAll(), 0) << "undoing the creation deletes the task";
}

TEST(TaskStoreClosed, SessionWithoutFolderDoesNothing)
{
    // The session was never opened. Each call below must fail or report nothing, and Undo must
    // simply return.
    TaskStore store(nullptr, nullptr);
    EXPECT_TRUE(store.Close());
    EXPECT_EQ(store.Count(), 0);
    EXPECT_FALSE(store.First());
    EXPECT_EQ(store.GetTaskByOid(1), nullptr);
    TaskRecord record;
    EXPECT_FALSE(store.CreateTask(record));
    EXPECT_FALSE(store.DeleteTask(1));
    store.Undo();
}
