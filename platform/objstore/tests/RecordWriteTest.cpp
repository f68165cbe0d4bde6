// Writing records: creating, merging, deleting properties and records, value types,
// identifiers.
#include "objstore/tests/StoreTestSupport.h"

#include "core/Device.h"
#include "core/LastError.h"
#include "core/WideText.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <sqlite3.h>

namespace objstore_test {
namespace {

using RecordWriteTest = StoreTest;

// A second write to the same record does three things at once. It replaces property 2, removes
// property 3 through a delete entry, and adds property 4. The delete of property 8, which the
// record never had, is not an error: the write still returns the record's identifier. The read
// then finds exactly three properties: 1, 2 and 4.
TEST_F(RecordWriteTest, MergesIntoAnExistingRecordAndDeletesProperties)
{
    HANDLE database = CreateAndOpen(u"Merge");
    CEPROPVAL first[] = {I4(1, 1), Text(2, u"two"), I2(3, 3)};
    CEOID record = CeWriteRecordProps(database, 0, 3, first);
    ASSERT_NE(record, 0u);
    CEPROPVAL second[] = {Text(2, u"deux"), Delete(PROPID_FROM(3, CEVT_I2)), I4(4, 4), Delete(PROPID_FROM(8, CEVT_I4))};
    ASSERT_EQ(CeWriteRecordProps(database, record, 4, second), record);

    ReadRecord read;
    Read(database, &read);
    ASSERT_EQ(read.oid, record);
    ASSERT_EQ(read.count, 3);
    EXPECT_EQ(read.Find(PROPID_FROM(1, CEVT_I4))->val.lVal, 1) << "untouched properties stay";
    EXPECT_EQ(std::u16string(read.Find(PROPID_FROM(2, CEVT_LPWSTR))->val.lpwstr), u"deux");
    EXPECT_EQ(read.Find(PROPID_FROM(3, CEVT_I2)), nullptr);
    EXPECT_EQ(read.Find(PROPID_FROM(4, CEVT_I4))->val.lVal, 4);
}

TEST_F(RecordWriteTest, EveryValueTypeRoundTrips)
{
    HANDLE database = CreateAndOpen(u"Types");
    // The blob has zero bytes inside it, and all four bytes must come back as written.
    std::vector<BYTE> bytes = {0, 255, 7, 0};
    std::vector<BYTE> noBytes;
    struct Case {
        const char* what;
        CEPROPVAL value;
    };
    std::vector<Case> cases;
    // Properties are numbered 1, 2, 3… in the order they are added, so case i holds property i +
    // 1. The check loop below indexes the read values by i, so it relies on the read giving them
    // back in that order.
    auto add = [&](const char* what, WORD type, auto set) {
        CEPROPVAL value{};
        value.propid = PROPID_FROM(cases.size() + 1, type);
        set(value.val);
        cases.push_back({what, value});
    };
    add("I2", CEVT_I2, [](CEVALUNION& v) { v.iVal = -32768; });
    add("UI2", CEVT_UI2, [](CEVALUNION& v) { v.uiVal = 65535; });
    // The smallest I4 is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // an int.
    add("I4", CEVT_I4, [](CEVALUNION& v) { v.lVal = -2147483647 - 1; });
    add("UI4", CEVT_UI4, [](CEVALUNION& v) { v.ulVal = 0xDEADBEEF; });
    add("BOOL", CEVT_BOOL, [](CEVALUNION& v) { v.boolVal = TRUE; });
    add("R8", CEVT_R8, [](CEVALUNION& v) { v.dblVal = -949998.25; });
    add("FILETIME", CEVT_FILETIME, [](CEVALUNION& v) { v.filetime = FILETIME{0x89ABCDEF, 0x01D2F3A4}; });
    // The text holds characters outside ASCII, and one of them takes two UTF-16 units.
    add("LPWSTR", CEVT_LPWSTR, [](CEVALUNION& v) { v.lpwstr = const_cast<LPWSTR>(u"Ünïcode ☃ 𝄞"); });
    add("empty LPWSTR", CEVT_LPWSTR, [](CEVALUNION& v) { v.lpwstr = const_cast<LPWSTR>(u""); });
    add("BLOB", CEVT_BLOB, [&](CEVALUNION& v) { v.blob = CEBLOB{4, bytes.data()}; });
    // An empty vector's data() may be a null pointer, so an empty blob with no buffer must be
    // accepted here. The refused-writes test below rejects a null buffer only when dwCount is
    // above zero.
    add("empty BLOB", CEVT_BLOB, [&](CEVALUNION& v) { v.blob = CEBLOB{0, noBytes.data()}; });

    std::vector<CEPROPVAL> values;
    for (const Case& c : cases)
        values.push_back(c.value);
    ASSERT_NE(CeWriteRecordProps(database, 0, static_cast<WORD>(values.size()), values.data()), 0u);
    ReadRecord read;
    Read(database, &read);
    ASSERT_EQ(read.count, cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const CEPROPVAL& want = cases[i].value;
        const CEPROPVAL& got = read.Values()[i];
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(got.propid, want.propid);
        // Values read back carry no flags.
        EXPECT_EQ(got.wFlags, 0);
        // Each type is compared only through the union member its size defines. For example, I2
        // and UI2 go through the 16-bit member and I4, UI4 and BOOL through the 32-bit one. R8 and
        // FILETIME fall to the default, which compares the union's first eight bytes.
        switch (TypeFromPropID(want.propid)) {
        case CEVT_LPWSTR:
            EXPECT_EQ(std::u16string(got.val.lpwstr), std::u16string(want.val.lpwstr));
            break;
        case CEVT_BLOB:
            ASSERT_EQ(got.val.blob.dwCount, want.val.blob.dwCount);
            // With dwCount 0, std::equal compares nothing, so the empty blob passes whatever
            // pointer comes back.
            EXPECT_TRUE(std::equal(want.val.blob.lpb, want.val.blob.lpb + want.val.blob.dwCount, got.val.blob.lpb));
            break;
        case CEVT_I2:
        case CEVT_UI2:
            EXPECT_EQ(got.val.uiVal, want.val.uiVal);
            break;
        case CEVT_I4:
        case CEVT_UI4:
        case CEVT_BOOL:
            EXPECT_EQ(got.val.ulVal, want.val.ulVal);
            break;
        default:
            EXPECT_EQ(std::memcmp(&got.val, &want.val, 8), 0);
        }
    }
}

// Each bad write pairs a valid change (property 1 set to 2) with one bad property. The writes must
// fail, and afterwards the single record still holds 1, so no part of a refused write is applied.
TEST_F(RecordWriteTest, RefusedWritesChangeNothing)
{
    CEOID databaseOid = 0;
    HANDLE database = CreateAndOpen(u"Refuse", 0, nullptr, &databaseOid);
    CEPROPVAL original = I4(1, 1);
    CEOID record = CeWriteRecordProps(database, 0, 1, &original);
    ASSERT_NE(record, 0u);
    CEPROPVAL unknown{};
    // The case table below labels type 99 as unknown.
    unknown.propid = PROPID_FROM(2, 99);
    CEPROPVAL nullText = Text(3, nullptr);
    CEPROPVAL nullBlob{};
    nullBlob.propid = PROPID_FROM(4, CEVT_BLOB);
    // dwCount is 10 while lpb stays null.
    nullBlob.val.blob.dwCount = 10;
    struct Case {
        const char* what;
        CEOID record;
        CEPROPVAL bad;
        DWORD error;
    } cases[] = {
        {"unknown type in an update", record, unknown, ERROR_INVALID_PARAMETER},
        {"unknown type in a new record", 0, unknown, ERROR_INVALID_PARAMETER},
        {"null string", record, nullText, ERROR_INVALID_PARAMETER},
        {"null blob with bytes", record, nullBlob, ERROR_INVALID_PARAMETER},
        {"missing record", 0x7FFFFFF0, I4(1, 2), ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        CEPROPVAL values[] = {I4(1, 2), c.bad};
        // Clearing the error first keeps a stale code from an earlier case from passing the check.
        SetLastError(0);
        EXPECT_EQ(CeWriteRecordProps(database, c.record, 2, values), 0u) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    CEOIDINFO info{};
    ASSERT_TRUE(CeOidGetInfo(databaseOid, &info));
    // One record means the refused "new record" case created nothing.
    EXPECT_EQ(info.infDatabase.wNumRecords, 1);
    ReadRecord read;
    Read(database, &read);
    ASSERT_EQ(read.count, 1);
    EXPECT_EQ(read.Values()[0].val.lVal, 1);
}

TEST_F(RecordWriteTest, DeletesRecordsOfItsOwnDatabaseOnly)
{
    HANDLE database = CreateAndOpen(u"Own");
    HANDLE other = CreateAndOpen(u"Other");
    CEPROPVAL value = I4(1, 1);
    CEOID mine = CeWriteRecordProps(database, 0, 1, &value);
    CEOID theirs = CeWriteRecordProps(other, 0, 1, &value);
    // A record of another database is refused with ERROR_INVALID_PARAMETER and is left in place.
    EXPECT_FALSE(CeDeleteRecord(database, theirs));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(CeDeleteRecord(database, mine));
    // A second delete of the same record fails.
    EXPECT_FALSE(CeDeleteRecord(database, mine));
    CEOIDINFO info{};
    EXPECT_FALSE(CeOidGetInfo(mine, &info));
    EXPECT_TRUE(CeOidGetInfo(theirs, &info));
}

// Identifiers come from one counter kept in the store: never handed out twice, not after a
// deletion and not after the store is closed and opened again.
TEST_F(RecordWriteTest, IdentifiersAreNeverReused)
{
    std::set<CEOID> seen;
    CEPROPVAL value = I4(1, 1);
    for (int round = 0; round < 3; ++round) {
        CEOID database = CeCreateDatabase(u"Reuse", 0, 0, nullptr);
        ASSERT_NE(database, 0u);
        // Database identifiers go into the same set as record identifiers, so a database sharing
        // any record's number also fails.
        EXPECT_TRUE(seen.insert(database).second);
        CEOID oid = 0;
        HANDLE handle = CeOpenDatabase(&oid, u"Reuse", 0, 0, nullptr);
        for (int i = 0; i < 3; ++i) {
            CEOID record = CeWriteRecordProps(handle, 0, 1, &value);
            EXPECT_TRUE(seen.insert(record).second) << record;
            // Deleting the last record and then the database lets the next round reuse the name
            // "Reuse"; its identifiers must still be new.
            if (i == 2) {
                EXPECT_TRUE(CeDeleteRecord(handle, record));
            }
        }
        CloseHandle(handle);
        EXPECT_TRUE(CeDeleteDatabase(database));
        // Moving to another device and back closes and reopens the store.
        std::string elsewhere = MakeTemporaryDirectory();
        platform::SetDeviceDirectory(elsewhere);
        // Creating a database here makes the store open in the other directory before the switch
        // back.
        EXPECT_NE(CeCreateDatabase(u"Elsewhere", 0, 0, nullptr), 0u);
        platform::SetDeviceDirectory(Device());
        RemoveTree(elsewhere);
    }
}

// Journal entries older than the retention time go away as writes go on; recent ones stay.
TEST_F(RecordWriteTest, WritesPruneOldJournalEntries)
{
    HANDLE database = CreateAndOpen(u"Pruned");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
    // A journal row at time 0 is far older than any retention time.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO ce_journal(record, db, kind, writer, at) VALUES(1, 1, 1025, 7, 0)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // The where text is pasted into the query, and the result is the single row's first column.
    auto count = [&](const char* where) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM ce_journal WHERE ") + where).c_str(), -1, &statement,
                           nullptr);
        sqlite3_step(statement);
        int result = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return result;
    };
    CEPROPVAL value = I4(1, 1);
    CEOID record = CeWriteRecordProps(database, 0, 1, &value);
    // The create plus these 300 rewrites make 301 writes. The count of recent rows expects one
    // journal entry per write, with none of them pruned.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(CeWriteRecordProps(database, record, 1, &value), record);
    EXPECT_EQ(count("at = 0"), 0);
    EXPECT_EQ(count("at > 0"), 301);
    sqlite3_close(db);
}

}  // namespace
}  // namespace objstore_test
