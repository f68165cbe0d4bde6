/*
 * Tests ITask as the store keeps it. Most tests change an item, save it and read it back through a
 * new item from GetItemFromOid, so the checks see the stored record rather than the item's own
 * copy. The fixed clock gives completion dates a known day, and two tests move it forward to see
 * which date is kept. Some tests reach past the interface: WriteRawTask puts records into the task
 * database as another program might, and RefusedSaveSaysWhy reopens the store over FaultVfs so
 * that a save fails on disk.
 */
#include "pimstore/tests/StoreFixture.h"

#include "core/Memory.h"
#include "objstore/ObjectStore.h"
#include "pimstore/TaskSchema.h"
#include "registry/Registry.h"
#include "sqlite/tests/FaultVfs.h"

#include <cstring>
#include <vector>

namespace {

using TaskItemTest = StoreFixture;

DATE StartOf(ITask* task)
{
    // Preset to -1, so a getter that writes nothing gives a value no expectation uses; DueOf and
    // CompletedOf do the same.
    DATE date = -1;
    task->get_StartDate(&date);
    return date;
}

DATE DueOf(ITask* task)
{
    DATE date = -1;
    task->get_DueDate(&date);
    return date;
}

DATE CompletedOf(ITask* task)
{
    DATE date = -1;
    task->get_DateCompleted(&date);
    return date;
}

LONG OidOf(ITask* task)
{
    // -1 rather than 0, since 0 is the Oid of an unsaved task.
    LONG oid = -1;
    task->get_Oid(&oid);
    return oid;
}

// Writes a raw record into "Tasks Database", as another program might.
CEOID WriteRawTask(std::vector<CEPROPVAL> values)
{
    CEOID database = 0;
    // With database 0 the database is opened by name, and 0 is returned when it cannot be opened;
    // writing with record 0 adds a new record and returns its Oid.
    HANDLE handle = CeOpenDatabase(&database, pimstore::kTasksDatabaseName, 0, 0, HWND{});
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    CEOID oid = CeWriteRecordProps(handle, 0, static_cast<WORD>(values.size()), values.data());
    CloseHandle(handle);
    return oid;
}

// A zeroed value with only the id set; the caller fills val to match the type the id carries.
CEPROPVAL Raw(CEPROPID id)
{
    CEPROPVAL value{};
    value.propid = id;
    return value;
}

}  // namespace

TEST_F(TaskItemTest, ANewTaskHasOidZeroAndTheDefaults)
{
    ITask* task = NewTask();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(OidOf(task), 0);
    EXPECT_EQ(StartOf(task), kMissingDate);
    EXPECT_EQ(DueOf(task), kMissingDate);
    EXPECT_EQ(CompletedOf(task), kMissingDate);
    LONG importance = -1;
    task->get_Importance(&importance);
    EXPECT_EQ(importance, olImportanceNormal);
    VARIANT_BOOL complete = VARIANT_TRUE;
    task->get_Complete(&complete);
    EXPECT_EQ(complete, VARIANT_FALSE);
    BSTR subject = nullptr;
    ASSERT_EQ(task->get_Subject(&subject), S_OK);
    ASSERT_NE(subject, nullptr) << "an empty string, not null";
    EXPECT_EQ(TakeText(subject), u"");
    EXPECT_EQ(task->Delete(), E_FAIL) << "nothing saved to delete";
    // The first Save assigns a positive Oid.
    ASSERT_EQ(task->Save(), S_OK);
    EXPECT_GT(OidOf(task), 0);
    task->Release();
}

TEST_F(TaskItemTest, EveryPropertySurvivesSaveAndRead)
{
    ITask* task = NewTask();
    ASSERT_NE(task, nullptr);
    // The subject holds non-ASCII letters, so the check covers text beyond ASCII.
    BSTR subject = SysAllocString(u"Quarterly report \u00e9t\u00e9");
    BSTR categories = SysAllocString(u"Business, Ideas");
    BSTR sound = SysAllocString(u"\\Windows\\Alarm2.wav");
    BSTR body = SysAllocString(u"First line\r\nSecond line");
    task->put_Subject(subject);
    task->put_Categories(categories);
    task->put_ReminderSoundFile(sound);
    task->put_Body(body);
    SysFreeString(subject);
    SysFreeString(categories);
    SysFreeString(sound);
    SysFreeString(body);
    task->put_StartDate(MakeDate(2026, 12, 20));
    task->put_DueDate(MakeDate(2026, 12, 24));
    task->put_Importance(olImportanceHigh);
    task->put_Sensitivity(olPrivate);
    task->put_TeamTask(VARIANT_TRUE);
    task->put_ReminderSet(VARIANT_TRUE);
    task->put_ReminderTime(MakeDate(2026, 12, 23, 8, 15));
    task->put_ReminderOptions(olDialog | olSound);
    // The ink includes 0 and 255, so every byte must come back exactly.
    BYTE ink[] = {1, 0, 2, 255, 7};
    CEBLOB blob{sizeof ink, ink};
    ASSERT_EQ(task->put_BodyInk(&blob), S_OK);
    ASSERT_EQ(task->Save(), S_OK);
    LONG oid = OidOf(task);
    task->Release();

    // Reading through a new item checks the stored record.
    ITask* read = TaskFromOid(oid);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(OidOf(read), oid);
    BSTR text = nullptr;
    read->get_Subject(&text);
    EXPECT_EQ(TakeText(text), u"Quarterly report \u00e9t\u00e9");
    read->get_Categories(&text);
    EXPECT_EQ(TakeText(text), u"Business, Ideas");
    read->get_ReminderSoundFile(&text);
    EXPECT_EQ(TakeText(text), u"\\Windows\\Alarm2.wav");
    read->get_Body(&text);
    EXPECT_EQ(TakeText(text), u"First line\r\nSecond line");
    EXPECT_EQ(StartOf(read), MakeDate(2026, 12, 20));
    EXPECT_EQ(DueOf(read), MakeDate(2026, 12, 24));
    LONG number = 0;
    read->get_Importance(&number);
    EXPECT_EQ(number, olImportanceHigh);
    read->get_Sensitivity(&number);
    EXPECT_EQ(number, olPrivate);
    read->get_ReminderOptions(&number);
    EXPECT_EQ(number, olDialog | olSound);
    VARIANT_BOOL flag = VARIANT_FALSE;
    read->get_TeamTask(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    read->get_ReminderSet(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    // Never set, so its default comes back.
    read->get_IsRecurring(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    DATE reminder = 0;
    read->get_ReminderTime(&reminder);
    EXPECT_EQ(reminder, MakeDate(2026, 12, 23, 8, 15)) << "reminders keep their time of day";
    CEBLOB readInk{};
    ASSERT_EQ(read->get_BodyInk(&readInk), S_OK);
    ASSERT_EQ(readInk.dwCount, sizeof ink);
    EXPECT_EQ(std::memcmp(readInk.lpb, ink, sizeof ink), 0);
    // The returned ink buffer belongs to the caller and is freed with LocalFree.
    LocalFree(readInk.lpb);
    read->Release();
}

TEST_F(TaskItemTest, DateRules)
{
    struct Case {
        const char* what;
        DATE put;
        DATE stored;
    };
    // Day-only dates pass through unchanged, while a time of day is dropped: 18:45 is 0.78125 of a
    // day, and the stored value is the whole day without that fraction.
    const Case cases[] = {
        {"a whole day stays", MakeDate(2026, 12, 24), MakeDate(2026, 12, 24)},
        {"the time of day is dropped", MakeDate(2026, 12, 24, 18, 45), MakeDate(2026, 12, 24)},
        {"the missing date stays", kMissingDate, kMissingDate},
        {"before 1899-12-30 too", MakeDate(1899, 12, 29, 6), MakeDate(1899, 12, 29)},
    };
    // MakeDate(1899, 12, 29, 6) is -1.25 in variant time, where the integer counts days and the
    // fraction is the time even for negative values. The expected -1.0 is that same day at
    // midnight, whereas rounding down would give -2.0, the day before.
    for (const Case& c : cases) {
        ITask* task = NewTask();
        ASSERT_NE(task, nullptr);
        // Both dates take the same value, so each case checks both properties.
        EXPECT_EQ(task->put_StartDate(c.put), S_OK) << c.what;
        EXPECT_EQ(task->put_DueDate(c.put), S_OK) << c.what;
        ASSERT_EQ(task->Save(), S_OK);
        ITask* read = TaskFromOid(OidOf(task));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(StartOf(read), c.stored) << c.what;
        EXPECT_EQ(DueOf(read), c.stored) << c.what;
        read->Release();
        task->Release();
    }
    ITask* task = NewTask();
    // Values far outside the date range are refused, and a refused put leaves the due date as it
    // was.
    EXPECT_EQ(task->put_DueDate(1e12), E_INVALIDARG);
    EXPECT_EQ(task->put_StartDate(-1e12), E_INVALIDARG);
    EXPECT_EQ(DueOf(task), kMissingDate) << "unchanged";
    task->Release();
}

TEST_F(TaskItemTest, CompletionSetsAndClearsDateCompleted)
{
    // The fixed clock's day.
    const DATE today = MakeDate(2026, 12, 16);
    LONG oid = SaveTask(u"to finish");
    ITask* task = TaskFromOid(oid);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(CompletedOf(task), kMissingDate);
    // Completion takes today's date at once, before any Save.
    task->put_Complete(VARIANT_TRUE);
    EXPECT_EQ(CompletedOf(task), today);
    ASSERT_EQ(task->Save(), S_OK);
    task->Release();

    // A day later, putting "complete" again keeps the first date.
    SYSTEMTIME tomorrow{2026, 12, 4, 17, 9, 0, 0, 0};
    // Moves the clock on one day.
    platform::SetFixedClock(tomorrow);
    task = TaskFromOid(oid);
    EXPECT_EQ(CompletedOf(task), today);
    task->put_Complete(1);  // any non-zero value is true
    EXPECT_EQ(CompletedOf(task), today);
    // Reopening clears the completion date.
    task->put_Complete(VARIANT_FALSE);
    EXPECT_EQ(CompletedOf(task), kMissingDate);
    ASSERT_EQ(task->Save(), S_OK);
    task->Release();
    task = TaskFromOid(oid);
    VARIANT_BOOL complete = VARIANT_TRUE;
    task->get_Complete(&complete);
    EXPECT_EQ(complete, VARIANT_FALSE);
    EXPECT_EQ(CompletedOf(task), kMissingDate);
    task->put_Complete(VARIANT_TRUE);
    // Completing again after a reopen takes the new day.
    EXPECT_EQ(CompletedOf(task), MakeDate(2026, 12, 17));
    task->Release();
}

// Two programs change different properties of one task, each through an item read before
// the other saved: both changes are kept, because a save writes what its item was given.
TEST_F(TaskItemTest, SavesOfDifferentPropertiesKeepEachOther)
{
    LONG oid = SaveTask(u"shared", MakeDate(2026, 12, 20));
    ITask* first = TaskFromOid(oid);
    ITask* second = TaskFromOid(oid);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // OwnedBstr frees the text when the full expression ends, which is after put_Subject has
    // returned.
    first->put_Subject(OwnedBstr(u"renamed"));
    ASSERT_EQ(first->Save(), S_OK);
    // second was read before first saved, so it still holds the old subject.
    second->put_Importance(olImportanceHigh);
    second->put_Complete(VARIANT_TRUE);
    ASSERT_EQ(second->Save(), S_OK);
    ITask* stored = TaskFromOid(oid);
    EXPECT_EQ(SubjectOf(stored), u"renamed");
    LONG importance = 0;
    stored->get_Importance(&importance);
    EXPECT_EQ(importance, olImportanceHigh);
    EXPECT_EQ(CompletedOf(stored), MakeDate(2026, 12, 16));
    EXPECT_EQ(DueOf(stored), MakeDate(2026, 12, 20));
    // second still holds the old subject, so a save that rewrote every property would bring it
    // back.
    EXPECT_EQ(second->Save(), S_OK) << "saving without changes";
    EXPECT_EQ(SubjectOf(TaskFromOid(oid)), u"renamed") << "writes nothing";
    for (ITask* task : {first, second, stored})
        task->Release();
}

// A program that undoes a reopen puts the first completion date back.
TEST_F(TaskItemTest, CompletionDateCanBePutBackForACompleteTask)
{
    // Saved complete on the fixed clock's day, and the clock then moves three days on.
    LONG oid = SaveTask(u"done", kMissingDate, true);
    SYSTEMTIME later{2026, 12, 6, 19, 9, 0, 0, 0};
    platform::SetFixedClock(later);
    ITask* task = TaskFromOid(oid);
    ITaskCompletion* completion = nullptr;
    ASSERT_EQ(task->QueryInterface(IID_ITaskCompletion, reinterpret_cast<void**>(&completion)), S_OK);
    task->put_Complete(VARIANT_FALSE);
    EXPECT_EQ(completion->RestoreDateCompleted(MakeDate(2026, 12, 16)), E_UNEXPECTED) << "an open task";
    task->put_Complete(VARIANT_TRUE);
    // Completing again takes the moved clock's day.
    EXPECT_EQ(CompletedOf(task), MakeDate(2026, 12, 19));
    EXPECT_EQ(completion->RestoreDateCompleted(kMissingDate), E_INVALIDARG);
    // A time of day is accepted and dropped, as the stored value shows.
    EXPECT_EQ(completion->RestoreDateCompleted(MakeDate(2026, 12, 16, 15, 30)), S_OK);
    ASSERT_EQ(task->Save(), S_OK);
    completion->Release();
    task->Release();
    ITask* stored = TaskFromOid(oid);
    EXPECT_EQ(CompletedOf(stored), MakeDate(2026, 12, 16));
    stored->Release();
}

// A save that the store refuses says why, so that a program can tell its user.
TEST_F(TaskItemTest, RefusedSaveSaysWhy)
{
    using sqlite_test::FaultVfs;
    LONG oid = SaveTask(u"kept");
    // Logging off and closing the object store and registry makes the next Logon open their files
    // afresh, this time through FaultVfs.
    ASSERT_EQ(app_->Logoff(), S_OK);
    platform::CloseObjectStore();
    platform::CloseRegistry();
    FaultVfs::Install();
    ASSERT_EQ(app_->Logon(0), S_OK);
    ITask* task = TaskFromOid(oid);
    ASSERT_NE(task, nullptr);
    task->put_Subject(OwnedBstr(u"lost"));
    // Arming comes only after the item is read, so only the save meets the failure.
    FaultVfs::FailFrom(1, true);
    EXPECT_EQ(task->Save(), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
    // After disarming, the same close-and-reopen sequence removes FaultVfs before the record is
    // checked.
    FaultVfs::Disarm();
    task->Release();
    ASSERT_EQ(app_->Logoff(), S_OK);
    platform::CloseObjectStore();
    platform::CloseRegistry();
    FaultVfs::Remove();
    ASSERT_EQ(app_->Logon(0), S_OK);
    // The record still holds the old subject, so the refused save changed nothing.
    EXPECT_EQ(SubjectOf(TaskFromOid(oid)), u"kept");
}

TEST_F(TaskItemTest, SaveDeleteAndGetItemFromOid)
{
    LONG oid = SaveTask(u"first");
    ASSERT_GT(oid, 0);
    ITask* task = TaskFromOid(oid);
    ASSERT_NE(task, nullptr);
    BSTR subject = SysAllocString(u"renamed");
    task->put_Subject(subject);
    SysFreeString(subject);
    // A second item, read before Save, sees the stored record and not the first item's change.
    ITask* unsaved = TaskFromOid(oid);
    EXPECT_EQ(SubjectOf(unsaved), u"first") << "changes stay in the item until Save";
    unsaved->Release();
    ASSERT_EQ(task->Save(), S_OK);
    EXPECT_EQ(OidOf(task), oid) << "saving again keeps the Oid";
    ITask* saved = TaskFromOid(oid);
    EXPECT_EQ(SubjectOf(saved), u"renamed");

    ASSERT_EQ(task->Delete(), S_OK);
    // A second Delete fails, because nothing is stored any more.
    EXPECT_EQ(task->Delete(), E_FAIL);
    EXPECT_EQ(task->Save(), E_FAIL) << "a deleted task is not brought back";
    EXPECT_EQ(saved->Save(), E_FAIL) << "another item of the deleted task cannot save either";
    EXPECT_EQ(TaskFromOid(oid), nullptr);
    saved->Release();
    task->Release();

    // Preset to a non-null value, so the check below shows GetItemFromOid clearing its out pointer
    // on failure.
    IUnknown* item = reinterpret_cast<IUnknown*>(1);
    // Zero, a negative value, the deleted Oid and one never used.
    for (LONG missing : {LONG{0}, LONG{-5}, oid, oid + 1000}) {
        EXPECT_TRUE(FAILED(app_->GetItemFromOid(missing, &item))) << missing;
        EXPECT_EQ(item, nullptr);
    }
}

TEST_F(TaskItemTest, GetItemFromOidRefusesRecordsOfOtherDatabases)
{
    CEOID database = 0;
    HANDLE categories = CeOpenDatabase(&database, pimstore::kCategoriesDatabaseName, 0, 0, HWND{});
    ASSERT_NE(categories, INVALID_HANDLE_VALUE);
    DWORD index = 0;
    // Seeking to the beginning returns the first record's Oid, so a non-zero value means the
    // device has a category record to try.
    CEOID category = CeSeekDatabase(categories, CEDB_SEEK_BEGINNING, 0, &index);
    CloseHandle(categories);
    ASSERT_NE(category, 0u);
    IUnknown* item = nullptr;
    EXPECT_TRUE(FAILED(app_->GetItemFromOid(static_cast<LONG>(category), &item)));
    // The database's own Oid is refused as well.
    EXPECT_TRUE(FAILED(app_->GetItemFromOid(static_cast<LONG>(database), &item)));
}

TEST_F(TaskItemTest, CopyMakesAnUnsavedTwin)
{
    // Saved complete, so the copy's completion date can be checked.
    LONG oid = SaveTask(u"original", MakeDate(2026, 12, 31), true, u"Personal");
    ITask* task = TaskFromOid(oid);
    ITask* copy = nullptr;
    ASSERT_EQ(task->Copy(&copy), S_OK);
    EXPECT_EQ(OidOf(copy), 0);
    EXPECT_EQ(SubjectOf(copy), u"original");
    EXPECT_EQ(DueOf(copy), MakeDate(2026, 12, 31));
    EXPECT_EQ(CompletedOf(copy), MakeDate(2026, 12, 16));
    ASSERT_EQ(copy->Save(), S_OK);
    // Saving the copy makes a new record beside the original.
    EXPECT_NE(OidOf(copy), oid);
    EXPECT_GT(OidOf(copy), 0);
    BSTR categories = nullptr;
    ITask* stored = TaskFromOid(OidOf(copy));
    stored->get_Categories(&categories);
    EXPECT_EQ(TakeText(categories), u"Personal");
    stored->Release();
    copy->Release();
    task->Release();
}

TEST_F(TaskItemTest, DisplayChangesNothing)
{
    LONG oid = SaveTask(u"shown", MakeDate(2026, 12, 18));
    ITask* task = TaskFromOid(oid);
    // Both the item and a fresh read must keep the saved values after Display.
    EXPECT_EQ(task->Display(), S_OK);
    EXPECT_EQ(SubjectOf(task), u"shown");
    task->Release();
    task = TaskFromOid(oid);
    EXPECT_EQ(SubjectOf(task), u"shown");
    EXPECT_EQ(DueOf(task), MakeDate(2026, 12, 18));
    task->Release();
}

TEST_F(TaskItemTest, InkNotesAndTextArguments)
{
    ITask* task = NewTask();
    CEBLOB empty{};
    // A task never given ink reports an empty blob with a null pointer.
    EXPECT_EQ(task->get_BodyInk(&empty), S_OK);
    EXPECT_EQ(empty.dwCount, 0u);
    EXPECT_EQ(empty.lpb, nullptr);
    // A count with no bytes is refused, while an empty blob with a null pointer is accepted.
    CEBLOB broken{4, nullptr};
    EXPECT_EQ(task->put_BodyInk(&broken), E_INVALIDARG);
    EXPECT_EQ(task->put_BodyInk(nullptr), E_POINTER);
    CEBLOB none{0, nullptr};
    EXPECT_EQ(task->put_BodyInk(&none), S_OK);
    // Plain text works where a BSTR is expected, and null is the empty string.
    WCHAR plain[] = u"plain text";
    EXPECT_EQ(task->put_Subject(plain), S_OK);
    EXPECT_EQ(SubjectOf(task), u"plain text");
    EXPECT_EQ(task->put_Subject(nullptr), S_OK);
    EXPECT_EQ(SubjectOf(task), u"");
    ASSERT_EQ(task->Save(), S_OK);
    ITask* read = TaskFromOid(OidOf(task));
    CEBLOB ink{};
    // The empty ink survives the save as an empty blob.
    EXPECT_EQ(read->get_BodyInk(&ink), S_OK);
    EXPECT_EQ(ink.dwCount, 0u);
    read->Release();
    task->Release();
}

TEST_F(TaskItemTest, RecordsWithMissingOrWronglyTypedPropertiesReadAsDefaults)
{
    std::vector<CEPROPVAL> values;
    values.push_back(Raw(PROPID_FROM(0x0001, CEVT_I4)));  // Subject as a number
    values.back().val.lVal = 17;
    values.push_back(Raw(PROPID_FROM(0x0006, CEVT_LPWSTR)));  // Importance as text
    values.back().val.lpwstr = const_cast<LPWSTR>(u"high");
    values.push_back(Raw(pimstore::kPropDueDate));  // a date no calendar has
    values.back().val.dblVal = 1e200;
    values.push_back(Raw(PROPID_FROM(0x0999, CEVT_LPWSTR)));  // unknown to the store
    values.back().val.lpwstr = const_cast<LPWSTR>(u"extra");
    // The first record holds wrongly typed and out-of-range store properties plus a foreign one.
    CEOID odd = WriteRawTask(values);
    ASSERT_NE(odd, 0u);
    // The second record holds only a foreign property, so every store property is missing.
    CEOID empty = WriteRawTask({Raw(PROPID_FROM(0x0998, CEVT_I2))});
    ASSERT_NE(empty, 0u);

    for (CEOID oid : {odd, empty}) {
        ITask* task = TaskFromOid(static_cast<LONG>(oid));
        ASSERT_NE(task, nullptr);
        // Both records must read as a new task's defaults.
        EXPECT_EQ(SubjectOf(task), u"");
        LONG importance = -1;
        task->get_Importance(&importance);
        EXPECT_EQ(importance, olImportanceNormal);
        EXPECT_EQ(DueOf(task), kMissingDate);
        EXPECT_EQ(StartOf(task), kMissingDate);
        // Saving writes the store's own properties; the foreign one stays.
        EXPECT_EQ(task->Save(), S_OK);
        task->Release();
    }
    IPOutlookItemCollection* items = Items();
    int count = 0;
    items->get_Count(&count);
    // The device is fresh for each test, so the two raw records are the folder's only tasks.
    EXPECT_EQ(count, 2);
    IPOutlookItemCollection* restricted = nullptr;
    EXPECT_EQ(items->Restrict(OwnedBstr(u"[Importance]=1 AND [DueDate]>\"1/1/2030\""), &restricted), S_OK);
    restricted->get_Count(&count);
    EXPECT_EQ(count, 2);
    restricted->Release();
    items->Release();
}

TEST_F(TaskItemTest, ItemsOutliveLogoffButFail)
{
    LONG oid = SaveTask(u"held");
    ITask* task = TaskFromOid(oid);
    ASSERT_EQ(app_->Logoff(), S_OK);
    // After Logoff the item can still be read but can no longer be saved.
    EXPECT_EQ(task->Save(), E_FAIL);
    EXPECT_EQ(SubjectOf(task), u"held") << "the values stay readable";
    task->Release();
    // Logging on again gives the fixture's TearDown a session to log off.
    ASSERT_EQ(app_->Logon(0), S_OK);
}
