// What a script needs from the window system that runs the program. Input does not pass
// through here: the runner injects it through Display::Inject, like every other input.
#pragma once

#include <string>

namespace platform {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Runs the message loop until no message is pending and nothing waits to be painted,
    // processing messages as the innermost running loop (the main loop or a modal one)
    // would. Returns false when that loop has been told to end meanwhile (a dialog ended,
    // a menu closed, WM_QUIT): the runner then returns so that the loop can unwind.
    virtual bool RunUntilIdle() = 0;
    // Runs the message loop for the given time, with the same result.
    virtual bool RunFor(int milliseconds) = 0;
    // The window tree as text: class, text, id, style, rectangle, visibility, focus; for
    // list views their items, for status bars their parts. False when it cannot be made.
    virtual bool DumpWindowTree(std::string& text) = 0;
    // Sends WM_CLOSE to the active top-level window; false when there is none.
    virtual bool CloseActiveWindow() = 0;
};

}  // namespace platform
