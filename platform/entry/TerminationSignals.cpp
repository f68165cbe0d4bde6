/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Close event for the host window. The handler only writes
 * the signal's number into a non-blocking pipe. The pipe's read end is an event source of the
 * message loop, so Serve later runs in the loop's own context and injects the Close. gPending
 * covers the time between a signal and its service. Install and Remove come in pairs, and gServed
 * is kept after Remove so that Served can still be asked once the loop has ended.
 */
#include "entry/TerminationSignals.h"

#include "core/EventSources.h"
#include "display/Display.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// One handler serves all three signals, and Remove sets each of them back to its default.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int gPipe[2] = {-1, -1};
// The handler sets it and Serve clears it; a second signal that arrives while it is set takes the
// default path below.
volatile sig_atomic_t gPending = 0;  // a signal the loop has not taken yet
EventSourceId gSource = 0;
bool gServed = false;

// Runs in the signal's context: only async-signal-safe calls.
void OnSignal(int signal)
{
    // The default action is restored before re-raising so that the raised signal ends the process
    // instead of entering this handler again.
    if (gPending) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    gPending = 1;
    char byte = static_cast<char>(signal);
    // The result is ignored: if the pipe is full, a byte is already waiting to wake the loop.
    [[maybe_unused]] ssize_t written = write(gPipe[1], &byte, 1);
}

// Runs in the message loop: the signal becomes the host window's Close.
void Serve()
{
    char drain[16];
    // The pipe is non-blocking, so this loop stops once the pipe is empty instead of blocking the
    // message loop. Every byte is taken, so the source does not fire again for signals already
    // served.
    while (read(gPipe[0], drain, sizeof drain) > 0) {
    }
    gPending = 0;
    gServed = true;
    InputEvent close;
    close.type = InputEvent::Type::Close;
    Display::Instance().Inject(close);
}

}  // namespace

void TerminationSignals::Install()
{
    // Installing a second time does nothing. If pipe2 fails, no handler is set and the signals
    // keep their earlier actions.
    if (gSource || pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    gServed = false;
    gSource = AddEventSource(gPipe[0], 0, Serve);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls that the handler interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

void TerminationSignals::Remove()
{
    if (!gSource)
        return;
    // The handlers are reset before the pipe is closed, so no later signal writes to a closed
    // descriptor.
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    RemoveEventSource(gSource);
    gSource = 0;
    close(gPipe[0]);
    close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
    gPending = 0;
}

bool TerminationSignals::Served()
{
    return gServed;
}

}  // namespace platform
