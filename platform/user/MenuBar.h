// The menu bar: a child window (class "MenuBar") that shows the top-level items of a menu
// as text buttons, for a host such as the command bar. A tap on an item opens its pop-up
// below it, drawn sunken while open; while one is open Left and Right (or the stylus moved
// along the bar) open the neighbours. Alt pressed and released alone, or F10, opens the
// first pop-up of the bar in the focus window's top-level window, with its first item
// selected. WM_INITMENUPOPUP, WM_MENUSELECT and WM_COMMAND go to the bar's notify window
// (by default its top-level window); a bar item without a pop-up sends its command at once.
//
// The bar does not own its menu: whoever gave it destroys it (after the bar, or after
// giving the bar another one).
#pragma once

#include "core/WinTypes.h"

namespace platform {

class MenuBar {
public:
    static constexpr const WCHAR* kClassName = u"MenuBar";

    // Registers the class (done by Create as well).
    static void RegisterClass();
    static HWND Create(HWND parent, const RECT& rect, int id, HMENU menu, HWND notify = HWND());
    static bool SetMenu(HWND bar, HMENU menu);
    static HMENU GetMenu(HWND bar);
    static bool SetNotifyWindow(HWND bar, HWND notify);
    // The width of all items and the height the bar wants, for the host's layout.
    static SIZE IdealSize(HWND bar);
    // The item's rectangle in the bar's client coordinates; false for a bad index.
    static bool ItemRect(HWND bar, int index, RECT& rect);
    // Opens an item's pop-up (byKey: with its first item selected) and returns once the
    // menu has closed; false when it could not open.
    static bool Open(HWND bar, int index, bool byKey);
    // The visible, enabled menu bar inside a top-level window, if any.
    static HWND FindIn(HWND topLevel);

    // Keys that reach the default window procedure: Alt alone or F10 open the bar of the
    // window's top-level window. A press or another key between Alt's press and release
    // means Alt was a modifier.
    static void OnDefaultKey(HWND hwnd, UINT message, WPARAM key, LPARAM flags);
    static void ForgetAlt();
};

}  // namespace platform
