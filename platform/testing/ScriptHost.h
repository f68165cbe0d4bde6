// What a script needs from the window system that runs the program. Input does not pass
// through here: the runner injects it through Display::Inject, like every other input,
// and the program's running loop takes it from the queue.
#pragma once

#include "core/WinTypes.h"

#include <string>

namespace platform {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // The window tree as text: class, text, id, style, rectangle, visibility, focus; for
    // list views their items, for status bars their parts. False when it cannot be made.
    virtual bool DumpWindowTree(std::string& text) = 0;
    // Sends WM_CLOSE to the active top-level window; false when there is none.
    virtual bool CloseActiveWindow() = 0;
    // Milliseconds on a steady clock, for `wait`.
    virtual DWORD Now() = 0;
};

}  // namespace platform
