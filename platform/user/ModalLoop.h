// Modal loops: message boxes, dialogs, property sheets and menus run the thread's
// messages here until they are done, and tests and scripts drive them through the hook.
#pragma once

#include "core/WinTypes.h"

#include <functional>

namespace platform {

// Called once each time round every modal loop, with the modal window, before the next
// message is fetched. An empty function removes the hook.
void SetModalLoopHook(std::function<void(HWND modalWindow)> hook);
bool HasModalLoopHook();

// Runs messages until done becomes true (set by the modal window's own code) or the
// window is destroyed. Returns false when a WM_QUIT ended the loop; the quit is posted
// again so that the outer loop ends as well.
bool RunModalLoop(HWND modalWindow, const bool& done);

// How deep modal loops are nested at the moment (0: none runs).
int ModalLoopDepth();

// Called when a message loop has nothing left to do and is about to wait (GetMessageW
// with an empty queue): scripts run their next commands from here. An empty function
// removes the hook. The hook is not called again while it runs.
void SetIdleHook(std::function<void()> hook);
void RunIdleHook();

// True when the innermost modal loop has been told to end (its window is done or gone),
// or, outside modal loops, when WM_QUIT waits in the queue: code that pumps messages on
// its own stops then, so that the loop can unwind.
bool InnermostLoopEnded();

}  // namespace platform
