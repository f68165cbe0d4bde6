// The caret: one per thread's focus window, a steady bar drawn by inverting the pixels it
// covers (no blinking, so screens stay the same from one moment to the next).
#pragma once

#include "core/WinTypes.h"

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT milliseconds);

namespace platform {

// The painting code takes the caret off its window while the window paints and puts it
// back afterwards, so painting never leaves half a caret behind.
class Caret {
public:
    static void PaintBegins(HWND hwnd);
    static void PaintEnds(HWND hwnd);
    // The owner of the caret (null when there is none), its rectangle in the owner's client
    // coordinates and whether it is on the screen now: for tests.
    static HWND Owner();
    static RECT Area();
    static bool IsDrawn();
};

}  // namespace platform
