/*
 * Each DisplayLink call forwards to the single Display instance, so the window library reaches the
 * screen, its redraw and the host's input only through these static calls.
 */
#include "user/DisplayLink.h"

#include "display/Display.h"

namespace platform {

int DisplayLink::ScreenWidth() { return Display::Instance().Width(); }
int DisplayLink::ScreenHeight() { return Display::Instance().Height(); }
Surface* DisplayLink::Screen() { return &Display::Instance().Screen(); }
// RunModalDialog checks this to answer a dialog at once when no script or hook drives the modal
// loop.
bool DisplayLink::IsHeadless() { return Display::Instance().IsHeadless(); }
bool DisplayLink::PumpEvents(int timeoutMs) { return Display::Instance().PumpEvents(timeoutMs); }
void DisplayLink::Invalidate(const RECT& area) { Display::Instance().Invalidate(area); }
void DisplayLink::Present() { Display::Instance().Present(); }
void DisplayLink::ShowWaitCursor(bool show) { Display::Instance().ShowWaitCursor(show); }

// The handler is taken by value and moved on, so passing a temporary costs no extra copy.
void DisplayLink::SetInputHandler(std::function<void(const InputEvent&)> handler)
{
    Display::Instance().SetInputHandler(std::move(handler));
}

}  // namespace platform
