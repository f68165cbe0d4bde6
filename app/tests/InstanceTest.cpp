// One Varnock a device: a second start raises the first and ends; two starts at once end
// with one running; what a run leaves in the device's run directory; the end by a signal.
#include "ProgramFixture.h"

#include "core/Device.h"
#include "display/Display.h"
#include "user/User.h"

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using apptest::Outcome;

class InstanceTest : public apptest::ProgramFixture {
protected:
    // The names in the device's run directory that belong to processes (not its lock files).
    std::string ProcessFiles()
    {
        std::string names;
        DIR* directory = opendir((device_ + "/run").c_str());
        if (!directory)
            return names;
        while (dirent* item = readdir(directory)) {
            std::string name = item->d_name;
            if (!name.empty() && name[0] >= '0' && name[0] <= '9')
                names += name + " ";
        }
        closedir(directory);
        return names;
    }
};

// Waits for the first of the processes to end, at most timeoutMs; returns its index, or -1.
int FirstToEnd(const std::vector<pid_t>& processes, int timeoutMs)
{
    std::vector<pollfd> fds;
    for (pid_t pid : processes)
        fds.push_back(pollfd{static_cast<int>(syscall(SYS_pidfd_open, pid, 0)), POLLIN, 0});
    int ended = -1;
    if (poll(fds.data(), fds.size(), timeoutMs) > 0) {
        for (size_t i = 0; i < fds.size() && ended < 0; ++i) {
            if (fds[i].revents & POLLIN)
                ended = static_cast<int>(i);
        }
    }
    for (const pollfd& fd : fds)
        close(fd.fd);
    return ended;
}

// The running instance stands in as a process of the test's own: its window of class
// "Varnock" is hidden behind another window, so that only a raise request from the second
// start shows and activates it.
LRESULT RunningProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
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

[[noreturn]] void RunInstance(const std::string& device, int readyFd, int reportFd)
{
    alarm(60);  // a broken build must not leave the process behind
    platform::SetDeviceDirectory(device);
    platform::Display::Instance().Open(240, 320, 1, true);
    WNDCLASSW wc{};
    wc.lpfnWndProc = RunningProc;
    wc.lpszClassName = u"Varnock";
    RegisterClassW(&wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"Other";
    RegisterClassW(&wc);
    HWND running = CreateWindowExW(0, u"Varnock", u"Varnock", WS_POPUP, 0, 0, 240, 320, HWND(), HMENU(), HINSTANCE(),
                                   nullptr);
    CreateWindowExW(0, u"Other", u"Other", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, HWND(), HMENU(), HINSTANCE(),
                    nullptr);
    SendMessageW(running, WM_USER, static_cast<WPARAM>(reportFd), 0);
    char ready = 'r';
    [[maybe_unused]] ssize_t written = write(readyFd, &ready, 1);
    MSG msg;
    while (GetMessageW(&msg, HWND(), 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    _exit(0);
}

TEST_F(InstanceTest, SecondStartRaisesTheRunningInstanceAndEndsWithMinusOne)
{
    int ready[2], report[2];
    ASSERT_EQ(pipe(ready) | pipe(report), 0);
    pid_t running = fork();
    ASSERT_GE(running, 0);
    if (running == 0)
        RunInstance(device_, ready[1], report[1]);
    close(ready[1]);
    close(report[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    // No script: a start that does not give way runs until idle and ends with 0.
    Outcome second = Run("");
    EXPECT_EQ(second.status, 255);
    EXPECT_EQ(second.errors, "") << "nothing is shown";
    pollfd raised{report[0], POLLIN, 0};
    ASSERT_EQ(poll(&raised, 1, 30000), 1) << "the running instance was not activated";
    ASSERT_EQ(read(report[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'a') << "activated, but not shown";
    EXPECT_EQ(Wait(running).status, 0);
    close(ready[0]);
    close(report[0]);
}

// Both starts are let go at once; the one that wins shows its window and waits at a FIFO
// until the other has ended, so no timing decides the outcome.
TEST_F(InstanceTest, TwoStartsAtOnceEndWithOneRunning)
{
    std::string gate = MakeFifo("gate");
    std::string script = WriteScript("idle\ndump " + gate + "\nclose\n");
    int barrier[2];
    ASSERT_EQ(pipe(barrier), 0);
    std::vector<pid_t> starts;
    for (int i = 0; i < 2; ++i) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(barrier[1]);
            char go = 0;
            [[maybe_unused]] ssize_t got = read(barrier[0], &go, 1);
            std::string command = Command(script) + " 2>/dev/null";
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        starts.push_back(child);
    }
    close(barrier[0]);
    close(barrier[1]);  // both go

    int first = FirstToEnd(starts, 30000);
    EXPECT_GE(first, 0) << "both started and wait at the gate";
    std::string shown = Read(gate);  // lets the one (or both) at the gate go on
    EXPECT_NE(shown.find("Varnock \"Varnock\""), std::string::npos) << shown;
    if (first >= 0) {
        EXPECT_EQ(Wait(starts[static_cast<size_t>(first)]).status, 255) << "the second start gives way";
        EXPECT_EQ(Wait(starts[static_cast<size_t>(1 - first)]).status, 0);
    } else {
        for (pid_t start : starts)
            kill(start, SIGKILL);
        for (pid_t start : starts)
            Wait(start);
    }
}

TEST_F(InstanceTest, ARunLeavesNoFilesOfItsOwnBehind)
{
    ASSERT_EQ(Run(WriteScript("idle\nclose\n")).status, 0);
    EXPECT_EQ(ProcessFiles(), "");
    Install({"pimstore"});
    EXPECT_EQ(Run("").status, 255);
    EXPECT_EQ(ProcessFiles(), "") << "an abandoned start";
}

// SIGTERM, SIGINT and SIGHUP close the main window as WM_CLOSE would: the exit is the
// normal one, so the settings are saved ("UseKCTRL" stands for them here). The script
// still has lines when the signal comes; a run stopped from outside abandons them.
TEST_F(InstanceTest, TerminationSignalsCloseTheProgramInOrder)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        Shell("rm -rf '" + device_ + "'");
        std::string ready = MakeFifo("ready-" + std::to_string(signal));
        std::string errors;
        pid_t program = Start(WriteScript("idle\ndump " + ready + "\nwait 60000\nclose\n"), &errors);
        ASSERT_NE(Read(ready).find("Varnock"), std::string::npos) << "running";
        kill(program, signal);
        Outcome outcome = Wait(program, errors);
        EXPECT_EQ(outcome.signal, 0) << "ended by the signal itself";
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, u"UseKCTRL"), u"1");
        EXPECT_EQ(ProcessFiles(), "");
    }
}

}  // namespace
