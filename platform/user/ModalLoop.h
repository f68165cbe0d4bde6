// Modal loops: message boxes, dialogs, property sheets and menus run the thread's
// messages here until they are done, and tests and scripts drive them from the loops'
// idle step.
#pragma once

#include "core/WinTypes.h"

#include <functional>

struct MSG;

namespace platform {

// What a modal loop does besides fetching and dispatching.
struct ModalLoopSteps {
    // Sees each message before it is dispatched and returns true when it has dealt with it
    // (IsDialogMessageW, a menu's keys); such a message is not dispatched again.
    std::function<bool(MSG& msg)> filter;
    // Runs each time the loop has nothing left to do, before the modal-loop hook and the
    // idle hook (scripts).
    std::function<void()> idle;
    // Its top-level window is disabled while the loop runs, and enabled (and activated,
    // when the activation went nowhere) when the loop ends.
    HWND owner;
};

// Runs messages until done becomes true (set by the modal window's own code) or the
// window is destroyed. Returns false when a WM_QUIT ended the loop; the quit is posted
// again so that the outer loop ends as well.
bool RunModalLoop(HWND modalWindow, const bool& done, const ModalLoopSteps& steps);
bool RunModalLoop(HWND modalWindow, const bool& done);

// Disables the owner of a modal window (its top-level window, when it was enabled) for the
// life of the scope; at its end the owner is enabled again, and activated when no visible
// window is active.
class ModalOwnerScope {
public:
    explicit ModalOwnerScope(HWND owner);
    ~ModalOwnerScope();
    ModalOwnerScope(const ModalOwnerScope&) = delete;
    ModalOwnerScope& operator=(const ModalOwnerScope&) = delete;

    void Restore();

private:
    HWND top_;
    bool disabled_ = false;
};

// How deep modal loops are nested at the moment (0: none runs).
int ModalLoopDepth();

// Called in the idle step of every modal loop (when it has nothing left to do), with the
// modal window. The hook may run a modal loop of its own: it is then called again for that
// inner loop. An empty function removes the hook.
void SetModalLoopHook(std::function<void(HWND modalWindow)> hook);
bool HasModalLoopHook();

// Called when a message loop (the program's own or a modal one) has nothing left to do and
// is about to wait: scripts run their next command from here. The hook returns how long the
// loop may wait before it calls the hook again, in milliseconds (-1: as long as it likes,
// 0: not at all). It is not called again while it runs. An empty function removes it.
void SetIdleHook(std::function<int()> hook);
// The idle step of the thread's loops: the innermost modal loop's own idle step, the
// modal-loop hook, then the idle hook. Returns the idle hook's wait (-1 without one).
int RunIdleHook();

// A script that answers message boxes and dialogs says so; otherwise, on a headless
// screen, they take their default answer at once and report it on stderr.
void SetModalLoopsDriven(bool driven);
// True when a modal-loop hook is set or a script drives the modal loops.
bool ModalLoopsAreDriven();

// True when the innermost modal loop has been told to end (its window is done or gone),
// or, outside modal loops, when WM_QUIT waits in the queue: code that pumps messages on
// its own stops then, so that the loop can unwind.
bool InnermostLoopEnded();

}  // namespace platform
