// Several processes on one device: concurrent writers lose nothing, identifiers stay unique
// across processes, and a writer killed at any moment leaves every record whole.
#include "objstore/tests/StoreTestSupport.h"
#include "objstore/tests/WriterRecords.h"

#include "objstore/StoreCheck.h"

#include "core/LastError.h"

#include <set>

namespace objstore_test {
namespace {

using platform::objstore::StoreCheck;

class MultiProcessTest : public StoreTest {
protected:
    // Every record of the database, read with all properties, handed to check.
    template <class Check>
    size_t ForEachRecord(const char16_t* name, Check check)
    {
        CEOID oid = 0;
        HANDLE database = CeOpenDatabase(&oid, name, 0, CEDB_AUTOINCREMENT, nullptr);
        EXPECT_NE(database, INVALID_HANDLE_VALUE);
        size_t count = 0;
        for (;;) {
            ReadRecord record;
            Read(database, &record);
            if (!record.oid) {
                EXPECT_EQ(record.error, ERROR_NO_MORE_ITEMS);
                break;
            }
            check(record);
            ++count;
        }
        CloseHandle(database);
        return count;
    }
};

TEST_F(MultiProcessTest, ConcurrentCreatorsLoseNothing)
{
    CreateAndOpen(u"Shared");
    constexpr int kEach = 150;
    WriterProcess first = WriterProcess::Start(Device(), {"create", "Shared", std::to_string(kEach), "1"});
    WriterProcess second = WriterProcess::Start(Device(), {"create", "Shared", std::to_string(kEach), "2"});
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);

    std::set<CEOID> oids;
    std::set<std::pair<LONG, LONG>> seen;
    size_t count = ForEachRecord(u"Shared", [&](const ReadRecord& record) {
        oids.insert(record.oid);
        ASSERT_EQ(record.count, 4);
        seen.insert({record.Values()[0].val.lVal, record.Values()[1].val.lVal});
    });
    EXPECT_EQ(count, 2u * kEach);
    EXPECT_EQ(oids.size(), 2u * kEach) << "identifiers are unique across processes";
    EXPECT_EQ(seen.size(), 2u * kEach);
    EXPECT_TRUE(StoreCheck::Run(Device()).empty());
}

// Two processes set different properties of one record at once; each write merges into the
// record as the other left it.
TEST_F(MultiProcessTest, ConcurrentMergesIntoOneRecordLoseNothing)
{
    HANDLE database = CreateAndOpen(u"Merged");
    CEPROPVAL value = I4(9, 9);
    CEOID record = CeWriteRecordProps(database, 0, 1, &value);
    constexpr int kEach = 120;
    std::string oid = std::to_string(record);
    WriterProcess first = WriterProcess::Start(Device(), {"bump", "Merged", oid, "1", std::to_string(kEach)});
    WriterProcess second = WriterProcess::Start(Device(), {"bump", "Merged", oid, "2", std::to_string(kEach)});
    for (LONG n = 1; n <= kEach; ++n) {
        CEPROPVAL mine = I4(3, n);
        ASSERT_EQ(CeWriteRecordProps(database, record, 1, &mine), record) << GetLastError();
    }
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
    ReadRecord read;
    Read(database, &read);
    ASSERT_EQ(read.count, 4);
    for (WORD number : {1, 2, 3})
        EXPECT_EQ(read.Find(PROPID_FROM(number, CEVT_I4))->val.lVal, kEach) << "property " << number;
    EXPECT_EQ(read.Find(PROPID_FROM(9, CEVT_I4))->val.lVal, 9);
}

// The fault loop: a writer that creates, changes and deletes records is killed after a
// varying number of changes and a varying delay, so the kill lands at different moments of
// a write. After each kill the store passes its check and every record is whole.
TEST_F(MultiProcessTest, KilledWriterLeavesEveryRecordWhole)
{
    CreateAndOpen(u"Churn");
    size_t lastCount = 0;
    for (int round = 0; round < 24; ++round) {
        WriterProcess writer = WriterProcess::Start(Device(), {"churn", "Churn", std::to_string(round + 1)});
        size_t steps = 1 + static_cast<size_t>(round * 7 % 23);
        ASSERT_EQ(writer.ReadOutput(steps).size(), steps) << "round " << round;
        usleep(static_cast<useconds_t>(round * 331 % 2000));
        writer.Kill();

        std::vector<std::string> problems = StoreCheck::Run(Device());
        EXPECT_TRUE(problems.empty()) << "round " << round << ": " << problems.front();
        size_t count = ForEachRecord(u"Churn", [&](const ReadRecord& record) {
            std::string why;
            EXPECT_TRUE(ChurnRecord::IsWhole(record.Values(), record.count, &why))
                << "round " << round << ", record " << record.oid << ": " << why;
        });
        EXPECT_GE(count + 2 * steps, lastCount) << "round " << round;
        lastCount = count;
    }
}

}  // namespace
}  // namespace objstore_test
