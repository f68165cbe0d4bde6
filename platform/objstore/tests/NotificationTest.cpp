// Change notifications: posted to each window that opened the database with a notification
// window, after the call that made the change returns; other processes' changes arrive
// through the journal poll that the message loop serves.
#include "objstore/tests/StoreTestSupport.h"

#include "core/EventSources.h"
#include "user/MessageQueue.h"
#include "user/WindowApi.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace objstore_test {
namespace {

struct Notification {
    HWND window;
    UINT message;
    WPARAM record;
    LPARAM database;
    bool operator==(const Notification&) const = default;
};

std::vector<Notification>& Received()
{
    static std::vector<Notification> received;
    return received;
}

LRESULT NotifiedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= DB_CEOID_CREATED && message <= DB_CEOID_CHANGED)
        Received().push_back(Notification{hwnd, message, wParam, lParam});
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::ostream& operator<<(std::ostream& out, const Notification& n)
{
    return out << "{window " << n.window.value << ", message " << n.message << ", record " << n.record
               << ", database " << n.database << "}";
}

class NotificationTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        static bool registered = false;
        if (!registered) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = NotifiedProc;
            wc.lpszClassName = u"ObjstoreNotified";
            registered = RegisterClassW(&wc) != 0;
        }
        Pump();
        Received().clear();
    }
    void TearDown() override
    {
        for (HWND window : windows_)
            DestroyWindow(window);
        StoreTest::TearDown();
    }
    HWND NewWindow()
    {
        HWND window = CreateWindowExW(0, u"ObjstoreNotified", u"", 0, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(),
                                      nullptr);
        EXPECT_TRUE(window);
        windows_.push_back(window);
        return window;
    }
    // Dispatches what is queued now, serving the event sources once.
    static void Pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    // Runs the message loop until a notification satisfying want arrives, or gives up after
    // a generous while so that a fault cannot hang the tests.
    template <class Want>
    bool PumpUntil(Want want)
    {
        for (int turn = 0; turn < 300; ++turn) {
            Pump();
            for (const Notification& n : Received())
                if (want(n))
                    return true;
            platform::WaitForEventSources(100);
        }
        return false;
    }

private:
    std::vector<HWND> windows_;
};

TEST_F(NotificationTest, OwnChangesArePostedAfterTheCallReturns)
{
    HWND window = NewWindow();
    HWND bystander = NewWindow();
    CEOID oid = 0;
    HANDLE database = CreateAndOpen(u"Watched", 0, window, &oid);
    CEOID otherOid = 0;
    HANDLE other = CreateAndOpen(u"Unwatched", 0, bystander, &otherOid);
    CEOID sameWindow = oid;
    HANDLE again = CeOpenDatabase(&sameWindow, nullptr, 0, 0, window);  // one window, two handles

    CEPROPVAL value = I4(1, 1);
    CEOID record = CeWriteRecordProps(database, 0, 1, &value);
    EXPECT_TRUE(Received().empty()) << "nothing is sent during the call";
    ASSERT_EQ(CeWriteRecordProps(database, record, 1, &value), record);
    ASSERT_TRUE(CeDeleteRecord(database, record));
    EXPECT_TRUE(Received().empty());
    Pump();
    std::vector<Notification> expected = {
        {window, DB_CEOID_CREATED, record, static_cast<LPARAM>(oid)},
        {window, DB_CEOID_CHANGED, record, static_cast<LPARAM>(oid)},
        {window, DB_CEOID_RECORD_DELETED, record, static_cast<LPARAM>(oid)},
    };
    EXPECT_EQ(Received(), expected);

    // Once its handles are closed, a window hears nothing more.
    CloseHandle(again);
    CloseHandle(database);
    Received().clear();
    CEOID plainOid = oid;
    HANDLE plain = CeOpenDatabase(&plainOid, nullptr, 0, 0, HWND());
    ASSERT_NE(CeWriteRecordProps(plain, 0, 1, &value), 0u);
    CloseHandle(plain);
    Pump();
    EXPECT_TRUE(Received().empty());
    CloseHandle(other);
}

// The child process creates a record; the poll finds it in the journal and posts it. The
// own change made before it comes exactly once: the journal holds it too, in order, and the
// poll must skip it.
TEST_F(NotificationTest, OtherProcessesChangesArriveThroughTheLoop)
{
    HWND window = NewWindow();
    CEOID oid = 0;
    HANDLE database = CreateAndOpen(u"Shared", 0, window, &oid);
    CEPROPVAL value = I4(1, 1);
    CEOID mine = CeWriteRecordProps(database, 0, 1, &value);

    WriterProcess writer = WriterProcess::Start(Device(), {"touch", "Shared"});
    std::string output = writer.ReadAllOutput();
    ASSERT_EQ(writer.Wait(), 0);
    CEOID theirs = static_cast<CEOID>(std::strtoul(output.c_str(), nullptr, 10));
    ASSERT_NE(theirs, 0u) << output;

    Notification expected{window, DB_CEOID_CREATED, theirs, static_cast<LPARAM>(oid)};
    ASSERT_TRUE(PumpUntil([&](const Notification& n) { return n == expected; }));
    std::vector<Notification> all = {{window, DB_CEOID_CREATED, mine, static_cast<LPARAM>(oid)}, expected};
    EXPECT_EQ(Received(), all);
}

// A walk through a database reads ahead; once the journal tells of another process's change,
// the walk's next read sees it.
TEST_F(NotificationTest, WalkSeesAChangeOnceTheJournalToldOfIt)
{
    HWND window = NewWindow();
    CEOID oid = 0;
    HANDLE database = CreateAndOpen(u"Walked", CEDB_AUTOINCREMENT, window, &oid);
    std::vector<CEOID> records;
    for (LONG i = 0; i < 20; ++i) {
        CEPROPVAL value = I4(1, i);
        records.push_back(CeWriteRecordProps(database, 0, 1, &value));
    }
    Pump();
    ASSERT_EQ(CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 0, nullptr), records[0]);
    ReadRecord first;
    Read(database, &first);
    WriterProcess writer = WriterProcess::Start(Device(), {"bump", "Walked", std::to_string(records[1]), "1", "5"});
    EXPECT_EQ(writer.ReadAllOutput(), ".....");
    ASSERT_EQ(writer.Wait(), 0);
    Notification heard{window, DB_CEOID_CHANGED, records[1], static_cast<LPARAM>(oid)};
    ASSERT_TRUE(PumpUntil([&](const Notification& n) { return n == heard; }));
    ReadRecord second;
    Read(database, &second);
    ASSERT_EQ(second.oid, records[1]);
    EXPECT_EQ(second.Find(PROPID_FROM(1, CEVT_I4))->val.lVal, 5);
}

// A change made before the watching window's thread ever read its queue is kept until the
// thread does, not dropped.
TEST_F(NotificationTest, ChangeForAThreadThatHasNotReadItsQueueYetIsKept)
{
    std::atomic<HWND> window{HWND()};
    std::atomic<bool> go{false};
    std::vector<Notification> heard;
    std::thread watcher([&] {
        window = CreateWindowExW(0, u"ObjstoreNotified", u"", 0, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
        while (!go)
            std::this_thread::yield();
        for (int turn = 0; turn < 100 && Received().empty(); ++turn) {
            MSG msg;
            while (PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
            platform::WaitForEventSources(50);
        }
        DestroyWindow(window.load());
    });
    while (!window.load())
        std::this_thread::yield();
    CEOID oid = 0;
    HANDLE database = CreateAndOpen(u"Early", 0, window, &oid);
    CEPROPVAL value = I4(1, 1);
    CEOID record = CeWriteRecordProps(database, 0, 1, &value);
    ASSERT_NE(record, 0u);
    go = true;
    watcher.join();
    std::vector<Notification> expected = {{window.load(), DB_CEOID_CREATED, record, static_cast<LPARAM>(oid)}};
    EXPECT_EQ(Received(), expected);
}

// Changes that the journal dropped before this process read them (it was stopped for a
// long while) are not missed silently: the window is told to read the database anew.
TEST_F(NotificationTest, ProcessThatFellBehindTheJournalIsToldToReadAgain)
{
    HWND window = NewWindow();
    CEOID oid = 0;
    CreateAndOpen(u"Behind", 0, window, &oid);
    WriterProcess writer = WriterProcess::Start(Device(), {"create", "Behind", "3", "7"});
    EXPECT_EQ(writer.ReadAllOutput(), "...");
    ASSERT_EQ(writer.Wait(), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM ce_journal", nullptr, nullptr, nullptr), SQLITE_OK);  // as pruning would
    sqlite3_close(db);
    Notification expected{window, DB_CEOID_CHANGED, 0, static_cast<LPARAM>(oid)};
    ASSERT_TRUE(PumpUntil([&](const Notification& n) { return n == expected; }));
    EXPECT_EQ(Received().size(), 1u);
}

}  // namespace
}  // namespace objstore_test
