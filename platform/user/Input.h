// Input from the display turned into window messages, and the key and stylus state that
// GetKeyState, GetAsyncKeyState and GetCursorPos report.
#pragma once

#include "core/WinTypes.h"

struct MSG;

namespace platform {

struct InputEvent;

class Input {
public:
    // Registers the handler with the display (done when the first window is made).
    static void Connect();
    static void Handle(const InputEvent& event);

    // The keys as the message being handled left them (GetKeyState): updated as key and
    // button messages are taken from the queue. The async state (GetAsyncKeyState) is the
    // one of the latest input event.
    static void MessageTaken(const MSG& msg);
    static bool IsKeyDown(UINT key, bool async);
    static bool IsKeyToggled(UINT key, bool async);
    static POINT StylusPosition();
    // Forgets the stylus and key state (tests start from a clean state).
    static void Reset();
};

}  // namespace platform
