// The tree of windows: linking into the parent's z-order and the walks over it.
#pragma once

#include "user/Window.h"

#include <functional>
#include <vector>

namespace platform {

class WindowTree {
public:
    // Places the window among its parent's children: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST,
    // HWND_NOTOPMOST or after a sibling. Windows with WS_EX_TOPMOST stay above the others.
    static void Link(Window& window, HWND insertAfter);
    static void Unlink(Window& window);
    // The top-level window that contains the window (itself when it is top-level).
    static HWND TopLevelOf(HWND hwnd);
    static bool IsDescendant(HWND ancestor, HWND hwnd);
    // Copies of the child lists, so that callers may send messages while walking them.
    static std::vector<HWND> Children(HWND hwnd);
    // Every window under the root, in drawing order: a window, then its children from the
    // bottom of the z-order to the top.
    static void ForEachInDrawingOrder(HWND root, const std::function<void(Window&)>& visit);
    // The deepest visible, enabled-or-not window under a screen point; the desktop when none.
    static HWND WindowAt(POINT screen);
    // The same, with the windows passed over (and what lies inside them) left out; null
    // when every window under the point is passed over.
    static HWND WindowAt(POINT screen, const std::vector<HWND>& passed);
    // Top-level windows owned by the window.
    static std::vector<HWND> OwnedBy(HWND owner);
};

}  // namespace platform
