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
    // A hidden child ("MenuKeys") of the top-level window that holds the capture while a
    // menu is open and cancels the menu when it loses the capture.
    static HWND CreateKeySink(HWND topLevel);
    // The menu has closed while the stylus is down: the sink keeps the capture, swallows
    // the rest of the stroke and destroys itself when the stylus is lifted.
    static void SwallowRestOfStroke(HWND sink);
};

}  // namespace platform
