// The screen tests and window centring that windows and dialogs use to fit the device.
#pragma once

#include "core/WinTypes.h"

// True when the screen is taller than 319 pixels.
bool IsTallScreen();
// True when the screen is wider than 479 pixels.
bool IsWideScreen();
// Moves the window, keeping its size, to the middle of the screen and repaints it.
void CentreWindow(HWND window);
