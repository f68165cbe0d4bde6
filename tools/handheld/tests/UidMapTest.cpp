// The UID map over a device's object store: the entries of tasks deleted since are dropped,
// the others keep their tasks, also after the map is read again.
#include "tools/handheld/UidMap.h"

#include "editor/tests/CategoryDatabase.h"
#include "pimstore/TaskSchema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class UidMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(CeCreateDatabase(pimstore::kTasksDatabaseName, pimstore::kTasksDatabaseType, 0, nullptr), 0u);
        CEOID oid = 0;
        tasks_ = CeOpenDatabase(&oid, pimstore::kTasksDatabaseName, 0, 0, HWND{});
        ASSERT_NE(tasks_, INVALID_HANDLE_VALUE);
    }
    void TearDown() override { CloseHandle(tasks_); }

    LONG AddTask()
    {
        CEPROPVAL subject{};
        subject.propid = pimstore::kPropSubject;
        subject.val.lpwstr = const_cast<WCHAR*>(u"task");
        return static_cast<LONG>(CeWriteRecordProps(tasks_, 0, 1, &subject));
    }

    // The tasks the UIDs name in a map read afresh.
    static std::vector<LONG> TasksOf(const std::vector<std::string>& uids)
    {
        UidMap map;
        EXPECT_TRUE(map.Open(false));
        std::vector<LONG> found;
        for (const std::string& uid : uids)
            found.push_back(map.TaskOf(uid));
        return found;
    }

    categorytest::TemporaryDevice device_;
    HANDLE tasks_ = INVALID_HANDLE_VALUE;
};

}  // namespace

TEST_F(UidMapTest, TheEntriesOfDeletedTasksAreDropped)
{
    LONG first = AddTask();
    LONG second = AddTask();
    LONG third = AddTask();
    {
        UidMap map;
        ASSERT_TRUE(map.Open(true));
        map.Set("a", first);
        map.Set("b", second);
        map.Set("c", third);
        ASSERT_TRUE(map.Flush());
        EXPECT_FALSE(map.DropGone()) << "every task is there";
    }
    ASSERT_TRUE(CeDeleteRecord(tasks_, static_cast<CEOID>(second)));
    {
        UidMap map;
        ASSERT_TRUE(map.Open(true));
        EXPECT_TRUE(map.DropGone());
        EXPECT_EQ(map.TaskOf("b"), 0);
        EXPECT_EQ(map.TaskOf("c"), third) << "an entry after the dropped one";
        map.Set("d", first);
        ASSERT_TRUE(map.Flush());
    }
    EXPECT_EQ(TasksOf({"a", "b", "c", "d"}), (std::vector<LONG>{first, 0, third, first}));
}

// A map whose every entry went gives up the record that held them; the device's mark stays.
TEST_F(UidMapTest, AMapWithoutEntriesKeepsOnlyItsMark)
{
    LONG task = AddTask();
    {
        UidMap map;
        ASSERT_TRUE(map.Open(true));
        map.Set("gone", task);
        ASSERT_TRUE(map.Flush());
    }
    ASSERT_TRUE(CeDeleteRecord(tasks_, static_cast<CEOID>(task)));
    {
        UidMap map;
        ASSERT_TRUE(map.Open(true));
        EXPECT_TRUE(map.DropGone());
        ASSERT_TRUE(map.Flush());
    }
    CEOID oid = 0;
    HANDLE uids = CeOpenDatabase(&oid, u"Task UIDs", 0, 0, HWND{});
    ASSERT_NE(uids, INVALID_HANDLE_VALUE);
    CEOIDINFO info{};
    ASSERT_TRUE(CeOidGetInfo(oid, &info));
    EXPECT_EQ(info.infDatabase.wNumRecords, 1) << "the mark alone";
    CloseHandle(uids);
    EXPECT_EQ(TasksOf({"gone"}), std::vector<LONG>{0});
}
