// Databases: creating, opening by name and by identifier, object information, deletion.
#include "objstore/tests/StoreTestSupport.h"

#include "core/Device.h"
#include "core/LastError.h"
#include "core/WideText.h"

#include <sqlite3.h>

namespace objstore_test {
namespace {

using DatabaseTest = StoreTest;

// Opening goes both ways: by name, which fills the identifier passed in as zero, and by
// identifier, with no name. The test then closes each of the two handles once, and one of them a
// second time.
TEST_F(DatabaseTest, OpensByNameAndByIdentifier)
{
    // A single sort order, on property 1 of type I4, with flags 0. The open by identifier below
    // names this property.
    SORTORDERSPEC sort[1] = {{PROPID_FROM(1, CEVT_I4), 0}};
    // A nonzero identifier means the create succeeded. The type 7 is not checked again here.
    CEOID created = CeCreateDatabase(u"Tasks Database", 7, 1, sort);
    ASSERT_NE(created, 0u);

    CEOID byName = 0;
    // The name differs from the created one only in case, and byName comes back holding the
    // identifier.
    HANDLE first = CeOpenDatabase(&byName, u"tasks database", 0, 0, nullptr);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    EXPECT_EQ(byName, created) << "names compare without regard to case";

    CEOID byId = created;
    HANDLE second = CeOpenDatabase(&byId, nullptr, PROPID_FROM(1, CEVT_I4), 0, nullptr);
    ASSERT_NE(second, INVALID_HANDLE_VALUE);
    // Each open of the same database yields its own handle.
    EXPECT_NE(first, second);
    EXPECT_TRUE(CloseHandle(first));
    EXPECT_TRUE(CloseHandle(second));
    // A handle already closed is refused, and the error is set to ERROR_INVALID_HANDLE.
    EXPECT_FALSE(CloseHandle(second));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(DatabaseTest, RefusesBadCreatesAndOpens)
{
    // "Existing" is created first, so that "EXISTING" below collides with it under the case-blind
    // name compare.
    ASSERT_NE(CeCreateDatabase(u"Existing", 0, 0, nullptr), 0u);
    // Five zeroed specs, one for each sort order the last case asks for. Their contents do not
    // matter, since every create in the table must fail.
    SORTORDERSPEC sort[5] = {};
    struct Case {
        const char* what;
        const char16_t* name;
        WORD sortOrders;
        DWORD error;
    } cases[] = {
        {"same name", u"EXISTING", 0, ERROR_ALREADY_EXISTS},
        {"empty name", u"", 0, ERROR_INVALID_PARAMETER},
        {"name of 32 characters", u"abcdefghijklmnopqrstuvwxyz012345", 0, ERROR_INVALID_PARAMETER},
        {"five sort orders", u"Sorted", 5, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // Clearing the error first proves that the error checked next was set by this call and not
        // left over from an earlier one.
        SetLastError(0);
        EXPECT_EQ(CeCreateDatabase(c.name, 0, c.sortOrders, sort), 0u) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // A 31-character name is accepted and the 32-character one above is refused, so 31 is the
    // longest name.
    EXPECT_NE(CeCreateDatabase(u"abcdefghijklmnopqrstuvwxyz01234", 0, 0, nullptr), 0u) << "31 characters fit";

    CEOID oid = 0;
    // A name that matches no database fails with ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(CeOpenDatabase(&oid, u"Missing", 0, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // With a null name, the identifier 0x7777 must name a database. None does here, so the open
    // fails the same way as an unknown name.
    oid = 0x7777;
    EXPECT_EQ(CeOpenDatabase(&oid, nullptr, 0, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    oid = 0;
    // "Existing" was created with no sort orders, so a sort on property 9 is refused with
    // ERROR_INVALID_PARAMETER rather than not-found.
    EXPECT_EQ(CeOpenDatabase(&oid, u"Existing", PROPID_FROM(9, CEVT_I4), 0, nullptr), INVALID_HANDLE_VALUE)
        << "the sort property must be one of the database's";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(DatabaseTest, ReportsDatabaseAndRecordInformation)
{
    SORTORDERSPEC sort[2] = {{PROPID_FROM(1, CEVT_I4), 0}, {PROPID_FROM(2, CEVT_LPWSTR), 1}};
    ASSERT_NE(CeCreateDatabase(u"Info", 42, 2, sort), 0u);
    CEOID oid = 0;
    HANDLE database = CeOpenDatabase(&oid, u"Info", 0, 0, nullptr);
    CEPROPVAL values[] = {I4(1, 5), Text(2, u"five")};
    CEOID record = CeWriteRecordProps(database, 0, 2, values);
    // Writing only the first value gives a second record, which is why the database reports two
    // records.
    ASSERT_NE(CeWriteRecordProps(database, 0, 1, values), 0u);

    CEOIDINFO info{};
    ASSERT_TRUE(CeOidGetInfo(oid, &info));
    EXPECT_EQ(info.wObjType, OBJTYPE_DATABASE);
    const CEDBASEINFO& db = info.infDatabase;
    EXPECT_EQ(std::u16string(db.szDbaseName), u"Info");
    EXPECT_EQ(db.dwDbaseType, 42u);
    EXPECT_EQ(db.wNumRecords, 2);
    EXPECT_EQ(db.wNumSortOrder, 2);
    EXPECT_EQ(db.rgSortSpecs[1].propid, sort[1].propid);
    EXPECT_EQ(db.rgSortSpecs[1].dwFlags, 1u);
    // Stored records give the database a nonzero size.
    EXPECT_GT(db.dwSize, 0u);
    EXPECT_EQ(db.dwFlags & CEDB_VALIDNAME, CEDB_VALIDNAME);
    // The write sets the modification time, so its high part is nonzero.
    EXPECT_NE(db.ftLastModified.dwHighDateTime, 0u);

    ASSERT_TRUE(CeOidGetInfo(record, &info));
    EXPECT_EQ(info.wObjType, OBJTYPE_RECORD);
    // Asked about a record, the call reports the database that holds it.
    EXPECT_EQ(info.infRecord.oidParent, oid);

    // An identifier that names no object fails with ERROR_INVALID_PARAMETER, not with a not-found
    // error.
    EXPECT_FALSE(CeOidGetInfo(0x12345, &info));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    CloseHandle(database);
}

// A database holds at most 65,535 records, so its 16-bit record count is always exact; the
// next record is refused with a clear error, and deleting one makes room again. The records
// are written in one batch, to keep the test quick.
TEST_F(DatabaseTest, HoldsAtMost65535Records)
{
    CEOID oid = 0;
    HANDLE database = CreateAndOpen(u"Big", 0, nullptr, &oid);
    ASSERT_TRUE(platform::BeginStoreBatch());
    CEPROPVAL value = I4(1, 1);
    CEOID last = 0;
    // Exactly CEDB_MAXRECORDS writes are made, and each must succeed. The last identifier is kept
    // so the full database can be rewritten and trimmed below.
    for (DWORD i = 0; i < CEDB_MAXRECORDS; ++i) {
        last = CeWriteRecordProps(database, 0, 1, &value);
        ASSERT_NE(last, 0u) << "record " << i << ": error " << GetLastError();
    }
    ASSERT_TRUE(platform::EndStoreBatch(TRUE));
    CEOIDINFO info{};
    ASSERT_TRUE(CeOidGetInfo(oid, &info));
    EXPECT_EQ(info.infDatabase.wNumRecords, 65535);
    // The 65,536th record is refused.
    EXPECT_EQ(CeWriteRecordProps(database, 0, 1, &value), 0u);
    EXPECT_EQ(GetLastError(), ERROR_DATABASE_FULL);
    EXPECT_EQ(CeWriteRecordProps(database, last, 1, &value), last) << "records in a full database can change";
    ASSERT_TRUE(CeDeleteRecord(database, last));
    ASSERT_TRUE(CeOidGetInfo(oid, &info));
    EXPECT_EQ(info.infDatabase.wNumRecords, 65534);
    EXPECT_NE(CeWriteRecordProps(database, 0, 1, &value), 0u);
}

// A batch is one transaction: committed whole, or dropped whole.
TEST_F(DatabaseTest, BatchIsCommittedOrDroppedWhole)
{
    CEOID oid = 0;
    HANDLE database = CreateAndOpen(u"Batched", 0, nullptr, &oid);
    CEPROPVAL value = I4(1, 1);
    // The dropped round runs first and leaves 0 records, so the 10 counted after the committed
    // round are its own writes alone.
    for (BOOL commit : {FALSE, TRUE}) {
        ASSERT_TRUE(platform::BeginStoreBatch());
        // While one batch is open, opening a second fails.
        EXPECT_FALSE(platform::BeginStoreBatch()) << "batches do not nest";
        for (int i = 0; i < 10; ++i)
            ASSERT_NE(CeWriteRecordProps(database, 0, 1, &value), 0u);
        ASSERT_TRUE(platform::EndStoreBatch(commit));
        CEOIDINFO info{};
        ASSERT_TRUE(CeOidGetInfo(oid, &info));
        EXPECT_EQ(info.infDatabase.wNumRecords, commit ? 10 : 0);
    }
    EXPECT_FALSE(platform::EndStoreBatch(TRUE)) << "no batch is open";
}

TEST_F(DatabaseTest, DeletingADatabaseRemovesItsRecords)
{
    CEOID oid = 0;
    HANDLE database = CreateAndOpen(u"Doomed", 0, nullptr, &oid);
    CEPROPVAL value = I4(1, 1);
    CEOID record = CeWriteRecordProps(database, 0, 1, &value);
    ASSERT_NE(record, 0u);

    // The delete takes the records with it: afterwards neither the database's identifier nor the
    // record's is known.
    ASSERT_TRUE(CeDeleteDatabase(oid));
    CEOIDINFO info{};
    EXPECT_FALSE(CeOidGetInfo(oid, &info));
    EXPECT_FALSE(CeOidGetInfo(record, &info));
    CEOID reopened = 0;
    EXPECT_EQ(CeOpenDatabase(&reopened, u"Doomed", 0, 0, nullptr), INVALID_HANDLE_VALUE);
    // The handle opened before the delete is still held and is used here.
    EXPECT_EQ(CeWriteRecordProps(database, 0, 1, &value), 0u) << "a handle on a deleted database writes nothing";
    // Deleting the same database again fails with ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(CeDeleteDatabase(oid));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// A handle opened on one device is stale once the program moves to another.
TEST_F(DatabaseTest, HandlesOfAnEarlierDeviceAreStale)
{
    HANDLE database = CreateAndOpen(u"First");
    std::string other = MakeTemporaryDirectory();
    // After the switch to another device directory, handles and names from the first device no
    // longer resolve.
    platform::SetDeviceDirectory(other);
    CEPROPVAL value = I4(1, 1);
    EXPECT_EQ(CeWriteRecordProps(database, 0, 1, &value), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CEOID oid = 0;
    EXPECT_EQ(CeOpenDatabase(&oid, u"First", 0, 0, nullptr), INVALID_HANDLE_VALUE);
    // The fixture's device is restored before the temporary directory is removed, so the rest of
    // the test run works on it.
    platform::SetDeviceDirectory(Device());
    RemoveTree(other);
}

}  // namespace
}  // namespace objstore_test
