// Posting, sending, fetching and WM_PAINT generation.
#include "testing/MessageRecorder.h"

#include "core/LastError.h"

#include <gtest/gtest.h>

#include <thread>

using usertest::Expected;
using usertest::MessageRecorder;
using usertest::Pump;

namespace {

constexpr RECT kRect{0, 0, 100, 100};

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override { Pump(); }
    void TearDown() override
    {
        recorder.Reset();
        // Leave no WM_QUIT behind for the next test.
        MSG msg;
        while (PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE)) {
        }
    }
    MessageRecorder& recorder = MessageRecorder::Instance();
};

TEST_F(MessageQueueTest, PostedMessagesKeepTheirOrderAndComeAfterSentOnes)
{
    HWND hwnd = recorder.Create(0, 0, HWND(), kRect);
    recorder.Clear();
    PostMessageW(hwnd, WM_USER + 1, 0, 0);
    PostMessageW(hwnd, WM_USER + 2, 0, 0);
    // The sent message runs the procedure at once, ahead of the two posted earlier. The posted
    // messages keep the order in which they were posted.
    SendMessageW(hwnd, WM_USER + 3, 0, 0);
    PostMessageW(hwnd, WM_USER + 4, 0, 0);
    Pump();
    EXPECT_MESSAGES((std::vector<Expected>{
        {0, WM_USER + 3}, {0, WM_USER + 1}, {0, WM_USER + 2}, {0, WM_USER + 4}}));
}

TEST_F(MessageQueueTest, SendReturnsTheProcedureResult)
{
    HWND hwnd = recorder.Create(0, 0, HWND(), kRect);
    // WM_USER is handled and returns twice wParam, so 21 gives 42.
    recorder.reply = [](HWND, UINT message, WPARAM wParam, LPARAM, bool* handled) -> LRESULT {
        *handled = message == WM_USER;
        return static_cast<LRESULT>(wParam * 2);
    };
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 21, 0), 42);
}

// One row: the filter of a PeekMessageW call and the message it must find (0: none).
struct PeekCase {
    const char* name;
    int window;  // -1: no window filter; -2: thread messages only
    UINT filterMin;
    UINT filterMax;
    UINT found;
};

TEST_F(MessageQueueTest, PeekMessageFiltersByWindowAndRange)
{
    HWND parent = recorder.Create(0, 0, HWND(), kRect);
    HWND child = recorder.Create(1, WS_CHILD, parent, kRect);
    HWND other = recorder.Create(2, 0, HWND(), kRect);
    // Each case posts the same four messages first: +1 to parent, +2 to child, +3 to other, and +4
    // with no window. The parent filter matches its child's message too, but finds +1 first. The
    // range case skips +1 and +2.
    const PeekCase cases[] = {
        {"any", -1, 0, 0, WM_USER + 1},
        {"the child's own", 1, 0, 0, WM_USER + 2},
        {"the parent's include its child's", 0, 0, 0, WM_USER + 1},
        {"another window's", 2, 0, 0, WM_USER + 3},
        {"by range", -1, WM_USER + 3, WM_USER + 10, WM_USER + 3},
        {"thread messages only", -2, 0, 0, WM_USER + 4},
        {"empty range", -1, WM_USER + 20, WM_USER + 30, 0},
    };
    for (const PeekCase& each : cases) {
        SCOPED_TRACE(each.name);
        PostMessageW(parent, WM_USER + 1, 0, 0);
        PostMessageW(child, WM_USER + 2, 0, 0);
        PostMessageW(other, WM_USER + 3, 0, 0);
        PostMessageW(HWND(), WM_USER + 4, 0, 0);
        // -1 maps to a null filter, -2 to HWND_THREAD_ONLY, and any other value to the recorder's
        // window of that index.
        HWND filter = each.window == -1 ? HWND() : each.window == -2 ? HWND_THREAD_ONLY : recorder.Window(each.window);
        MSG msg{};
        BOOL found = PeekMessageW(&msg, filter, each.filterMin, each.filterMax, PM_NOREMOVE);
        EXPECT_EQ(found != FALSE, each.found != 0);
        if (found) {
            EXPECT_EQ(msg.message, each.found);
        }
        // PM_NOREMOVE left it; PM_REMOVE takes the same message.
        MSG again{};
        // Removing with the same filter must take the message that was just peeked, which shows
        // PM_NOREMOVE left it in place.
        EXPECT_EQ(PeekMessageW(&again, filter, each.filterMin, each.filterMax, PM_REMOVE), found);
        EXPECT_EQ(again.message, msg.message);
        // The rest of the WM_USER range is drained, so every case starts with only its own four
        // messages.
        while (PeekMessageW(&msg, HWND(), WM_USER, WM_USER + 10, PM_REMOVE)) {
        }
    }
}

TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesWithItsCode)
{
    HWND hwnd = recorder.Create(0, 0, HWND(), kRect);
    // The quit is posted before WM_USER, yet it must come out after it.
    PostQuitMessage(7);
    PostMessageW(hwnd, WM_USER, 0, 0);
    MSG msg{};
    EXPECT_EQ(GetMessageW(&msg, HWND(), 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(GetMessageW(&msg, HWND(), 0, 0), FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE)) << "the quit is taken once";
}

TEST_F(MessageQueueTest, GetMessageRejectsAStaleWindowFilter)
{
    HWND hwnd = recorder.Create(0, 0, HWND(), kRect);
    DestroyWindow(hwnd);
    MSG msg;
    EXPECT_EQ(GetMessageW(&msg, hwnd, 0, 0), -1);
}

TEST_F(MessageQueueTest, PaintComesWhenTheQueueIsEmptyAndOnlyForInvalidWindows)
{
    HWND shown = recorder.Create(0, WS_VISIBLE, HWND(), kRect);
    HWND hidden = recorder.Create(1, 0, HWND(), kRect);
    // The hidden window is invalidated too, but it must never be given a WM_PAINT.
    InvalidateRect(hidden, nullptr, TRUE);
    recorder.Clear();
    recorder.Only({WM_PAINT, WM_USER});
    PostMessageW(shown, WM_USER, 0, 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER) << "posted messages come before WM_PAINT";
    ASSERT_TRUE(PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, shown);
    // Removing WM_PAINT does not validate the window, so it comes again until the window is
    // painted.
    ASSERT_TRUE(PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE)) << "WM_PAINT stays until the window is validated";
    EXPECT_EQ(msg.message, WM_PAINT);
    DispatchMessageW(&msg);  // DefWindowProcW: BeginPaint and EndPaint validate
    EXPECT_FALSE(PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE)) << "the hidden window gets no WM_PAINT";
    InvalidateRect(shown, nullptr, FALSE);
    ASSERT_TRUE(PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    // Validating clears the update region, so no WM_PAINT remains.
    ValidateRect(shown, nullptr);
    EXPECT_FALSE(PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, ParentsPaintBeforeChildrenAndLowerWindowsBeforeHigher)
{
    recorder.Create(0, WS_VISIBLE, HWND(), kRect);
    recorder.Create(1, WS_CHILD | WS_VISIBLE, recorder.Window(0), RECT{0, 0, 50, 50});
    recorder.Create(2, WS_VISIBLE, HWND(), kRect);
    recorder.Create(3, WS_CHILD | WS_VISIBLE, recorder.Window(2), RECT{0, 0, 50, 50});
    recorder.Clear();
    recorder.Only({WM_PAINT, WM_ERASEBKGND});
    // This pump paints the windows left invalid by their creation. Parents paint before their
    // children, and window 0 paints before window 2. Each window's WM_ERASEBKGND comes right after
    // its WM_PAINT.
    Pump();
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_PAINT}, {0, WM_ERASEBKGND}, {1, WM_PAINT}, {1, WM_ERASEBKGND},
                                           {2, WM_PAINT}, {2, WM_ERASEBKGND}, {3, WM_PAINT}, {3, WM_ERASEBKGND}}));
    recorder.Clear();
    // Window 3 is invalidated before window 0, yet 0 must paint first. With erase FALSE, no
    // WM_ERASEBKGND is expected.
    InvalidateRect(recorder.Window(3), nullptr, FALSE);
    InvalidateRect(recorder.Window(0), nullptr, FALSE);
    Pump();
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_PAINT}, {3, WM_PAINT}}));
}

TEST_F(MessageQueueTest, UpdateAreaIsTheUnionOfInvalidatedRectangles)
{
    HWND hwnd = recorder.Create(0, WS_VISIBLE, HWND(), kRect);
    // Pumping first paints away the creation's invalid area, so the update area is only a and b.
    Pump();
    RECT a{10, 10, 20, 20};
    RECT b{30, 5, 40, 15};
    InvalidateRect(hwnd, &a, FALSE);
    // The union of a {10,10,20,20} and b {30,5,40,15} is {10,5,40,20}.
    InvalidateRect(hwnd, &b, FALSE);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_EQ(update.left, 10);
    EXPECT_EQ(update.top, 5);
    EXPECT_EQ(update.right, 40);
    EXPECT_EQ(update.bottom, 20);
    PAINTSTRUCT paint;
    BeginPaint(hwnd, &paint);
    // BeginPaint reports the same rectangle, and EndPaint validates it, so no update area remains.
    EXPECT_TRUE(EqualRect(&paint.rcPaint, &update));
    EndPaint(hwnd, &paint);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

TEST_F(MessageQueueTest, SetRedrawFalseHoldsPaintingBack)
{
    HWND hwnd = recorder.Create(0, WS_VISIBLE, HWND(), kRect);
    Pump();
    SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    // With redraw off, the invalidation produces no WM_PAINT. Turning redraw back on brings the
    // pending paint out.
    InvalidateRect(hwnd, nullptr, TRUE);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, HWND(), 0, 0, PM_NOREMOVE));
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(PeekMessageW(&msg, HWND(), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
}

TEST_F(MessageQueueTest, TranslateMessageMakesCharactersOfPrintableKeys)
{
    HWND hwnd = recorder.Create(0, 0, HWND(), kRect);
    struct KeyCase {
        UINT key;
        WCHAR ch;  // 0: no character
    } cases[] = {{'A', u'a'}, {'7', u'7'}, {VK_SPACE, u' '}, {VK_RETURN, u'\r'}, {VK_BACK, 8}, {VK_ESCAPE, 27},
                 {VK_LEFT, 0}, {VK_F1, 0}, {VK_SHIFT, 0}};
    for (const KeyCase& each : cases) {
        recorder.Clear();
        recorder.Only({WM_CHAR});
        // lParam 1 is carried over unchanged into the WM_CHAR's lParam, as the expectation checks.
        MSG key{hwnd, WM_KEYDOWN, each.key, 1, 0, {0, 0}};
        // TranslateMessage returns nonzero only when it queued a character, and the pump then
        // delivers it.
        EXPECT_EQ(TranslateMessage(&key) != FALSE, each.ch != 0) << each.key;
        Pump();
        if (each.ch) {
            EXPECT_MESSAGES((std::vector<Expected>{{0, WM_CHAR, true, each.ch, 1}}));
        } else {
            EXPECT_MESSAGES(std::vector<Expected>{});
        }
    }
}

TEST_F(MessageQueueTest, StaleHandlesAreRejected)
{
    HWND hwnd = recorder.Create(0, 0, HWND(), kRect);
    ASSERT_TRUE(IsWindow(hwnd));
    // The message is posted before the destruction and must be dropped with the window.
    PostMessageW(hwnd, WM_USER, 0, 0);
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsWindow(hwnd));
    SetLastError(0);
    // Sending to a dead handle returns 0 and sets ERROR_INVALID_WINDOW_HANDLE.
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(PostMessageW(hwnd, WM_USER, 0, 0));
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE)) << "messages to the dead window were dropped";
    HWND next = recorder.Create(1, 0, HWND(), kRect);
    // The new window may reuse the dead one's slot, but the handle value must differ, so the old
    // handle stays invalid.
    EXPECT_NE(next, hwnd) << "a reused slot has a new generation";
    EXPECT_FALSE(IsWindow(hwnd));
    RECT rect;
    EXPECT_FALSE(GetClientRect(hwnd, &rect));
    EXPECT_FALSE(DestroyWindow(hwnd));
    EXPECT_FALSE(IsWindow(HWND(0x12345u)));
}

// A message posted by another thread wakes a GetMessageW that is waiting.
TEST_F(MessageQueueTest, PostFromAnotherThreadWakesTheLoop)
{
    HWND hwnd = recorder.Create(0, 0, HWND(), kRect);
    // The post may happen before or after GetMessageW starts waiting. Both orders must end with
    // the message being returned.
    std::thread poster([hwnd] { PostMessageW(hwnd, WM_USER + 5, 1, 2); });
    MSG msg{};
    EXPECT_EQ(GetMessageW(&msg, HWND(), 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_USER + 5);
    EXPECT_EQ(msg.hwnd, hwnd);
    poster.join();
}

TEST_F(MessageQueueTest, DispatchCallsTheWindowProcedure)
{
    HWND hwnd = recorder.Create(0, 0, HWND(), kRect);
    recorder.Clear();
    MSG msg{hwnd, WM_USER + 9, 3, 4, 0, {0, 0}};
    DispatchMessageW(&msg);
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_USER + 9, true, 3, 4}}));
}

}  // namespace

namespace {

// gTimerCalls counts calls to the timer callback below, and is reset before the callback timer is
// set.
int gTimerCalls = 0;

void CountTimer(HWND, UINT message, std::uintptr_t, DWORD)
{
    gTimerCalls += message == WM_TIMER ? 1 : 0;
}

// Timers of interval 0 are due at once: their WM_TIMER comes after posted messages and
// WM_PAINT, and again each time round until killed.
TEST_F(MessageQueueTest, TimersComeLastAndUntilKilled)
{
    HWND hwnd = recorder.Create(0, WS_VISIBLE, HWND(), kRect);
    // For a window timer, SetTimer returns the id given.
    EXPECT_EQ(SetTimer(hwnd, 7, 0, nullptr), 7u);
    PostMessageW(hwnd, WM_USER, 0, 0);
    std::vector<UINT> order;
    MSG msg;
    // The loop is capped at four rounds because an interval-0 timer is always due and would never
    // let the queue run empty. Dispatching the WM_PAINT validates the window, so the later rounds
    // give WM_TIMER.
    for (int i = 0; i < 4 && PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE); ++i) {
        order.push_back(msg.message);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER, WM_TIMER}));
    EXPECT_TRUE(KillTimer(hwnd, 7));
    EXPECT_FALSE(PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE));
    // A second kill fails because the timer is already gone.
    EXPECT_FALSE(KillTimer(hwnd, 7));

    gTimerCalls = 0;
    // With no window and id 0, SetTimer chooses the id itself, and the callback runs when the
    // WM_TIMER is dispatched.
    std::uintptr_t id = SetTimer(HWND(), 0, 0, CountTimer);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(GetMessageW(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    // The chosen id arrives in wParam.
    EXPECT_EQ(msg.wParam, id);
    DispatchMessageW(&msg);
    EXPECT_EQ(gTimerCalls, 1);
    // The callback timer is killed, so it cannot answer the last check.
    KillTimer(HWND(), id);
    // A new window timer is set and the window then destroyed. No WM_TIMER for it may be left in
    // the queue.
    SetTimer(hwnd, 8, 0, nullptr);
    DestroyWindow(hwnd);
    EXPECT_FALSE(PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE)) << "a window's timers end with it";
}

}  // namespace
