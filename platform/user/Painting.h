// The window library's own drawing: erasing backgrounds, window frames with captions and
// scroll bars, and the desktop.
#pragma once

#include "user/Window.h"

namespace platform {

class Painting {
public:
    static void PaintDesktop(Window& desktop);
    // Draws the frame, caption and scroll bars of a window (its non-client area).
    static void DrawFrame(Window& window);
    // Sends WM_ERASEBKGND with a device context for the update area.
    static void Erase(Window& window);
    // Draws a scroll bar (arrows, track and thumb) into rect: the frames' bars and the
    // scroll bar control look the same.
    static void DrawScrollBar(HDC hdc, const RECT& rect, const ScrollBar& bar, bool vertical);
    // DefWindowProcW's WM_ERASEBKGND: fills with the class brush; false without one.
    static bool FillBackground(Window& window, HDC hdc);
};

}  // namespace platform
