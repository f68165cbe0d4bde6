// Where the pages that the program fills with one window of its own (category check list,
// text view) put it.
#pragma once

#include "core/WinTypes.h"

// The page's client area less 6 pixels left and right and 4 at the top; at the bottom 4
// on a tall screen, 60 on a short one.
RECT PageContentRect(HWND page);
// Moves the window over the page's client area less 6 pixels on every side, repainting;
// nothing for no window.
void FitToPage(HWND page, HWND window);
