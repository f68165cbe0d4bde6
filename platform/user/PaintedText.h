// The text each window's painting put on the screen: what DrawTextW and ExtTextOutW drew on
// the window's device contexts (owner-drawn rows included, since they are drawn on the
// control's context), and where. Scripts ask whether the screen shows a text and where to
// tap it; the window-tree dump lists it.
//
// A paint forgets the texts in the area it repaints; a text drawn over another replaces it;
// scrolling moves the texts with the pixels. Texts that continue one another on a line (a
// picker's fields, a selection drawn in pieces, a text library that draws a glyph at a
// time) join into one text.
#pragma once

#include "user/Window.h"

#include <string>
#include <vector>

namespace platform {

// One text of a window, as the screen shows it now.
struct ShownText {
    std::u16string text;
    RECT screen{};   // what the text covers, screen coordinates
    bool shown = false;  // the window is shown and the text is not wholly covered
    POINT target{};  // the middle of the largest uncovered part (a stylus tap there hits it)
};

class PaintedText {
public:
    // Makes a device context of the window report its text. clientOnly: the context
    // draws in the client area only, so what reaches beyond it is not kept.
    static void Attach(HDC hdc, HWND hwnd, bool clientOnly);
    // A paint of the client area's update part begins: its texts are about to be drawn again.
    static void PaintBegins(Window& window, const RECT& update);
    // ScrollWindowEx moved the pixels of area (client coordinates) by dx, dy.
    static void Scrolled(Window& window, const RECT& area, int dx, int dy);
    // The window's texts in drawing order, with where the screen shows them.
    static std::vector<ShownText> Of(HWND hwnd);
};

}  // namespace platform
