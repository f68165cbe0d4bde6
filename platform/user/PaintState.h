// Invalidation: which windows need painting, their update areas, and the visible parts of
// windows that device contexts are clipped to.
#pragma once

#include "gdi/ClipRegion.h"
#include "user/Window.h"

namespace platform {

class PaintState {
public:
    // Marks part of a window's client area (null: all of it) as needing repaint.
    static void Invalidate(Window& window, const RECT* clientArea, bool erase);
    // Invalidates a rectangle of the screen on every window that shows part of it (after
    // a window moved, was hidden or destroyed); the desktop repaints what no window covers.
    static void InvalidateScreen(const RECT& screenArea);
    // Marks a window and everything inside it for a full repaint, frames included.
    static void InvalidateAll(Window& window);
    static void Validate(Window& window, const RECT* clientArea);
    // The non-client parts (frame, caption, scroll bars) are drawn again before the next
    // WM_PAINT of the window.
    static void InvalidateFrame(Window& window);
    // The first window of the thread, in drawing order (parents before children, lower
    // windows before higher ones), that needs WM_PAINT; null when none does. Frames and
    // the desktop that need drawing are drawn on the way.
    static HWND NextToPaint(DWORD threadId, HWND filter);
    // Called when DispatchMessageW has handled WM_PAINT: a procedure that did not call
    // BeginPaint would otherwise get WM_PAINT forever.
    static void AfterPaintMessage(HWND hwnd);
    // The part of the screen where the window (or only its client area) can be seen:
    // clipped by its ancestors, and without the windows above it and its own children.
    static platform::ClipRegion VisibleRegion(const Window& window, bool clientOnly);
};

}  // namespace platform
