// Sources of events outside the message queue (a file descriptor to watch, a poll to run)
// that the thread's message loop serves while it waits, so that, for example, changes made
// to the store by another process reach the windows through the loop.
#pragma once

#include <functional>

namespace platform {

using EventSourceId = int;

// fd may be -1: then poll runs each time the loop wakes up and at least every
// intervalMs milliseconds. With a valid fd, poll runs when it becomes readable and also
// at that interval (0 = only when readable).
EventSourceId AddEventSource(int fd, int intervalMs, std::function<void()> poll);
void RemoveEventSource(EventSourceId id);

// Used by the message loop: waits up to timeoutMs (-1 = no limit, 0 = just check) for a
// source to be ready or for WakeEventLoop, then runs the polls that are due. Returns true
// when it was woken or ran a poll.
bool WaitForEventSources(int timeoutMs);
// Ends a wait from any thread (for example when a message is posted from another thread).
void WakeEventLoop();

}  // namespace platform
