// The window library's one door to the device screen and its input.
#pragma once

#include "core/WinTypes.h"

#include <functional>

namespace platform {

class Surface;
struct InputEvent;

class DisplayLink {
public:
    static int ScreenWidth();
    static int ScreenHeight();
    // The pixels windows draw into; null when there is no screen surface.
    static Surface* Screen();
    static bool IsHeadless();
    // Turns pending host events into input; waits at most timeoutMs for one.
    static bool PumpEvents(int timeoutMs);
    static void Invalidate(const RECT& area);
    static void Present();
    static void ShowWaitCursor(bool show);
    static void SetInputHandler(std::function<void(const InputEvent&)> handler);
};

}  // namespace platform
