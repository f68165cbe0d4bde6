// Input from the display: kept raw in the input thread's queue and turned into a window
// message when the message is taken, and the key and stylus state that GetKeyState,
// GetAsyncKeyState and GetCursorPos report.
#pragma once

#include "core/WinTypes.h"

struct MSG;

namespace platform {

struct InputEvent;

// One stylus or key event waiting in the queue, before a window is chosen for it.
struct RawInput {
    enum class Kind { StylusDown, DoubleTap, StylusMove, StylusUp, Hold, KeyDown, KeyUp, Char };
    Kind kind = Kind::StylusDown;
    POINT at{0, 0};      // screen point of stylus events
    UINT key = 0;        // virtual key (KeyDown, KeyUp) or character (Char)
    LPARAM keyData = 0;  // the lParam of a key message
    WPARAM modifiers = 0;  // MK_SHIFT and MK_CONTROL as they were when the event came
    DWORD time = 0;
};

class Input {
public:
    // Registers the handler with the display (done when the first window is made); the
    // calling thread's queue takes the input from then on.
    static void Connect();
    static void Handle(const InputEvent& event);

    // Chooses the window for raw input as things stand now: the capture, the focus, or
    // the window under the stylus (asking WM_NCHITTEST). False when the event goes to no
    // window. Nothing changes until Commit, so a look without taking routes again later.
    static bool Route(const RawInput& raw, MSG* msg);
    // The event has been taken as msg (or dropped, when Route gave no message): the
    // press it starts or ends is remembered.
    static void Commit(const RawInput& raw, bool routed, const MSG& msg);

    // The keys as the message being handled left them (GetKeyState): updated as key and
    // button messages are taken from the queue. The async state (GetAsyncKeyState) is the
    // one of the latest input event.
    static void MessageTaken(const MSG& msg);
    static bool IsKeyDown(UINT key, bool async);
    static bool IsKeyToggled(UINT key, bool async);
    static POINT StylusPosition();
    // The character a key makes with the given modifiers (TranslateMessage's rule); 0 for none.
    static WCHAR CharacterOf(UINT key, bool shift, bool control);
    // Forgets the stylus and key state and the input still queued (tests start clean).
    static void Reset();
};

}  // namespace platform
