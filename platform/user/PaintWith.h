// The usual answer to WM_PAINT, written once: BeginPaint, the drawing, EndPaint.
#pragma once

#include "user/PaintApi.h"
#include "user/WindowApi.h"

namespace platform {

// What a window's paint may draw: its whole client area, of which update needs it.
struct PaintArea {
    RECT client;
    RECT update;
};

// Runs draw(hdc, area) between BeginPaint and EndPaint, and returns WM_PAINT's answer, 0.
// Without a device context (a window that cannot be drawn now) nothing is drawn, but the
// update area is still validated.
template <class Draw>
LRESULT PaintWith(HWND hwnd, Draw&& draw)
{
    PAINTSTRUCT paint{};
    HDC hdc = BeginPaint(hwnd, &paint);
    if (hdc) {
        PaintArea area{};
        GetClientRect(hwnd, &area.client);
        area.update = paint.rcPaint;
        draw(hdc, static_cast<const PaintArea&>(area));
    }
    EndPaint(hwnd, &paint);
    return 0;
}

}  // namespace platform
