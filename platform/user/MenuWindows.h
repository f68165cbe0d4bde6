// The windows of a tracked menu: the pop-ups it shows and the hidden window that takes the
// keys and the stylus while the menu is open.
#pragma once

#include "core/WinTypes.h"

namespace platform {

class MenuWindows {
public:
    // A pop-up window ("PopupMenu") at a screen rectangle, owned by the owner's top-level
    // window, not yet shown. It is never activated and never takes input itself.
    static HWND CreatePopup(HWND owner, const RECT& screen);
    // A hidden child ("MenuKeys") of the top-level window that passes what it receives to
    // the tracked menu, and cancels the menu when it loses the focus or the capture.
    static HWND CreateKeySink(HWND topLevel);
};

}  // namespace platform
