// FindWindowW and SetForegroundWindow within the process and across processes of the
// device: the single-instance rule.
#include "testing/MessageRecorder.h"

#include "core/LastError.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using usertest::MessageRecorder;
using usertest::Pump;

namespace {

class ForegroundTest : public ::testing::Test {
protected:
    void SetUp() override { Pump(); }
    void TearDown() override { recorder.Reset(); }
    MessageRecorder& recorder = MessageRecorder::Instance();
};

TEST_F(ForegroundTest, FindWindowFindsLocalTopLevelWindowsByClassAndTitle)
{
    HWND first = recorder.Create(0, 0, HWND(), RECT{0, 0, 10, 10});
    HWND second = recorder.Create(1, 0, HWND(), RECT{0, 0, 10, 10});
    recorder.Create(2, WS_CHILD, second, RECT{0, 0, 5, 5});
    SetWindowTextW(first, u"First");
    SetWindowTextW(second, u"Second");
    EXPECT_EQ(FindWindowW(u"Recorder", u"First"), first);
    EXPECT_EQ(FindWindowW(u"recorder", u"Second"), second) << "class names ignore case";
    EXPECT_EQ(FindWindowW(nullptr, u"Second"), second);
    EXPECT_FALSE(FindWindowW(u"Recorder", u"Third"));
    EXPECT_FALSE(FindWindowW(u"NoSuchClass", nullptr));
}

TEST_F(ForegroundTest, SetForegroundWindowActivatesALocalWindow)
{
    HWND lower = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 10, 10});
    recorder.Create(1, WS_VISIBLE, HWND(), RECT{0, 0, 10, 10});
    EXPECT_TRUE(SetForegroundWindow(lower));
    EXPECT_EQ(GetForegroundWindow(), lower);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), lower) << "raised to the top";
}

// The child process stands for a running instance: its window "Single" is hidden behind
// another until a raise request shows and activates it.
LRESULT SingleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static int reportFd = -1;
    if (message == WM_USER)
        reportFd = static_cast<int>(wParam);
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && reportFd >= 0) {
        char report = IsWindowVisible(hwnd) ? 'a' : 'h';
        [[maybe_unused]] ssize_t written = write(reportFd, &report, 1);
        PostQuitMessage(0);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

[[noreturn]] void RunInstance(int readyFd, int reportFd)
{
    alarm(30);  // a broken build must not leave the process behind
    WNDCLASSW wc{};
    wc.lpfnWndProc = SingleProc;
    wc.lpszClassName = u"VarnockSingle";
    RegisterClassW(&wc);
    HWND single = CreateWindowExW(0, u"VarnockSingle", u"Single", WS_POPUP, 0, 0, 50, 50, HWND(), HMENU(),
                                  HINSTANCE(), nullptr);
    CreateWindowExW(0, u"Recorder", u"Other", WS_VISIBLE, 0, 0, 50, 50, HWND(), HMENU(), HINSTANCE(), nullptr);
    SendMessageW(single, WM_USER, static_cast<WPARAM>(reportFd), 0);
    char ready = 'r';
    [[maybe_unused]] ssize_t written = write(readyFd, &ready, 1);
    MSG msg;
    while (GetMessageW(&msg, HWND(), 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    _exit(IsWindowVisible(single) ? 0 : 2);
}

TEST_F(ForegroundTest, FindWindowReachesAnotherProcessAndSetForegroundWindowRaisesIt)
{
    MessageRecorder::RegisterClasses();
    int ready[2];
    int report[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        close(report[0]);
        RunInstance(ready[1], report[1]);
    }
    close(ready[1]);
    close(report[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'r');

    HWND found = FindWindowW(u"VarnockSingle", nullptr);
    ASSERT_TRUE(found);
    EXPECT_TRUE(IsWindow(found));
    WCHAR name[32];
    EXPECT_EQ(GetClassNameW(found, name, 32), 13);
    EXPECT_EQ(std::u16string(name), u"VarnockSingle");
    EXPECT_EQ(FindWindowW(u"VarnockSingle", u"Single"), found) << "the same stand-in each time";
    EXPECT_EQ(SendMessageW(found, WM_USER, 0, 0), 0) << "no messages to other processes";

    EXPECT_TRUE(SetForegroundWindow(found));
    ASSERT_EQ(read(report[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'a') << "the window was shown and activated";
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(ready[0]);
    close(report[0]);

    EXPECT_FALSE(FindWindowW(u"VarnockSingle", nullptr)) << "windows of ended processes are not found";
    EXPECT_FALSE(SetForegroundWindow(found));
}

}  // namespace
