#include "user/WindowRegistry.h"

#include "core/Device.h"
#include "core/EventSources.h"
#include "core/WideText.h"
#include "user/Foreground.h"
#include "user/Window.h"
#include "user/WindowClass.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string RunDirectory()
{
    std::string device = DeviceDirectory();
    if (device.empty())
        return std::string();
    std::string run = device + "/run";
    return MakeDirectories(run) ? run : std::string();
}

std::string EntryPath(const std::string& run, int pid, DWORD handle)
{
    char name[64];
    std::snprintf(name, sizeof name, "/%d.%08x.window", pid, handle);
    return run + name;
}

std::string FifoPath(const std::string& run, int pid)
{
    return run + "/" + std::to_string(pid) + ".fifo";
}

bool IsRunning(int pid)
{
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

bool WriteFileAtomically(const std::string& path, const std::string& contents)
{
    std::string temporary = path + ".tmp";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool written = write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
    close(fd);
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

// A whole small file, at most 64 KB.
bool ReadSmallFile(const std::string& path, std::string* contents)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[4096];
    contents->clear();
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0 && contents->size() < 65536)
        contents->append(buffer, static_cast<size_t>(got));
    close(fd);
    return got == 0;
}

// The raise requests of this process: "raise HANDLE\n" lines on our FIFO. A writer of our
// own stays open so that the FIFO never reports end-of-file between requests.
struct Listener {
    std::string path;
    int readFd = -1;
    int keepFd = -1;
    EventSourceId source = 0;
    std::string pending;
};

Listener& OurListener()
{
    static auto* listener = new Listener;
    return *listener;
}

void ServeRequests()
{
    Listener& listener = OurListener();
    char buffer[256];
    ssize_t got;
    while ((got = read(listener.readFd, buffer, sizeof buffer)) > 0) {
        listener.pending.append(buffer, static_cast<size_t>(got));
        if (listener.pending.size() > 4096)
            listener.pending.clear();
    }
    size_t end;
    while ((end = listener.pending.find('\n')) != std::string::npos) {
        std::string line = listener.pending.substr(0, end);
        listener.pending.erase(0, end + 1);
        unsigned handle = 0;
        if (std::sscanf(line.c_str(), "raise %x", &handle) == 1)
            Foreground::RaiseFromRequest(HWND(static_cast<DWORD>(handle)));
    }
}

void StartListening(const std::string& run)
{
    Listener& listener = OurListener();
    std::string path = FifoPath(run, getpid());
    if (listener.readFd >= 0 && listener.path == path)
        return;
    // A process made by fork inherits its parent's listener, which is not its own.
    if (listener.readFd >= 0) {
        RemoveEventSource(listener.source);
        close(listener.readFd);
        if (listener.keepFd >= 0)
            close(listener.keepFd);
        listener = Listener{};
    }
    unlink(path.c_str());
    if (mkfifo(path.c_str(), 0600) != 0)
        return;
    listener.readFd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    listener.keepFd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (listener.readFd < 0)
        return;
    listener.path = path;
    listener.source = AddEventSource(listener.readFd, 0, ServeRequests);
}

std::string Describe(const Window& window)
{
    return Utf16ToUtf8(window.windowClass->name) + "\n" + Utf16ToUtf8(window.text);
}

}  // namespace

void WindowRegistry::Remember(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    std::string run = RunDirectory();
    if (!window || run.empty())
        return;
    StartListening(run);
    WriteFileAtomically(EntryPath(run, getpid(), hwnd.value), Describe(*window));
}

void WindowRegistry::TitleChanged(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    std::string run = RunDirectory();
    if (!window || run.empty())
        return;
    std::string path = EntryPath(run, getpid(), hwnd.value);
    if (access(path.c_str(), F_OK) == 0)
        WriteFileAtomically(path, Describe(*window));
}

void WindowRegistry::Forget(HWND hwnd)
{
    std::string run = RunDirectory();
    if (!run.empty())
        unlink(EntryPath(run, getpid(), hwnd.value).c_str());
}

std::vector<WindowRegistry::Entry> WindowRegistry::OtherProcesses()
{
    std::vector<Entry> entries;
    std::string run = RunDirectory();
    DIR* directory = run.empty() ? nullptr : opendir(run.c_str());
    if (!directory)
        return entries;
    int self = getpid();
    while (dirent* item = readdir(directory)) {
        int pid = 0;
        unsigned handle = 0;
        char kind[16] = {};
        char fifo[8] = {};
        if (std::sscanf(item->d_name, "%d.%7s", &pid, fifo) == 2 && std::strcmp(fifo, "fifo") == 0) {
            if (pid != self && !IsRunning(pid))
                unlink((run + "/" + item->d_name).c_str());
            continue;
        }
        if (std::sscanf(item->d_name, "%d.%x.%15s", &pid, &handle, kind) != 3 || std::strcmp(kind, "window") != 0 ||
            pid == self)
            continue;
        std::string path = run + "/" + item->d_name;
        if (!IsRunning(pid)) {
            unlink(path.c_str());
            unlink(FifoPath(run, pid).c_str());
            continue;
        }
        std::string contents;
        if (!ReadSmallFile(path, &contents))
            continue;
        size_t newline = contents.find('\n');
        if (newline == std::string::npos)
            continue;
        entries.push_back(Entry{pid, handle, Utf8ToUtf16(contents.substr(0, newline)),
                                Utf8ToUtf16(contents.substr(newline + 1))});
    }
    closedir(directory);
    return entries;
}

bool WindowRegistry::RequestRaise(int pid, DWORD handle)
{
    std::string run = RunDirectory();
    if (run.empty() || !IsRunning(pid))
        return false;
    int fd = open(FifoPath(run, pid).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    char line[32];
    int length = std::snprintf(line, sizeof line, "raise %08x\n", handle);
    bool sent = write(fd, line, static_cast<size_t>(length)) == length;
    close(fd);
    return sent;
}

}  // namespace platform
