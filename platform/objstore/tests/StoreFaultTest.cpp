// Writes that meet a failing disk: the Nth file change and every one after it fail, for N
// from 1 until a write gets through without meeting the fault. After each run the store
// passes SQLite's check and its own, every record is whole and old or new, and every change
// that was confirmed is there.
#include "objstore/tests/StoreTestSupport.h"
#include "objstore/tests/WriterRecords.h"

#include "objstore/StoreCheck.h"
#include "sqlite/tests/FaultVfs.h"

#include "core/LastError.h"

#include <sqlite3.h>

#include <cstdio>

namespace objstore_test {
namespace {

using sqlite_test::FaultVfs;

// A record of ChurnRecord's four properties and, besides, a long text (kept apart from the
// short ones) of the same generation.
class FaultRecord {
public:
    explicit FaultRecord(LONG generation) : churn_(generation), text_(2000, static_cast<char16_t>(u'A' + generation % 26))
    {
        std::copy(churn_.Values(), churn_.Values() + ChurnRecord::kCount, values_);
        values_[ChurnRecord::kCount] = Text(5, text_.c_str());
    }
    CEPROPVAL* Values() { return values_; }
    static constexpr WORD kCount = ChurnRecord::kCount + 1;

    // The generation the record holds whole, or -1.
    static LONG WholeGeneration(const ReadRecord& record)
    {
        std::string why;
        if (record.count != kCount || !ChurnRecord::IsWhole(record.Values(), ChurnRecord::kCount, &why))
            return -1;
        LONG generation = record.Values()[0].val.lVal;
        const CEPROPVAL* text = record.Find(PROPID_FROM(5, CEVT_LPWSTR));
        bool same = text && std::u16string_view(text->val.lpwstr) ==
                                std::u16string(2000, static_cast<char16_t>(u'A' + generation % 26));
        return same ? generation : -1;
    }

private:
    ChurnRecord churn_;
    std::u16string text_;
    CEPROPVAL values_[kCount] = {};
};

class StoreFaultTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        FaultVfs::Install();
        database_ = CreateAndOpen(u"Faults", 0, nullptr, &oid_);
    }
    void TearDown() override
    {
        StoreTest::TearDown();
        platform::CloseObjectStore();
        FaultVfs::Remove();
    }

    // The record's generation, read afresh from the file; 0 when there is no such record,
    // -1 when it is not whole.
    LONG GenerationOf(CEOID record)
    {
        CEOID oid = oid_;
        HANDLE database = CeOpenDatabase(&oid, nullptr, 0, 0, nullptr);
        LONG generation = 0;
        if (CeSeekDatabase(database, CEDB_SEEK_CEOID, record, nullptr) == record) {
            ReadRecord read;
            Read(database, &read);
            generation = FaultRecord::WholeGeneration(read);
        }
        CloseHandle(database);
        return generation;
    }

    std::string SqliteVerdict()
    {
        sqlite3* db = nullptr;
        std::string verdict = "cannot open";
        if (sqlite3_open_v2(StorePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* check = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
            verdict = sqlite3_step(check) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                                         : sqlite3_errmsg(db);
            sqlite3_finalize(check);
        }
        sqlite3_close(db);
        return verdict;
    }

    // Runs the change with the Nth file change failing, for growing N, each run on a store
    // closed and opened again; check looks at the store afterwards, from the file alone.
    // Returns the number of runs.
    template <class Change, class Check>
    int FaultLoop(const char* what, Change change, Check check)
    {
        for (int failing = 1; failing < 500; ++failing) {
            HANDLE database = OpenAgain();
            FaultVfs::FailFrom(failing);
            bool confirmed = change(database, failing);
            bool fired = FaultVfs::Fired();
            FaultVfs::Disarm();
            CloseHandle(database);
            platform::CloseObjectStore();  // what follows reads the file
            SCOPED_TRACE(std::string(what) + ", failing change " + std::to_string(failing));
            EXPECT_EQ(fired, !confirmed) << "an error exactly when the disk failed: " << GetLastError();
            EXPECT_EQ(SqliteVerdict(), "ok");
            std::vector<std::string> problems = platform::objstore::StoreCheck::Run(Device());
            EXPECT_TRUE(problems.empty()) << problems.front();
            check(failing, confirmed);
            if (!fired) {
                std::printf("[ fault loop ] %s: %d runs\n", what, failing);
                return failing;
            }
        }
        ADD_FAILURE() << what << ": the change never got through";
        return 0;
    }

    HANDLE OpenAgain()
    {
        CEOID oid = oid_;
        return CeOpenDatabase(&oid, nullptr, 0, 0, nullptr);
    }

    HANDLE database_ = nullptr;
    CEOID oid_ = 0;
};

TEST_F(StoreFaultTest, CreatedRecordIsWholeOrAbsent)
{
    std::vector<CEOID> made;
    FaultLoop(
        "create",
        [&](HANDLE database, int round) {
            FaultRecord record(round);
            CEOID oid = CeWriteRecordProps(database, 0, FaultRecord::kCount, record.Values());
            made.push_back(oid);
            return oid != 0;
        },
        [&](int round, bool confirmed) {
            CEOIDINFO info{};
            ASSERT_TRUE(CeOidGetInfo(oid_, &info));
            EXPECT_EQ(info.infDatabase.wNumRecords, confirmed ? 1 : 0) << "a confirmed record is there; no other";
            if (confirmed) {
                EXPECT_EQ(GenerationOf(made.back()), round);
            }
        });
}

TEST_F(StoreFaultTest, RewrittenRecordIsOldOrNewAfterAFailedWrite)
{
    FaultRecord first(1000);
    CEOID record = CeWriteRecordProps(database_, 0, FaultRecord::kCount, first.Values());
    ASSERT_NE(record, 0u);
    LONG last = 1000;
    FaultLoop(
        "rewrite",
        [&](HANDLE database, int round) {
            FaultRecord next(round);
            return CeWriteRecordProps(database, record, FaultRecord::kCount, next.Values()) == record;
        },
        [&](int round, bool confirmed) {
            LONG generation = GenerationOf(record);
            EXPECT_TRUE(generation == last || generation == round) << generation;
            if (confirmed) {
                EXPECT_EQ(generation, round);
            }
            if (generation > 0)
                last = generation;
        });
}

TEST_F(StoreFaultTest, DeletedRecordIsGoneOrWholeAfterAFailedWrite)
{
    CEOID record = 0;
    FaultLoop(
        "delete",
        [&](HANDLE database, int round) {
            FaultVfs::Disarm();  // the record to delete is made without faults
            FaultRecord victim(round);
            record = CeWriteRecordProps(database, 0, FaultRecord::kCount, victim.Values());
            FaultVfs::FailFrom(round);
            return CeDeleteRecord(database, record) != FALSE;
        },
        [&](int round, bool confirmed) {
            LONG generation = GenerationOf(record);
            EXPECT_EQ(generation, confirmed ? 0 : round);
        });
}

// A database that cannot be read is a failure, never an empty one: a walk from the first
// record fails with the store's error, not ERROR_NO_MORE_ITEMS.
TEST_F(StoreFaultTest, AWalkOfAStoreThatCannotBeReadFails)
{
    FaultRecord record(1);
    HANDLE writer = OpenAgain();
    ASSERT_NE(CeWriteRecordProps(writer, 0, FaultRecord::kCount, record.Values()), 0u);
    CloseHandle(writer);
    platform::CloseObjectStore();  // what follows reads the file
    HANDLE database = OpenAgain();
    FaultVfs::FailReads();
    SetLastError(0);
    EXPECT_EQ(CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 0, nullptr), 0u);
    DWORD error = GetLastError();
    FaultVfs::Disarm();
    EXPECT_NE(error, DWORD(ERROR_NO_MORE_ITEMS));
    EXPECT_NE(error, DWORD(ERROR_SUCCESS));
    CloseHandle(database);
}

}  // namespace
}  // namespace objstore_test
