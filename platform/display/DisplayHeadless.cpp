#include "display/DisplayHeadless.h"

namespace platform {

// Nothing to show: the screen surface itself is the result that tests and screenshots read.
void DisplayHeadless::Present(const Surface& screen, const RECT& changed) {}

// No host events ever arrive, so this returns at once instead of sleeping; the message
// loop waits on its own event sources (see core/EventSources.h).
bool DisplayHeadless::PumpEvents(int timeoutMs)
{
    return false;
}

// Nothing is drawn; Display remembers the state for tests.
void DisplayHeadless::ShowWaitCursor(bool show) {}

}  // namespace platform
