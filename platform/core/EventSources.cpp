/*
 * Keeps one process-wide list of event sources and a non-blocking self-pipe. WaitForEventSources
 * first takes a snapshot of the descriptors and the nearest interval deadline under the mutex. It
 * then waits in poll() without the mutex and drains the pipe. Finally it picks the due sources
 * under the mutex again and runs their callbacks after releasing it, so a callback may add or
 * remove sources, and WakeEventLoop may be called from any thread.
 */
#include "core/EventSources.h"

#include "core/DateTime.h"

#include <algorithm>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

struct Source {
    EventSourceId id;
    int fd;
    int intervalMs;
    DWORD lastRun;
    std::function<void()> poll;
};

struct Sources {
    std::mutex mutex;
    std::vector<Source> list;
    EventSourceId nextId = 1;
    int wakePipe[2] = {-1, -1};

    Sources()
    {
        // When the pipe cannot be made, both ends stay -1. poll() ignores a negative descriptor,
        // so waits still work, but WakeEventLoop then has no effect.
        if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
            wakePipe[0] = wakePipe[1] = -1;
    }
};

Sources& All()
{
    static Sources* sources = new Sources;
    return *sources;
}

}  // namespace

EventSourceId AddEventSource(int fd, int intervalMs, std::function<void()> poll)
{
    Sources& sources = All();
    std::lock_guard lock(sources.mutex);
    // Ids start at 1, so the 0 that marks the wake pipe in the poll snapshot never matches a
    // source.
    EventSourceId id = sources.nextId++;
    sources.list.push_back(Source{id, fd, intervalMs, GetTickCount(), std::move(poll)});
    return id;
}

void RemoveEventSource(EventSourceId id)
{
    Sources& sources = All();
    std::lock_guard lock(sources.mutex);
    std::erase_if(sources.list, [id](const Source& source) { return source.id == id; });
}

void WakeEventLoop()
{
    Sources& sources = All();
    if (sources.wakePipe[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t written = write(sources.wakePipe[1], &byte, 1);
    }
}

bool WaitForEventSources(int timeoutMs)
{
    Sources& sources = All();
    std::vector<pollfd> fds;
    std::vector<EventSourceId> fdOwners;
    int wait = timeoutMs;
    {
        std::lock_guard lock(sources.mutex);
        fds.push_back(pollfd{sources.wakePipe[0], POLLIN, 0});
        fdOwners.push_back(0);
        DWORD now = GetTickCount();
        for (const Source& source : sources.list) {
            if (source.fd >= 0) {
                fds.push_back(pollfd{source.fd, POLLIN, 0});
                fdOwners.push_back(source.id);
            }
            if (source.intervalMs > 0) {
                // Gives the time left until the source is due, never negative; the unsigned tick
                // difference stays right across a GetTickCount wrap. Example: an interval of 500
                // and a last run 300 ms ago give 200, so a timeout of -1 or of 1000 both become
                // 200.
                int due = std::max(0, source.intervalMs - static_cast<int>(now - source.lastRun));
                wait = wait < 0 ? due : std::min(wait, due);
            }
        }
    }
    int ready = ::poll(fds.data(), fds.size(), wait);
    bool woken = false;
    if (ready > 0 && (fds[0].revents & POLLIN)) {
        char drain[64];
        // Reads until the non-blocking pipe is empty, so several wakes collapse into one.
        while (read(sources.wakePipe[0], drain, sizeof drain) > 0) {
        }
        woken = true;
    }
    // Collect the polls that are due, then run them without the lock: a poll may add or
    // remove sources.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(sources.mutex);
        DWORD now = GetTickCount();
        for (Source& source : sources.list) {
            bool readable = false;
            for (size_t i = 1; i < fds.size(); ++i)
                readable |= fdOwners[i] == source.id && (fds[i].revents & (POLLIN | POLLHUP | POLLERR));
            bool timeUp = source.intervalMs > 0 && static_cast<int>(now - source.lastRun) >= source.intervalMs;
            // A source with neither a descriptor nor an interval runs on every wake.
            if (readable || timeUp || (source.fd < 0 && source.intervalMs <= 0)) {
                source.lastRun = now;
                // The callback is copied, so it survives its source being removed while it runs.
                due.push_back(source.poll);
            }
        }
    }
    for (auto& poll : due)
        poll();
    return woken || !due.empty();
}

}  // namespace platform
