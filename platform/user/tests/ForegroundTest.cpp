// FindWindowW and SetForegroundWindow within the process and across processes of the
// device: the single-instance rule.
#include "testing/MessageRecorder.h"

#include "core/Device.h"
#include "core/LastError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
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

// A device of the test's own, so that no other test's check lock is in the way.
class PrivateDevice {
public:
    PrivateDevice()
    {
        char pattern[] = "/tmp/varnock-foreground-XXXXXX";
        path_ = mkdtemp(pattern) ? pattern : "";
        previous_ = platform::DeviceDirectory();
        platform::SetDeviceDirectory(path_);
    }
    ~PrivateDevice()
    {
        platform::SetDeviceDirectory(previous_);
        std::string command = "rm -rf '" + path_ + "'";
        [[maybe_unused]] int status = std::system(command.c_str());
    }
    std::string Run() const { return path_ + "/run"; }

private:
    std::string path_;
    std::string previous_;
};

bool Exists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// A window entry and request FIFO left by a process that was killed, under an id that a
// running program (here the test's parent) has since been given: that program holds no lock,
// so the entry is stale, is not found, and is removed.
TEST_F(ForegroundTest, EntriesOfADeadProcessAreIgnoredEvenWhenItsIdIsReused)
{
    PrivateDevice device;
    ASSERT_TRUE(platform::MakeDirectories(device.Run()));
    std::string prefix = device.Run() + "/" + std::to_string(getppid());
    std::ofstream(prefix + ".00000abc.window") << "VarnockStale\nStale";
    ASSERT_EQ(mkfifo((prefix + ".fifo").c_str(), 0600), 0);
    std::ofstream(prefix + ".live") << "";

    EXPECT_FALSE(FindWindowW(u"VarnockStale", nullptr));
    EXPECT_FALSE(Exists(prefix + ".00000abc.window"));
    EXPECT_FALSE(Exists(prefix + ".fifo"));
    EXPECT_FALSE(Exists(prefix + ".live"));
}

// One process looks for "VarnockOnce", finds none and, before it creates its window, a
// second process looks too: the second look waits for the first process's window and finds
// it, so the two never both create one.
LRESULT OnceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Send(int fd, char byte)
{
    [[maybe_unused]] ssize_t written = write(fd, &byte, 1);
}

char Receive(int fd, int timeoutMs = 30000)
{
    pollfd ready{fd, POLLIN, 0};
    char byte = 0;
    if (poll(&ready, 1, timeoutMs) == 1 && read(fd, &byte, 1) == 1)
        return byte;
    return 0;
}

// Looks for the class; without one, reports 'c' (checked), waits for 'g' and creates it.
// Reports 'f' when it found one.
[[noreturn]] void CheckAndCreate(int reportFd, int goFd)
{
    alarm(60);
    WNDCLASSW wc{};
    wc.lpfnWndProc = OnceProc;
    wc.lpszClassName = u"VarnockOnce";
    if (FindWindowW(u"VarnockOnce", nullptr)) {
        Send(reportFd, 'f');
        _exit(0);
    }
    Send(reportFd, 'c');
    Receive(goFd, 60000);
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, u"VarnockOnce", u"Once", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(),
                                  nullptr);
    Send(reportFd, window ? 'w' : 'x');
    Receive(goFd, 60000);  // stays until the test is done
    _exit(0);
}

pid_t StartChecker(int report[2], int go[2])
{
    pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        close(go[1]);
        CheckAndCreate(report[1], go[0]);
    }
    close(report[1]);
    close(go[0]);
    return child;
}

TEST_F(ForegroundTest, ACheckWaitsForTheWindowOfAnEarlierCheck)
{
    PrivateDevice device;
    int firstReport[2], firstGo[2], secondReport[2], secondGo[2];
    ASSERT_EQ(pipe(firstReport) | pipe(firstGo) | pipe(secondReport) | pipe(secondGo), 0);
    pid_t first = StartChecker(firstReport, firstGo);
    ASSERT_EQ(Receive(firstReport[0]), 'c') << "the first finds nothing";
    pid_t second = StartChecker(secondReport, secondGo);
    // The second look cannot end while the first has not created its window.
    EXPECT_EQ(Receive(secondReport[0], 1000), 0) << "the second looked while the first was creating";
    Send(firstGo[1], 'g');
    EXPECT_EQ(Receive(firstReport[0]), 'w');
    EXPECT_EQ(Receive(secondReport[0]), 'f') << "the second finds the first's window";
    Send(firstGo[1], 'g');
    // The second has ended already when it found the window: a write to its pipe would
    // raise SIGPIPE here. Closing lets it go on either way.
    close(secondGo[1]);
    for (pid_t child : {first, second}) {
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
    }
    for (int fd : {firstReport[0], firstGo[1], secondReport[0]})
        close(fd);
}

}  // namespace
