// SIGTERM, SIGINT and SIGHUP end a program as the close button of its host window does:
// the program's main window gets WM_CLOSE through its own message loop, so it saves what
// it saves at a normal exit. A second signal that arrives before the loop has taken the
// first ends the process at once, as the signal would by default: a program that is stuck,
// or has no loop, can still be stopped.
#pragma once

namespace platform {

class TerminationSignals {
public:
    // Catches the signals until Remove; the loop serves them as one of its event sources.
    static void Install();
    static void Remove();
    // Whether the loop has served one: the run was stopped from outside, so a script
    // with lines left is abandoned, not failed.
    static bool Served();
};

}  // namespace platform
