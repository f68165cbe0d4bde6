// How records are kept: long properties apart from the short ones, so reads that list only
// short ones never fetch the long; a cache that is never older than the store; identifiers
// never reused, even after the store file is lost; stores of the first layout upgraded.
#include "objstore/tests/StoreTestSupport.h"

#include "sqlite/tests/FaultVfs.h"

#include "core/LastError.h"
#include "core/WideText.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace objstore_test {
namespace {

using sqlite_test::FaultVfs;

constexpr size_t kNoteBytes = 20000;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class RecordStorageTest : public StoreTest {
protected:
    // Records of a short number (property 1) and a long blob (property 2) each.
    HANDLE RecordsWithLongNotes(int count, std::vector<CEOID>* oids)
    {
        HANDLE database = CreateAndOpen(u"Notes", CEDB_AUTOINCREMENT);
        for (int i = 0; i < count; ++i) {
            std::vector<BYTE> note(kNoteBytes, static_cast<BYTE>(i));
            CEPROPVAL values[] = {I4(1, i), Blob(2, note)};
            oids->push_back(CeWriteRecordProps(database, 0, 2, values));
            EXPECT_NE(oids->back(), 0u);
        }
        return database;
    }
    void RunSql(const char* sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

// A walk that lists only short properties reads a few pages of the file, not the notes.
TEST_F(RecordStorageTest, ListedReadsLeaveLongPropertiesUnread)
{
    std::vector<CEOID> oids;
    RecordsWithLongNotes(300, &oids);
    platform::CloseObjectStore();  // the walk starts with nothing in memory
    FaultVfs::Install();
    FaultVfs::ResetCounts();
    CEOID oid = 0;
    HANDLE database = CeOpenDatabase(&oid, u"Notes", 0, CEDB_AUTOINCREMENT, nullptr);
    ASSERT_NE(database, INVALID_HANDLE_VALUE);
    ASSERT_EQ(CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 0, nullptr), oids[0]);
    for (int i = 0; i < 300; ++i) {
        ReadRecord record;
        Read(database, &record, {PROPID_FROM(1, CEVT_I4)});
        ASSERT_EQ(record.oid, oids[static_cast<size_t>(i)]);
        ASSERT_EQ(record.count, 1);
        EXPECT_EQ(record.Values()[0].val.lVal, i);
    }
    long long pages = FaultVfs::Counted().mainReads;
    EXPECT_LT(pages, 150) << "the notes alone fill " << 300 * kNoteBytes / 4096 << " pages";
    // Asked for, the long property is there whole.
    ASSERT_EQ(CeSeekDatabase(database, CEDB_SEEK_CEOID, oids[7], nullptr), oids[7]);
    ReadRecord record;
    Read(database, &record);
    ASSERT_EQ(record.count, 2);
    const CEPROPVAL* note = record.Find(PROPID_FROM(2, CEVT_BLOB));
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(note->val.blob.dwCount, kNoteBytes);
    EXPECT_TRUE(std::all_of(note->val.blob.lpb, note->val.blob.lpb + kNoteBytes, [](BYTE b) { return b == 7; }));
    CloseHandle(database);
    platform::CloseObjectStore();
    FaultVfs::Remove();
}

// Long and short properties change, grow and shrink through writes and merges, and the
// database's size follows.
TEST_F(RecordStorageTest, LongPropertiesFollowEveryWrite)
{
    CEOID oid = 0;
    HANDLE database = CreateAndOpen(u"Grow", 0, nullptr, &oid);
    std::u16string longText(3000, u'L');
    CEPROPVAL values[] = {I4(1, 1), Text(2, longText.c_str()), Text(3, u"short")};
    CEOID record = CeWriteRecordProps(database, 0, 3, values);
    ASSERT_NE(record, 0u);
    CEOIDINFO info{};
    ASSERT_TRUE(CeOidGetInfo(oid, &info));
    DWORD sizeWithLong = info.infDatabase.dwSize;
    EXPECT_GT(sizeWithLong, 6000u);
    CEPROPVAL number = I4(1, 2);
    ASSERT_EQ(CeWriteRecordProps(database, record, 1, &number), record);
    ReadRecord merged;
    ASSERT_EQ(CeSeekDatabase(database, CEDB_SEEK_CEOID, record, nullptr), record);
    Read(database, &merged);
    ASSERT_EQ(merged.count, 3);
    EXPECT_EQ(merged.Find(PROPID_FROM(1, CEVT_I4))->val.lVal, 2);
    EXPECT_EQ(std::u16string(merged.Find(PROPID_FROM(2, CEVT_LPWSTR))->val.lpwstr), longText);
    CEPROPVAL shortened = Text(2, u"now short");
    ASSERT_EQ(CeWriteRecordProps(database, record, 1, &shortened), record);
    ReadRecord read;
    Read(database, &read, {PROPID_FROM(2, CEVT_LPWSTR), PROPID_FROM(3, CEVT_LPWSTR)});
    EXPECT_EQ(std::u16string(read.Values()[0].val.lpwstr), u"now short");
    EXPECT_EQ(std::u16string(read.Values()[1].val.lpwstr), u"short");
    ASSERT_TRUE(CeOidGetInfo(oid, &info));
    EXPECT_LT(info.infDatabase.dwSize, 200u);
    ASSERT_TRUE(CeDeleteRecord(database, record));
    ASSERT_TRUE(CeOidGetInfo(oid, &info));
    EXPECT_EQ(info.infDatabase.dwSize, 0u);
    EXPECT_EQ(info.infDatabase.wNumRecords, 0);
}

// A read never returns a record older than a change of this process made before it, and a
// seek sees every change committed before it, by any process. (Between seeks, a walk reads
// the store as each batch found it, until the journal tells of a change: see
// NotificationTest.)
TEST_F(RecordStorageTest, ReadsSeeTheChangesMadeBeforeThem)
{
    HANDLE database = CreateAndOpen(u"Fresh", CEDB_AUTOINCREMENT);
    std::vector<CEOID> oids;
    for (LONG i = 0; i < 40; ++i) {
        CEPROPVAL value = I4(1, i);
        oids.push_back(CeWriteRecordProps(database, 0, 1, &value));
    }
    CEOID same = 0;
    HANDLE other = CeOpenDatabase(&same, u"Fresh", 0, 0, nullptr);
    ASSERT_EQ(CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 0, nullptr), oids[0]);
    ReadRecord first;
    Read(database, &first);  // the batch after it is in the cache now
    CEPROPVAL mine = I4(1, 1000);
    ASSERT_EQ(CeWriteRecordProps(other, oids[1], 1, &mine), oids[1]);
    ReadRecord second;
    Read(database, &second);
    EXPECT_EQ(second.Find(PROPID_FROM(1, CEVT_I4))->val.lVal, 1000) << "a change of this process";

    WriterProcess writer = WriterProcess::Start(Device(), {"bump", "Fresh", std::to_string(oids[2]), "1", "3"});
    EXPECT_EQ(writer.ReadOutput(3), "...");
    ASSERT_EQ(writer.Wait(), 0);
    ASSERT_EQ(CeSeekDatabase(database, CEDB_SEEK_CEOID, oids[2], nullptr), oids[2]);
    ReadRecord third;
    Read(database, &third);
    EXPECT_EQ(third.Find(PROPID_FROM(1, CEVT_I4))->val.lVal, 3) << "a change of another process, after a seek";
    CloseHandle(other);
}

// The identifiers of a lost store are not handed out again: the store made in its place
// starts above every identifier the device has used.
TEST_F(RecordStorageTest, IdentifiersOfALostStoreAreNotReused)
{
    HANDLE database = CreateAndOpen(u"Lost");
    CEPROPVAL value = I4(1, 1);
    CEOID highest = 0;
    for (int i = 0; i < 5; ++i)
        highest = CeWriteRecordProps(database, 0, 1, &value);
    platform::CloseObjectStore();
    for (const char* suffix : {"", "-wal", "-shm"})
        std::remove((StorePath() + suffix).c_str());
    HANDLE fresh = CreateAndOpen(u"Lost");
    CEOID next = CeWriteRecordProps(fresh, 0, 1, &value);
    EXPECT_GT(next, highest);
}

// Nor after a crash left the records in a log that turned out damaged: the store and its log
// are kept aside, and the new store's identifiers are above the lost ones.
TEST_F(RecordStorageTest, IdentifiersOfAStoreKeptAsideAreNotReused)
{
    CreateAndOpen(u"Crashed");
    platform::CloseObjectStore();
    WriterProcess writer = WriterProcess::Start(Device(), {"crash", "Crashed"});
    CEOID lost = static_cast<CEOID>(std::strtoul(writer.ReadAllOutput().c_str(), nullptr, 10));
    ASSERT_EQ(writer.Wait(), 0);
    ASSERT_NE(lost, 0u);
    std::string log = ReadFile(StorePath() + "-wal");
    ASSERT_GT(log.size(), 32u);
    log[17] = static_cast<char>(log[17] ^ 0x5A);  // a salt of the log's header
    WriteFile(StorePath() + "-wal", log);
    testing::internal::CaptureStderr();
    HANDLE fresh = CreateAndOpen(u"Crashed");
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("write-ahead log"), std::string::npos) << report;
    CEPROPVAL value = I4(1, 1);
    EXPECT_GT(CeWriteRecordProps(fresh, 0, 1, &value), lost);
}

// A store of the first layout (each record's properties in one blob, no counts kept) reads
// as it did and takes new records; its counts are made when it is first opened.
TEST_F(RecordStorageTest, StoreOfTheFirstLayoutIsUpgraded)
{
    platform::CloseObjectStore();
    RunSql("PRAGMA journal_mode=WAL;"
           "CREATE TABLE ce_meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
           "INSERT INTO ce_meta VALUES('next_oid', 65540);"
           "CREATE TABLE ce_databases(oid INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
           " type INTEGER NOT NULL, sort BLOB NOT NULL, modified INTEGER NOT NULL);"
           "CREATE TABLE ce_records(oid INTEGER PRIMARY KEY, db INTEGER NOT NULL, props BLOB NOT NULL);"
           "CREATE INDEX ce_records_by_db ON ce_records(db);"
           "CREATE TABLE ce_journal(seq INTEGER PRIMARY KEY AUTOINCREMENT, record INTEGER NOT NULL,"
           " db INTEGER NOT NULL, kind INTEGER NOT NULL, writer INTEGER NOT NULL, at INTEGER NOT NULL);"
           "INSERT INTO ce_databases VALUES(65537, 'Old', 0, x'', 0);"
           // Two records of one I4 property (number 1): 1 and 2.
           "INSERT INTO ce_records VALUES(65538, 65537, x'0103000100' || x'01000000');"
           "INSERT INTO ce_records VALUES(65539, 65537, x'0103000100' || x'02000000');");
    CEOID oid = 0;
    HANDLE database = CeOpenDatabase(&oid, u"Old", 0, CEDB_AUTOINCREMENT, nullptr);
    ASSERT_NE(database, INVALID_HANDLE_VALUE) << GetLastError();
    CEOIDINFO info{};
    ASSERT_TRUE(CeOidGetInfo(oid, &info));
    EXPECT_EQ(info.infDatabase.wNumRecords, 2);
    ReadRecord first;
    Read(database, &first);
    EXPECT_EQ(first.oid, 65538u);
    ASSERT_EQ(first.count, 1);
    EXPECT_EQ(first.Values()[0].val.lVal, 1);
    CEPROPVAL value = I4(1, 3);
    EXPECT_EQ(CeWriteRecordProps(database, 0, 1, &value), 65540u);
    ASSERT_TRUE(CeOidGetInfo(oid, &info));
    EXPECT_EQ(info.infDatabase.wNumRecords, 3);
    CloseHandle(database);
}

}  // namespace
}  // namespace objstore_test
