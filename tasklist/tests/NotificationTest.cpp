// The store's change notifications: each changes the one row concerned; the re-sort or
// refresh the settings ask for runs once for the notifications that wait together.
#include "TaskListFixture.h"

namespace {

using tasklisttest::ListFixture;
using tasklisttest::TaskValues;

// Counts the sorts the list window is asked for.
WNDPROC gListProc = nullptr;
// Kept as globals because CountingProc gets no context; CountSorts resets the count, and the tests
// read it after pumping.
int gSorts = 0;

// Every message is forwarded to the saved procedure after counting, so the list itself behaves as
// before.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == LVM_SORTITEMS)
        ++gSorts;
    return CallWindowProcW(gListProc, hwnd, message, wParam, lParam);
}

class NotificationTest : public ListFixture {
protected:
    // The settings are set after Open, so the first fill runs with the fixture's values; only
    // later notifications and refreshes use these.
    TaskListView& OpenWith(int resort, int refresh)
    {
        TaskListView& view = Open();
        view.LiveSettings().resortAutomatically = resort;
        view.LiveSettings().refreshAutomatically = refresh;
        return view;
    }
    void CountSorts()
    {
        // The count is zeroed before subclassing, so sorts made while opening are not counted; the
        // subclass replaces the procedure of the current list window, so it must follow Open.
        gSorts = 0;
        gListProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(list->ListWindow(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc)));
    }
    // The database is opened by name only to learn its oid, which is the value the notifications
    // carry in lParam; tests add 1 to it to name a different database.
    LPARAM TasksDatabase()
    {
        CEOID oid = 0;
        HANDLE database = CeOpenDatabase(&oid, u"Tasks Database", 0, 0, HWND());
        CloseHandle(database);
        return static_cast<LPARAM>(oid);
    }
};

}  // namespace

TEST_F(NotificationTest, WithoutAutomaticUpdatesANewTaskGoesOnTopEvenOutsideTheView)
{
    AddAll({{.subject = u"b", .due = 2}, {.subject = u"a", .due = 1}});
    TaskListView& view = OpenWith(0, 0);
    // The open view is shown with both updates off, so the completed task added next should not be
    // there, yet the notification still puts it at the top.
    view.Refresh(kViewOpen);
    Add({.subject = u"done", .due = 9, .complete = true});
    usertest::Pump();
    EXPECT_EQ(Subjects(), (std::vector<std::u16string>{u"done", u"a", u"b"}));
    EXPECT_EQ(status[0], u"3/3");
    view.Refresh(kViewSaved);
    EXPECT_EQ(Subjects(), (std::vector<std::u16string>{u"a", u"b"})) << "the next refresh puts it right";
}

TEST_F(NotificationTest, WithAutomaticResortANewTaskTakesItsSortedPlace)
{
    AddAll({{.subject = u"b", .due = 2}, {.subject = u"d", .due = 4}});
    OpenWith(1, 0);
    Add({.subject = u"c", .due = 3});
    usertest::Pump();
    EXPECT_EQ(Subjects(), (std::vector<std::u16string>{u"b", u"c", u"d"}));
}

TEST_F(NotificationTest, WithAutomaticRefreshACompletedTaskLeavesTheOpenView)
{
    std::vector<LONG> oids = AddAll({{.subject = u"b", .due = 2}, {.subject = u"a", .due = 1}});
    TaskListView& view = OpenWith(1, 1);
    view.Refresh(kViewOpen);
    // The edit goes through the fixture, so only the notification tells the list; with refresh on,
    // the completed task is removed from the open view.
    Edit(oids[1], [](TaskRecord& record) { record.Complete = true; });
    usertest::Pump();
    EXPECT_EQ(Subjects(), std::vector<std::u16string>{u"b"});
    EXPECT_EQ(status[0], u"1/2");
}

TEST_F(NotificationTest, AChangeUpdatesItsRowAndADeletionRemovesIt)
{
    std::vector<LONG> oids = AddAll({{.subject = u"a", .due = 1}, {.subject = u"b", .due = 2}});
    OpenWith(1, 0);
    Edit(oids[0], [](TaskRecord& record) {
        record.Subject = u"z";
        record.DueDate.Set(tasklisttest::December(3));
    });
    usertest::Pump();
    EXPECT_EQ(Subjects(), (std::vector<std::u16string>{u"b", u"z"}));
    // A deletion notice removes the row as well as the item, so Rows()->Count() falls together
    // with the list.
    ASSERT_TRUE(other->DeleteTask(oids[1]));
    usertest::Pump();
    EXPECT_EQ(Subjects(), std::vector<std::u16string>{u"z"});
    EXPECT_EQ(list->Rows()->Count(), 1);
    EXPECT_EQ(status[0], u"1/1");
}

TEST_F(NotificationTest, AChangeOfATaskNotShownChangesNothingButStillResorts)
{
    std::vector<LONG> oids = AddAll({{.subject = u"a"}, {.subject = u"b", .complete = true}});
    TaskListView& view = OpenWith(1, 0);
    view.Refresh(kViewOpen);
    status[0] = u"untouched";
    // Counting starts after the refresh, so the single sort expected below comes from the
    // notification for the hidden task.
    CountSorts();
    Edit(oids[1], [](TaskRecord& record) { record.Subject = u"c"; });
    usertest::Pump();
    EXPECT_EQ(Subjects(), std::vector<std::u16string>{u"a"});
    EXPECT_EQ(status[0], u"untouched");
    EXPECT_EQ(gSorts, 1);
}

TEST_F(NotificationTest, NotificationsOfAnotherDatabaseOrKindAreIgnoredCompletely)
{
    LONG oid = Add({.subject = u"a"});
    TaskListView& view = OpenWith(1, 1);
    CountSorts();
    status[0] = u"untouched";
    // Each call returns 0: two carry a different database's oid and one is a database-deleted
    // notice, and none sorts, touches the status or adds an item.
    EXPECT_EQ(view.OnStoreNotification(DB_CEOID_CHANGED, static_cast<WPARAM>(oid), TasksDatabase() + 1), 0);
    EXPECT_EQ(view.OnStoreNotification(DB_CEOID_DATABASE_DELETED, 0, TasksDatabase()), 0);
    EXPECT_EQ(view.OnStoreNotification(DB_CEOID_CREATED, static_cast<WPARAM>(oid), TasksDatabase() + 1), 0);
    EXPECT_EQ(gSorts, 0);
    EXPECT_EQ(status[0], u"untouched");
    EXPECT_EQ(ListView_GetItemCount(view.ListWindow()), 1);
}

TEST_F(NotificationTest, ANotificationForATaskTheStoreLostStillResorts)
{
    Add({.subject = u"a"});
    TaskListView& view = OpenWith(1, 0);
    CountSorts();
    // The oid names no stored task: the call returns 1, adds no item and still sorts once.
    EXPECT_EQ(view.OnStoreNotification(DB_CEOID_CREATED, 123456789, TasksDatabase()), 1);
    EXPECT_EQ(ListView_GetItemCount(view.ListWindow()), 1);
    EXPECT_EQ(gSorts, 1);
}

// Two hundred tasks added at once: each gets its row, and the list is sorted once, when the
// last waiting notification has been handled; the end state is that of sorting after each.
TEST_F(NotificationTest, ManyWaitingNotificationsSortOnce)
{
    Add({.subject = u"first", .due = 1});
    OpenWith(1, 0);
    CountSorts();
    std::vector<TaskValues> tasks;
    for (int i = 0; i < 200; ++i)
        tasks.push_back({.subject = u"bulk", .due = 2 + i % 27, .importance = i % 3});
    AddAll(tasks);
    usertest::Pump();
    EXPECT_EQ(ListView_GetItemCount(list->ListWindow()), 201);
    EXPECT_EQ(list->Rows()->Count(), 201);
    EXPECT_EQ(gSorts, 1);
    EXPECT_EQ(status[0], u"201/201");
    std::vector<LONG> coalesced = Keys();
    // Sorting again must leave the order unchanged, which shows the single sort reached the same
    // end state.
    list->Resort();
    EXPECT_EQ(Keys(), coalesced);
}

TEST_F(NotificationTest, ManyWaitingNotificationsRefreshOnce)
{
    OpenWith(1, 1);
    CountSorts();
    std::vector<TaskValues> tasks(50, TaskValues{.subject = u"bulk"});
    AddAll(tasks);
    usertest::Pump();
    EXPECT_EQ(ListView_GetItemCount(list->ListWindow()), 50);
    EXPECT_EQ(gSorts, 1) << "one refresh, which sorts once";
}

TEST_F(NotificationTest, OwnChangesReachTheListAfterTheCommandReturns)
{
    LONG oid = Add({.subject = u"a"});
    TaskListView& view = OpenWith(1, 0);
    Select(0);
    view.SetImportance(kImportanceHigh);
    // The command changes only the store; the row keeps its old importance until the notification
    // is pumped.
    EXPECT_EQ(view.Rows()->Find(oid)->importance, kImportanceNormal) << "commands never edit rows";
    usertest::Pump();
    EXPECT_EQ(view.Rows()->Find(oid)->importance, kImportanceHigh);
}

// A store session opened after the list (with none left open before it) still has its
// changes reach the list.
TEST_F(NotificationTest, ASessionOpenedAfterTheListIsFollowed)
{
    // The fixture's session is closed and the first session closes at the end of its block, so no
    // session is open when the list opens.
    other.reset();
    {
        TaskStore first{HWND(), HMODULE()};
        first.Open();
        TaskRecord record;
        record.Subject = u"first";
        first.CreateTask(record);
    }
    OpenWith(1, 0);
    TaskStore late{HWND(), resources};
    ASSERT_TRUE(late.Open());
    TaskRecord record;
    record.Subject = u"late";
    ASSERT_TRUE(late.CreateTask(record));
    usertest::Pump();
    EXPECT_EQ(ListView_GetItemCount(list->ListWindow()), 2);
}

// A task created while a fill runs is read by the fill; its notice, arriving after, must
// not list it a second time.
TEST_F(NotificationTest, ATaskTheFillAlreadyReadIsNotAddedTwice)
{
    TaskListView& view = OpenWith(0, 0);
    // The task is added before the refresh but its notice waits until the pump, so the fill reads
    // the task first and the notice must find its row already there.
    Add({.subject = u"early", .due = 1});
    view.Refresh(kViewSaved);
    ASSERT_EQ(ListView_GetItemCount(list->ListWindow()), 1);
    usertest::Pump();
    EXPECT_EQ(ListView_GetItemCount(list->ListWindow()), 1);
    EXPECT_EQ(status[0], u"1/1");
    EXPECT_EQ(view.Rows()->Count(), 1);
}
