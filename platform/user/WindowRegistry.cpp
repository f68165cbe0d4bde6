#include "user/WindowRegistry.h"

#include "core/DateTime.h"
#include "core/Device.h"
#include "core/EventSources.h"
#include "core/WideText.h"
#include "user/Foreground.h"
#include "user/Window.h"
#include "user/WindowClass.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// How long a single-instance check waits for another process's check to end: longer than
// any start-up takes to its window, short enough that a stuck process does not hold
// the next start for good.
constexpr DWORD kCheckWaitMs = 30000;

std::string RunDirectory()
{
    std::string device = DeviceDirectory();
    if (device.empty())
        return std::string();
    std::string run = device + "/run";
    return MakeDirectories(run) ? run : std::string();
}

std::string ProcessFile(const std::string& run, int pid, const char* kind)
{
    return run + "/" + std::to_string(pid) + "." + kind;
}

std::string EntryPath(const std::string& run, int pid, DWORD handle)
{
    char name[64];
    std::snprintf(name, sizeof name, "/%d.%08x.window", pid, handle);
    return run + name;
}

// A lock file of the run directory, opened for locking; -1 when it cannot be.
int OpenLockFile(const std::string& path)
{
    return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

// Runs what follows under the run directory's short cleanup lock, which orders the removal of
// a dead process's files against a new process taking over its id.
class CleanupLock {
public:
    explicit CleanupLock(const std::string& run) : fd_(OpenLockFile(run + "/cleanup.lock"))
    {
        if (fd_ >= 0)
            flock(fd_, LOCK_EX);
    }
    ~CleanupLock()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    CleanupLock(const CleanupLock&) = delete;
    CleanupLock& operator=(const CleanupLock&) = delete;

private:
    int fd_;
};

// A process is alive while its live file is locked; this process holds its own lock through
// another open file, so it finds itself alive too.
bool IsAlive(const std::string& run, int pid)
{
    int fd = open(ProcessFile(run, pid, "live").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool alive = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return alive;
}

// Removes every file of a process id (a call under the cleanup lock).
void RemoveFilesOf(const std::string& run, int pid)
{
    DIR* directory = opendir(run.c_str());
    if (!directory)
        return;
    std::string prefix = std::to_string(pid) + ".";
    while (dirent* item = readdir(directory)) {
        if (std::strncmp(item->d_name, prefix.c_str(), prefix.size()) == 0)
            unlink((run + "/" + item->d_name).c_str());
    }
    closedir(directory);
}

void RemoveIfDead(const std::string& run, int pid)
{
    CleanupLock lock(run);
    if (!IsAlive(run, pid))
        RemoveFilesOf(run, pid);
}

bool WriteFileAtomically(const std::string& path, const std::string& contents)
{
    std::string temporary = path + ".tmp";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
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

// What this process holds in a run directory. A process made by fork inherits its parent's
// descriptors, which are not its own: they are let go (without unlocking, which would
// release the parent's locks) the first time the child uses the registry.
struct OwnFiles {
    int pid = 0;
    std::string run;        // where this process is alive; empty before its first window
    int liveFd = -1;
    int fifoFd = -1;        // the read end of the raise requests
    int fifoKeepFd = -1;    // a writer of our own, so the FIFO never reports end-of-file
    EventSourceId source = 0;
    std::string pending;    // raise requests not yet ended by a newline
    std::map<DWORD, std::string> entries;  // our windows' files
    int checkFd = -1;       // the device's check lock, while held
    std::vector<std::u16string> awaited;   // classes whose creation the held lock waits for
};

OwnFiles& Own()
{
    static auto* own = new OwnFiles;
    return *own;
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

void LetGo(OwnFiles& own)
{
    if (own.source)
        RemoveEventSource(own.source);
    CloseFd(own.liveFd);
    CloseFd(own.fifoFd);
    CloseFd(own.fifoKeepFd);
    CloseFd(own.checkFd);
    int pid = own.pid;
    own = OwnFiles{};
    own.pid = pid;
}

OwnFiles& Current()
{
    OwnFiles& own = Own();
    if (own.pid != getpid()) {
        LetGo(own);
        own.pid = getpid();
    }
    return own;
}

// Removes this process's files; the lock goes with the descriptor.
void RemoveOwnFiles(OwnFiles& own)
{
    if (own.run.empty())
        return;
    for (const auto& [handle, path] : own.entries)
        unlink(path.c_str());
    unlink(ProcessFile(own.run, own.pid, "fifo").c_str());
    unlink(ProcessFile(own.run, own.pid, "live").c_str());
    LetGo(own);
}

void RemoveAtExit()
{
    OwnFiles& own = Own();
    if (own.pid == getpid())
        RemoveOwnFiles(own);
}

void ServeRequests()
{
    OwnFiles& own = Current();
    char buffer[256];
    ssize_t got;
    while (own.fifoFd >= 0 && (got = read(own.fifoFd, buffer, sizeof buffer)) > 0) {
        own.pending.append(buffer, static_cast<size_t>(got));
        if (own.pending.size() > 4096)
            own.pending.clear();
    }
    size_t end;
    while ((end = own.pending.find('\n')) != std::string::npos) {
        std::string line = own.pending.substr(0, end);
        own.pending.erase(0, end + 1);
        unsigned handle = 0;
        if (std::sscanf(line.c_str(), "raise %x", &handle) == 1)
            Foreground::RaiseFromRequest(HWND(static_cast<DWORD>(handle)));
    }
}

// The FIFO is made under a temporary name and opened before it is put in place, so that
// nobody finds it without its reader.
void StartListening(OwnFiles& own)
{
    std::string path = ProcessFile(own.run, own.pid, "fifo");
    std::string temporary = path + ".tmp";
    unlink(temporary.c_str());
    if (mkfifo(temporary.c_str(), 0600) != 0)
        return;
    own.fifoFd = open(temporary.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    own.fifoKeepFd = open(temporary.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (own.fifoFd < 0 || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        CloseFd(own.fifoFd);
        CloseFd(own.fifoKeepFd);
        return;
    }
    own.source = AddEventSource(own.fifoFd, 0, ServeRequests);
}

// Before its first window a process takes the live lock under its id, after clearing what a
// dead process of the same id left. The lock file is locked before it gets its name, so it
// is never seen unlocked.
bool BecomeAlive(OwnFiles& own, const std::string& run)
{
    if (own.run == run)
        return true;
    if (!own.run.empty())
        RemoveOwnFiles(own);  // the device changed under a test
    CleanupLock lock(run);
    RemoveFilesOf(run, own.pid);
    std::string path = ProcessFile(run, own.pid, "live");
    std::string temporary = path + ".tmp";
    int fd = open(temporary.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    own.liveFd = fd;
    own.run = run;
    static bool atExitSet = false;
    if (!atExitSet)
        atExitSet = std::atexit(RemoveAtExit) == 0;
    StartListening(own);
    return true;
}

std::string Describe(const Window& window)
{
    return Utf16ToUtf8(window.windowClass->name) + "\n" + Utf16ToUtf8(window.text);
}

void ReleaseCheck(OwnFiles& own)
{
    if (own.checkFd >= 0)
        flock(own.checkFd, LOCK_UN);
    CloseFd(own.checkFd);
    own.awaited.clear();
}

// Whether a name of the run directory is a process file; gives its id and kind.
bool ParseProcessFile(const char* name, int* pid, unsigned* handle, std::string* kind)
{
    char text[16] = {};
    *handle = 0;
    if (std::sscanf(name, "%d.%x.%15s", pid, handle, text) == 3) {
        *kind = text;
        return *kind == "window";
    }
    if (std::sscanf(name, "%d.%15s", pid, text) != 2)
        return false;
    *kind = text;
    return *kind == "live" || *kind == "fifo";
}

}  // namespace

void WindowRegistry::Remember(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    std::string run = RunDirectory();
    OwnFiles& own = Current();
    if (!window || run.empty() || !BecomeAlive(own, run))
        return;
    std::string path = EntryPath(run, own.pid, hwnd.value);
    if (WriteFileAtomically(path, Describe(*window)))
        own.entries[hwnd.value] = path;
    std::erase_if(own.awaited, [&](const std::u16string& name) {
        return EqualsIgnoreCase(name, window->windowClass->name);
    });
    if (own.checkFd >= 0 && own.awaited.empty())
        ReleaseCheck(own);
}

void WindowRegistry::TitleChanged(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    OwnFiles& own = Current();
    auto entry = own.entries.find(hwnd.value);
    if (window && entry != own.entries.end())
        WriteFileAtomically(entry->second, Describe(*window));
}

void WindowRegistry::Forget(HWND hwnd)
{
    OwnFiles& own = Current();
    auto entry = own.entries.find(hwnd.value);
    if (entry == own.entries.end())
        return;
    unlink(entry->second.c_str());
    own.entries.erase(entry);
}

std::vector<WindowRegistry::Entry> WindowRegistry::OtherProcesses()
{
    std::vector<Entry> entries;
    std::string run = RunDirectory();
    DIR* directory = run.empty() ? nullptr : opendir(run.c_str());
    if (!directory)
        return entries;
    int self = getpid();
    std::map<int, bool> alive;
    while (dirent* item = readdir(directory)) {
        int pid = 0;
        unsigned handle = 0;
        std::string kind;
        if (!ParseProcessFile(item->d_name, &pid, &handle, &kind) || pid == self)
            continue;
        auto known = alive.find(pid);
        if (known == alive.end())
            known = alive.emplace(pid, IsAlive(run, pid)).first;
        if (!known->second || kind != "window")
            continue;
        std::string contents;
        size_t newline = std::string::npos;
        if (ReadSmallFile(run + "/" + item->d_name, &contents))
            newline = contents.find('\n');
        if (newline != std::string::npos)
            entries.push_back(Entry{pid, handle, Utf8ToUtf16(contents.substr(0, newline)),
                                    Utf8ToUtf16(contents.substr(newline + 1))});
    }
    closedir(directory);
    for (const auto& [pid, isAlive] : alive) {
        if (!isAlive)
            RemoveIfDead(run, pid);
    }
    return entries;
}

bool WindowRegistry::RequestRaise(int pid, DWORD handle)
{
    std::string run = RunDirectory();
    if (run.empty() || !IsAlive(run, pid))
        return false;
    int fd = open(ProcessFile(run, pid, "fifo").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    char line[32];
    int length = std::snprintf(line, sizeof line, "raise %08x\n", handle);
    bool sent = write(fd, line, static_cast<size_t>(length)) == length;
    close(fd);
    return sent;
}

// Waits for the lock in small steps, so that a check never hangs on a process that holds
// it for long (one showing a message before its window, say): after the limit the check
// goes on without it.
void WindowRegistry::BeginCheck()
{
    OwnFiles& own = Current();
    std::string run = RunDirectory();
    if (own.checkFd >= 0 || run.empty())
        return;
    int fd = OpenLockFile(run + "/instances.lock");
    if (fd < 0)
        return;
    DWORD start = GetTickCount();
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || GetTickCount() - start > kCheckWaitMs) {
            close(fd);
            return;
        }
        usleep(10000);
    }
    own.checkFd = fd;
}

void WindowRegistry::EndCheck(std::u16string_view className, bool found)
{
    OwnFiles& own = Current();
    if (own.checkFd < 0)
        return;
    if (!found)
        own.awaited.emplace_back(className);
    if (own.awaited.empty())
        ReleaseCheck(own);
}

}  // namespace platform
