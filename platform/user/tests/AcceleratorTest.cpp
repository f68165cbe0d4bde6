// Accelerator tables and the idle hook of the message loop.
#include "testing/KeyStroke.h"
#include "testing/MessageRecorder.h"

#include <gtest/gtest.h>

using usertest::Expected;
using usertest::MessageRecorder;
using usertest::Pump;

namespace {

class AcceleratorTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Removes the idle hook, so a lambda that captured this test's locals is not left
        // installed.
        platform::SetIdleHook(nullptr);
        recorder.Reset();
    }
    MessageRecorder& recorder = MessageRecorder::Instance();
};

struct KeyCase {
    const char* name;
    // Each pair is posted and pumped before the translation, so the key state shows these keys as
    // down.
    std::vector<std::pair<UINT, WPARAM>> keysDown;  // message state before the key
    MSG msg;
    // The command the table should turn the message into.
    WORD command;  // 0: not translated
};

TEST_F(AcceleratorTest, KeysOfTheTableBecomeCommands)
{
    HWND hwnd = recorder.Create(0, 0, HWND(), RECT{0, 0, 10, 10});
    // Ctrl+N and Delete match virtual keys; the 'z' entry has no FVIRTKEY, so it matches the
    // character of a WM_CHAR.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', 40014}, {FVIRTKEY, VK_DELETE, 40019}, {0, 'z', 40113}};
    HACCEL table = CreateAcceleratorTableW(entries, 3);
    ASSERT_TRUE(table);
    const KeyCase cases[] = {
        {"Ctrl+N", {{WM_KEYDOWN, VK_CONTROL}}, {hwnd, WM_KEYDOWN, 'N', 1, 0, {0, 0}}, 40014},
        {"N alone is not Ctrl+N", {}, {hwnd, WM_KEYDOWN, 'N', 1, 0, {0, 0}}, 0},
        {"Delete", {}, {hwnd, WM_KEYDOWN, VK_DELETE, 1, 0, {0, 0}}, 40019},
        {"Shift+Delete is not Delete", {{WM_KEYDOWN, VK_SHIFT}}, {hwnd, WM_KEYDOWN, VK_DELETE, 1, 0, {0, 0}}, 0},
        {"a character entry", {}, {hwnd, WM_CHAR, 'z', 1, 0, {0, 0}}, 40113},
        {"key up is never a command", {}, {hwnd, WM_KEYUP, VK_DELETE, 1, 0, {0, 0}}, 0},
    };
    for (const KeyCase& each : cases) {
        SCOPED_TRACE(each.name);
        // Key messages taken from the queue set the state that the table is checked against.
        for (auto [message, key] : each.keysDown)
            PostMessageW(hwnd, message, key, 1);
        Pump();
        // Keeps only WM_COMMAND, so the modifier keys pumped above add nothing to the record.
        recorder.Clear();
        recorder.Only({WM_COMMAND});
        EXPECT_EQ(TranslateAcceleratorW(hwnd, table, &each.msg) != 0, each.command != 0);
        if (each.command) {
            // The high word 1 marks a command that came from an accelerator.
            EXPECT_MESSAGES((std::vector<Expected>{{0, WM_COMMAND, true, MAKEWPARAM(each.command, 1), 0}}));
        }
        // Releases the held keys, so the next case starts with no modifier down.
        for (auto [message, key] : each.keysDown)
            PostMessageW(hwnd, WM_KEYUP, key, 1);
        Pump();
    }
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    MSG msg{hwnd, WM_KEYDOWN, VK_DELETE, 1, 0, {0, 0}};
    // The destroyed table's handle is used again and must give no command.
    EXPECT_EQ(TranslateAcceleratorW(hwnd, table, &msg), 0) << "a destroyed table";
}

// Keys typed by the user, through a loop that translates accelerators as programs do: an
// Alt combination arrives as WM_SYSKEYDOWN and fires the FALT entry, and no character is
// made of a key the table took.
TEST_F(AcceleratorTest, AltEntriesTakeTheSystemKeysTheUserTypes)
{
    HWND hwnd = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 100, 100});
    SetFocus(hwnd);
    // Alt+N and plain N share a key, and only the Alt state chooses between 500 and 501.
    ACCEL entries[] = {{FVIRTKEY | FALT, 'N', 500}, {FVIRTKEY, 'N', 501}, {FVIRTKEY | FALT, VK_F4, 502}};
    HACCEL table = CreateAcceleratorTableW(entries, 3);
    struct TypedCase {
        const char* key;
        UINT translated;  // the message the table took
        WORD command;
    };
    const TypedCase cases[] = {
        {"Alt+N", WM_SYSKEYDOWN, 500},
        {"N", WM_KEYDOWN, 501},
        {"Alt+F4", WM_SYSKEYDOWN, 502},
    };
    for (const TypedCase& each : cases) {
        SCOPED_TRACE(each.key);
        platform::KeyStroke stroke;
        std::string error;
        ASSERT_TRUE(platform::ParseKeyStroke(each.key, stroke, error)) << error;
        // The stroke becomes display input events, so the key messages come through the queue just
        // as a user's typing would.
        for (const platform::InputEvent& event : platform::KeyStrokeEvents(stroke))
            platform::Display::Instance().Inject(event);
        recorder.Clear();
        // Character messages are recorded as well, so a WM_CHAR or WM_SYSCHAR made from a key the
        // table took would fail the check below.
        recorder.Only({WM_COMMAND, WM_CHAR, WM_SYSCHAR});
        std::vector<UINT> translated;
        MSG msg;
        // A message the table takes skips TranslateMessage and DispatchMessageW, so no character
        // is made from it.
        while (PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE)) {
            if (TranslateAcceleratorW(hwnd, table, &msg)) {
                translated.push_back(msg.message);
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        EXPECT_EQ(translated, std::vector<UINT>{each.translated});
        EXPECT_MESSAGES((std::vector<Expected>{{0, WM_COMMAND, true, MAKEWPARAM(each.command, 1), 0}}));
    }
    DestroyAcceleratorTable(table);
}

TEST_F(AcceleratorTest, IdleHookRunsWhenTheLoopWouldWait)
{
    HWND hwnd = recorder.Create(0, 0, HWND(), RECT{0, 0, 10, 10});
    int calls = 0;
    platform::SetIdleHook([&] {
        // The first call posts WM_USER, so the loop has work again; the second call posts the quit
        // with code 5.
        ++calls;
        if (calls == 1)
            PostMessageW(hwnd, WM_USER, 0, 0);
        else
            PostQuitMessage(5);
        return -1;
    });
    PostMessageW(hwnd, WM_USER + 1, 0, 0);
    MSG msg;
    std::vector<UINT> seen;
    while (GetMessageW(&msg, HWND(), 0, 0))
        seen.push_back(msg.message);
    // WM_USER + 1 was queued before the loop; the hook runs only when the queue is empty, so its
    // WM_USER comes next, and then the quit ends the loop.
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER}));
    EXPECT_EQ(calls, 2);
    // GetMessageW returns 0 for WM_QUIT and leaves the exit code in wParam.
    EXPECT_EQ(msg.wParam, 5u);
    // Only a quit that is still waiting counts; a new PostQuitMessage makes it true.
    EXPECT_FALSE(platform::InnermostLoopEnded()) << "the quit was taken";
    PostQuitMessage(0);
    EXPECT_TRUE(platform::InnermostLoopEnded());
    // Takes the quit message out, so it does not stay in the queue.
    PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE);
}

}  // namespace
