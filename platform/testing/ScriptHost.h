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
    // Where a stylus command aimed at a control or a text lands, in screen pixels: the centre
    // of the control with that identifier in the active window; the middle of the uncovered
    // part of the text the screen shows (a text drawn as it stands before one that merely
    // contains it). False, with what is missing in problem, when there is nothing to aim at.
    virtual bool FindControl(int id, POINT& where, std::string& problem) = 0;
    virtual bool FindText(const std::string& text, POINT& where, std::string& problem) = 0;
    // Whether a text that some visible window drew, and nothing covers, contains text.
    virtual bool ScreenShows(const std::string& text) = 0;
    // Sends WM_CLOSE to the active top-level window; false when there is none.
    virtual bool CloseActiveWindow() = 0;
    // Milliseconds on a steady clock, for `wait`.
    virtual DWORD Now() = 0;
};

}  // namespace platform
