/*
 * Drives the task folder's item collection through its COM interfaces, on a store that SetUp fills
 * with five tasks saved in a fixed order. Subjects turns any collection into one space-joined
 * string, so each expectation is a single comparison. Restricted does the same for a restriction's
 * result and tells a plain failure apart from one that still wrote an output. The tests check
 * restriction, find, sort, remove and one-based indexing. They also check that a collection keeps
 * the tasks it read while the store changes, logs off or holds long notes. items_ is made in SetUp
 * and released in TearDown, so a test that replaces it must leave it valid or null.
 */
#include "pimstore/tests/StoreFixture.h"

#include "core/WideText.h"
#include "objstore/ObjectStore.h"
#include "registry/Registry.h"
#include "sqlite/tests/FaultVfs.h"

#include <functional>
#include <string>

namespace {

// Subjects of the collection's items, in order, joined by spaces.
std::string Subjects(IPOutlookItemCollection* items)
{
    // count stays 0 if get_Count fails, so a broken count shows up as an empty string rather than
    // a crash.
    int count = 0;
    items->get_Count(&count);
    std::string subjects;
    for (int i = 1; i <= count; ++i) {
        IUnknown* item = nullptr;
        // A failing Item ends the walk with a marker string, so the mismatch names the failure
        // instead of touching a null item.
        if (FAILED(items->Item(i, &item)))
            return "<Item failed>";
        // The separator goes only before the second and later subjects, so five tasks give "alpha
        // bravo charlie delta echo" with no leading or trailing space.
        subjects += (subjects.empty() ? "" : " ") + platform::Utf16ToUtf8(SubjectOf(item));
        // Each reference that Item hands out is owned by this walk and dropped here.
        item->Release();
    }
    return subjects;
}

// The store holds five tasks; today is 2026-12-16.
class CollectionTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // Every collection lists the tasks in this save order. alpha is due on the fixture's
        // today, bravo is complete and due earlier, and charlie has no date or category. delta is
        // due a week later and echo years later. bravo and echo each get two categories from a
        // comma-separated string.
        ASSERT_GT(SaveTask(u"alpha", MakeDate(2026, 12, 16), false, u"Work"), 0);
        ASSERT_GT(SaveTask(u"bravo", MakeDate(2026, 12, 10), true, u"Home, Work"), 0);
        ASSERT_GT(SaveTask(u"charlie"), 0);
        ASSERT_GT(SaveTask(u"delta", MakeDate(2026, 12, 23), false, u"Personal"), 0);
        ASSERT_GT(SaveTask(u"echo", MakeDate(2030, 2, 1), false, u"Personal, Work"), 0);
        // items_ is read after all five saves; a test that saves more sees those tasks only
        // through a fresh Items().
        items_ = Items();
        ASSERT_NE(items_, nullptr);
    }
    void TearDown() override
    {
        // items_ may be null when a test released and cleared it, as NotesAreReadWhenAskedFor does
        // before logging off.
        if (items_)
            items_->Release();
        StoreFixture::TearDown();
    }

    // Restricts items_ and returns the subjects of the result, or a marker when Restrict fails;
    // the second marker flags a failure that still set the output pointer.
    std::string Restricted(const char16_t* restriction)
    {
        IPOutlookItemCollection* restricted = nullptr;
        HRESULT hr = items_->Restrict(OwnedBstr(restriction), &restricted);
        if (FAILED(hr))
            return restricted ? "<failed with a result>" : "<failed>";
        std::string subjects = Subjects(restricted);
        // The restricted collection is a new object owned by the caller, released once its
        // subjects are read.
        restricted->Release();
        return subjects;
    }

    IPOutlookItemCollection* items_ = nullptr;
};

}  // namespace

TEST_F(CollectionTest, TheFolderHoldsEveryTaskInRecordOrder)
{
    EXPECT_EQ(Subjects(items_), "alpha bravo charlie delta echo");
}

TEST_F(CollectionTest, RestrictionsOfTheTaskList)
{
    struct Case {
        const char16_t* restriction;
        const char* subjects;
    };
    // Each restriction runs on items_ itself. A DueDate at or before today gives alpha, due that
    // day, and bravo, due six days earlier. The StartDate AND DueDate case after 2029 gives echo
    // and also charlie, whose missing dates compare as later than any real date. Home AND Work
    // gives only bravo, whose category list holds both names.
    const Case cases[] = {
        {u"[Complete]=0", "alpha charlie delta echo"},
        {u"[Complete]=1", "bravo"},
        {u"[Categories]=\"Work\"", "alpha bravo echo"},
        {u"[Categories]=\"Home\" AND [Categories]=\"Work\"", "bravo"},
        {u"[DueDate]<=\"12/16/2026\"", "alpha bravo"},
        {u"[DueDate]=\"12/16/2026\"", "alpha"},
        {u"[DueDate]<=\"12/23/2026\"", "alpha bravo delta"},
        {u"[StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "charlie echo"},
        {u"[Complete]=0 AND [Categories]=\"Work\" AND [DueDate]<=\"12/16/2026\"", "alpha"},
        {u"[Complete]=1 AND [Categories]=\"Personal\"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Restricted(c.restriction), c.subjects) << platform::Utf16ToUtf8(c.restriction);
}

TEST_F(CollectionTest, RejectedRestrictionsChangeNothing)
{
    struct Case {
        const char16_t* restriction;
        HRESULT expected;
    };
    // Syntax errors give E_INVALIDARG, an unknown property name gives DISP_E_UNKNOWNNAME, and a
    // date not in the short date format gives DISP_E_TYPEMISMATCH.
    const Case cases[] = {
        {u"([Complete]=0", E_INVALIDARG},
        {u"[Complete]=0 AND", E_INVALIDARG},
        {u"[Subject]=\"open", E_INVALIDARG},
        {u"", E_INVALIDARG},
        {u"[Due]<=\"12/16/2026\"", DISP_E_UNKNOWNNAME},
        {u"[DueDate]<=\"16.12.2026\"", DISP_E_TYPEMISMATCH},
    };
    for (const Case& c : cases) {
        // The output starts as a non-null value that is never dereferenced, so the check below
        // proves Restrict writes nullptr on failure.
        IPOutlookItemCollection* restricted = reinterpret_cast<IPOutlookItemCollection*>(1);
        EXPECT_EQ(items_->Restrict(OwnedBstr(c.restriction), &restricted), c.expected) << platform::Utf16ToUtf8(c.restriction);
        EXPECT_EQ(restricted, nullptr);
    }
    IPOutlookItemCollection* restricted = nullptr;
    // A null BSTR is rejected with the same code as an empty string.
    EXPECT_EQ(items_->Restrict(nullptr, &restricted), E_INVALIDARG);
    // After all the failed calls, items_ still lists the five tasks in record order.
    EXPECT_EQ(Subjects(items_), "alpha bravo charlie delta echo");
}

TEST_F(CollectionTest, RestrictingARestrictionNarrowsIt)
{
    IPOutlookItemCollection* open = nullptr;
    // open holds the four tasks that are not complete: alpha, charlie, delta and echo.
    ASSERT_EQ(items_->Restrict(OwnedBstr(u"[Complete]=0"), &open), S_OK);
    IPOutlookItemCollection* work = nullptr;
    // Restricting open rather than items_ drops bravo, which has Work but is complete, so only
    // alpha and echo remain.
    ASSERT_EQ(open->Restrict(OwnedBstr(u"[Categories]=\"Work\""), &work), S_OK);
    EXPECT_EQ(Subjects(work), "alpha echo");
    work->Release();
    open->Release();
}

TEST_F(CollectionTest, ItemIndexesAreOneBased)
{
    struct Case {
        int index;
        HRESULT expected;
    };
    // With five tasks the valid indexes are 1 to 5; 0, 6 and -1 give DISP_E_BADINDEX.
    const Case cases[] = {{0, DISP_E_BADINDEX}, {1, S_OK}, {5, S_OK}, {6, DISP_E_BADINDEX}, {-1, DISP_E_BADINDEX}};
    for (const Case& c : cases) {
        // The preset non-null value means a failing Item has to clear the output itself.
        IUnknown* item = reinterpret_cast<IUnknown*>(1);
        EXPECT_EQ(items_->Item(c.index, &item), c.expected) << c.index;
        if (item && SUCCEEDED(c.expected))
            item->Release();
        else
            EXPECT_EQ(item, nullptr);
    }
}

TEST_F(CollectionTest, ACollectionIsTheStoreAsItWasRead)
{
    ASSERT_GT(SaveTask(u"foxtrot"), 0);
    // items_ was read before foxtrot was saved and does not reread the store.
    EXPECT_EQ(Subjects(items_), "alpha bravo charlie delta echo");
    IPOutlookItemCollection* fresh = Items();
    EXPECT_EQ(Subjects(fresh), "alpha bravo charlie delta echo foxtrot");
    fresh->Release();
}

// Every change this process makes through the store leaves a collection made before it
// as it was, also when the collection is first used after the change. The cases run one
// after another on the same store.
TEST_F(CollectionTest, ACollectionMadeBeforeAChangeIsTheStoreAsItWasThen)
{
    // Returns the task at a one-based index as ITask, or nullptr when Item fails or the item is
    // not a task; the IUnknown is released once the ITask reference is held.
    auto taskAt = [](IPOutlookItemCollection* items, int index) {
        IUnknown* item = nullptr;
        ITask* task = nullptr;
        if (SUCCEEDED(items->Item(index, &item))) {
            item->QueryInterface(IID_ITask, reinterpret_cast<void**>(&task));
            item->Release();
        }
        return task;
    };
    struct Case {
        const char* change;
        std::function<void(IPOutlookItemCollection* other)> make;
    };
    // The cases share one store, so each starts where the previous one left it. After the save
    // there are six tasks, the rename changes the first of them, and the delete and the Remove
    // each take one more away.
    const Case cases[] = {
        {"a task saved", [&](IPOutlookItemCollection*) { SaveTask(u"foxtrot"); }},
        {"a task changed",
         [&](IPOutlookItemCollection* other) {
             ITask* task = taskAt(other, 1);
             ASSERT_NE(task, nullptr);
             task->put_Subject(OwnedBstr(u"zulu"));
             EXPECT_EQ(task->Save(), S_OK);
             task->Release();
         }},
        {"a task deleted",
         [&](IPOutlookItemCollection* other) {
             ITask* task = taskAt(other, 3);
             ASSERT_NE(task, nullptr);
             EXPECT_EQ(task->Delete(), S_OK);
             task->Release();
         }},
        {"a task removed through another collection",
         [&](IPOutlookItemCollection* other) { EXPECT_EQ(other->Remove(2), S_OK); }},
    };
    for (const Case& c : cases) {
        // before and other are made from the same store state. before is not read until after the
        // change, so it must hold the tasks as they were when it was made, not when first used.
        IPOutlookItemCollection* before = Items();
        IPOutlookItemCollection* other = Items();
        std::string then = Subjects(other);
        c.make(other);
        EXPECT_EQ(Subjects(before), then) << c.change;
        IPOutlookItemCollection* fresh = Items();
        // A fresh collection must differ, which proves the change reached the store.
        EXPECT_NE(Subjects(fresh), then) << c.change;
        for (IPOutlookItemCollection* items : {before, other, fresh})
            items->Release();
    }
}

// Items keep their values after their collection is gone, and a change one of them puts
// is its own until saved, whichever item is released first.
TEST_F(CollectionTest, ItemsOutliveTheirCollection)
{
    // Runs twice, so the changed task is released first in one pass and last in the other.
    for (bool changedFirst : {true, false}) {
        IPOutlookItemCollection* items = Items();
        ITask* tasks[2] = {};
        for (int i = 0; i < 2; ++i) {
            IUnknown* item = nullptr;
            ASSERT_EQ(items->Item(i + 1, &item), S_OK);
            item->QueryInterface(IID_ITask, reinterpret_cast<void**>(&tasks[i]));
            item->Release();
        }
        // The collection is released before its tasks are used, so the tasks must not depend on
        // it.
        items->Release();
        ITask* changed = tasks[changedFirst ? 0 : 1];
        ITask* kept = tasks[changedFirst ? 1 : 0];
        // The subject is put but never saved, so it lives only in changed.
        EXPECT_EQ(changed->put_Subject(OwnedBstr(u"zulu")), S_OK);
        EXPECT_EQ(SubjectOf(changed), u"zulu");
        // kept is the other of alpha and bravo and must not see changed's unsaved subject.
        EXPECT_EQ(SubjectOf(kept), changedFirst ? u"bravo" : u"alpha");
        changed->Release();
        EXPECT_EQ(SubjectOf(kept), changedFirst ? u"bravo" : u"alpha");
        kept->Release();
    }
    // Nothing was saved, so items_ still reads the original five subjects.
    EXPECT_EQ(Subjects(items_), "alpha bravo charlie delta echo");
}

TEST_F(CollectionTest, ACollectionMadeBeforeLogoffKeepsTheTasks)
{
    IPOutlookItemCollection* before = Items();
    ASSERT_EQ(app_->Logoff(), S_OK);
    EXPECT_EQ(Subjects(before), "alpha bravo charlie delta echo");
    before->Release();
}

TEST_F(CollectionTest, FindAndFindNextWalkTheMatches)
{
    IUnknown* item = nullptr;
    // Find begins at the first match in items_ order.
    ASSERT_EQ(items_->Find(OwnedBstr(u"[Categories]=\"Work\""), &item), S_OK);
    EXPECT_EQ(SubjectOf(item), u"alpha");
    item->Release();
    // FindNext continues after the previous match. Work matches alpha, bravo (complete, but no
    // Complete term filters it) and echo.
    ASSERT_EQ(items_->FindNext(&item), S_OK);
    EXPECT_EQ(SubjectOf(item), u"bravo");
    item->Release();
    ASSERT_EQ(items_->FindNext(&item), S_OK);
    EXPECT_EQ(SubjectOf(item), u"echo");
    item->Release();
    // After the last match FindNext returns S_FALSE and clears the output.
    EXPECT_EQ(items_->FindNext(&item), S_FALSE);
    EXPECT_EQ(item, nullptr);
    // No match is also S_FALSE, while a malformed restriction is an error.
    EXPECT_EQ(items_->Find(OwnedBstr(u"[Subject]=\"zulu\""), &item), S_FALSE);
    EXPECT_EQ(items_->Find(OwnedBstr(u"[Subject]="), &item), E_INVALIDARG);
}

TEST_F(CollectionTest, SortOrdersByAProperty)
{
    struct Case {
        const char16_t* property;
        VARIANT_BOOL descending;
        HRESULT expected;
        const char* subjects;
    };
    // The cases run in order on items_, each Sort reordering it in place. Ascending DueDate puts
    // charlie last, because its missing date sorts after all others. Brackets around the name are
    // optional. For descending Complete, the four open tasks keep the order the Subject sort left
    // them in. An unknown name fails and leaves that order unchanged.
    const Case cases[] = {
        {u"[DueDate]", VARIANT_FALSE, S_OK, "bravo alpha delta echo charlie"},
        {u"DueDate", VARIANT_TRUE, S_OK, "charlie echo delta alpha bravo"},
        {u"[Subject]", VARIANT_TRUE, S_OK, "echo delta charlie bravo alpha"},
        {u"[Complete]", VARIANT_TRUE, S_OK, "bravo echo delta charlie alpha"},
        {u"[Colour]", VARIANT_FALSE, DISP_E_UNKNOWNNAME, "bravo echo delta charlie alpha"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(items_->Sort(OwnedBstr(c.property), c.descending), c.expected) << platform::Utf16ToUtf8(c.property);
        EXPECT_EQ(Subjects(items_), c.subjects) << platform::Utf16ToUtf8(c.property);
    }
}

TEST_F(CollectionTest, RemoveDeletesFromTheStore)
{
    // Index 2 is bravo; Remove deletes it from the store as well as from items_.
    EXPECT_EQ(items_->Remove(2), S_OK);
    EXPECT_EQ(Subjects(items_), "alpha charlie delta echo");
    // Only four tasks remain, so 5 is now out of range.
    EXPECT_EQ(items_->Remove(5), DISP_E_BADINDEX);
    IPOutlookItemCollection* fresh = Items();
    EXPECT_EQ(Subjects(fresh), "alpha charlie delta echo");
    fresh->Release();
    IUnknown* added = nullptr;
    ASSERT_EQ(items_->Add(&added), S_OK);
    ITask* task = nullptr;
    ASSERT_EQ(added->QueryInterface(IID_ITask, reinterpret_cast<void**>(&task)), S_OK);
    LONG oid = -1;
    task->get_Oid(&oid);
    // The added task has not been saved, so its Oid reads 0.
    EXPECT_EQ(oid, 0);
    task->Release();
    added->Release();
}

TEST_F(CollectionTest, ASummaryWalkOfManyTasks)
{
    // i % 3 == 0 marks the task complete and odd i puts it in Work; due days cycle through the 1st
    // to the 28th of one month.
    for (int i = 0; i < 2000; ++i)
        ASSERT_GT(SaveTask(u"bulk", MakeDate(2027, 1, 1 + i % 28), i % 3 == 0, i % 2 ? u"Work" : u"Home"), 0);
    IPOutlookItemCollection* all = Items();
    IPOutlookItemCollection* restricted = nullptr;
    // Of the 1000 odd i below 2000, the 333 odd multiples of 3 (3, 9, and so on up to 1995) are
    // complete, which leaves 667 open Work tasks.
    ASSERT_EQ(all->Restrict(OwnedBstr(u"[Complete]=0 AND [Categories]=\"Work\""), &restricted), S_OK);
    int count = 0;
    restricted->get_Count(&count);
    EXPECT_EQ(count, 667 + 2);  // the odd i not divisible by 3, and alpha and echo
    int checked = 0;
    for (int i = 1; i <= count; ++i) {
        IUnknown* item = nullptr;
        ASSERT_EQ(restricted->Item(i, &item), S_OK);
        ITask* task = nullptr;
        ASSERT_EQ(item->QueryInterface(IID_ITask, reinterpret_cast<void**>(&task)), S_OK);
        VARIANT_BOOL complete = VARIANT_TRUE;
        task->get_Complete(&complete);
        EXPECT_EQ(complete, VARIANT_FALSE);
        LONG oid = 0;
        task->get_Oid(&oid);
        EXPECT_GT(oid, 0);
        ++checked;
        task->Release();
        item->Release();
    }
    EXPECT_EQ(checked, count);
    restricted->Release();
    all->Release();
}

// A collection reads its tasks without their notes, which can be long; an item reads its
// notes when asked, and restrictions and copies that need them get them.
TEST_F(CollectionTest, NotesAreReadWhenAskedFor)
{
    using sqlite_test::FaultVfs;
    // Each note is 10000 copies of one letter, cycling from a to z. A " #" and the loop index are
    // appended, so all 200 notes differ even though the letters repeat every 26.
    std::vector<std::u16string> notes;
    for (int i = 0; i < 200; ++i) {
        notes.push_back(std::u16string(10000, static_cast<char16_t>(u'a' + i % 26)) + u" #" +
                        platform::Utf8ToUtf16(std::to_string(i)));
        ITask* task = NewTask();
        task->put_Subject(OwnedBstr(u"noted"));
        task->put_Body(OwnedBstr(notes.back().c_str()));
        ASSERT_EQ(task->Save(), S_OK);
        task->Release();
    }
    items_->Release();
    // Logging off and closing the object store and registry makes the next logon reopen the files
    // through FaultVfs, which counts the reads.
    ASSERT_EQ(app_->Logoff(), S_OK);
    platform::CloseObjectStore();
    platform::CloseRegistry();
    FaultVfs::Install();
    ASSERT_EQ(app_->Logon(0), S_OK);
    // The counts are reset after logon, so only the reads made by Items() are measured.
    FaultVfs::ResetCounts();
    items_ = Items();
    ASSERT_NE(items_, nullptr);
    EXPECT_LT(FaultVfs::Counted().mainReads, 200) << "the notes alone fill about a thousand pages";

    IUnknown* item = nullptr;
    ASSERT_EQ(items_->Item(5 + 43, &item), S_OK);  // the 43rd noted task, after the five others
    ITask* task = nullptr;
    ASSERT_EQ(item->QueryInterface(IID_ITask, reinterpret_cast<void**>(&task)), S_OK);
    item->Release();
    BSTR body = nullptr;
    ASSERT_EQ(task->get_Body(&body), S_OK);
    // get_Body reads the note when asked; the 43rd noted task carries notes[42] because the loop
    // index starts at 0.
    EXPECT_TRUE(TakeText(body) == notes[42]);
    ITask* copy = nullptr;
    // The copy must carry the note too, although the collection read the task without it.
    ASSERT_EQ(task->Copy(&copy), S_OK);
    ASSERT_EQ(copy->get_Body(&body), S_OK);
    EXPECT_TRUE(TakeText(body) == notes[42]);
    copy->Release();
    task->Release();

    // The " #7" suffix makes notes[7] unique, so this Body restriction matches exactly one task.
    std::u16string restriction = u"[Body]=\"" + notes[7] + u"\"";
    IPOutlookItemCollection* restricted = nullptr;
    ASSERT_EQ(items_->Restrict(OwnedBstr(restriction.c_str()), &restricted), S_OK);
    int count = 0;
    restricted->get_Count(&count);
    EXPECT_EQ(count, 1);
    restricted->Release();
    // items_ is released and cleared before the store closes, so TearDown does not release it
    // again if a later step stops the test.
    items_->Release();
    items_ = nullptr;
    ASSERT_EQ(app_->Logoff(), S_OK);
    platform::CloseObjectStore();
    platform::CloseRegistry();
    FaultVfs::Remove();
    // The store is reopened without FaultVfs and items_ is made again, which leaves the fixture in
    // the state TearDown expects.
    ASSERT_EQ(app_->Logon(0), S_OK);
    items_ = Items();
}

// A task whose subject is as long as notes are read whole by the collection, not left out.
TEST_F(CollectionTest, LongSubjectsAreRead)
{
    std::u16string subject(3000, u's');
    ITask* task = NewTask();
    task->put_Subject(OwnedBstr(subject.c_str()));
    task->put_Body(OwnedBstr(std::u16string(5000, u'b').c_str()));
    ASSERT_EQ(task->Save(), S_OK);
    task->Release();
    items_->Release();
    // A new collection is needed because the old items_ does not see the task saved after it was
    // made.
    items_ = Items();
    int count = 0;
    items_->get_Count(&count);
    IUnknown* item = nullptr;
    // The new task comes last in record order, at index count.
    ASSERT_EQ(items_->Item(count, &item), S_OK);
    EXPECT_TRUE(SubjectOf(item) == subject);
    item->Release();
}
