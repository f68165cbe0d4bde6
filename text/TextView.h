// The read-only text view control, window class "TextView".
//
// FIXME: the class is registered so dialogs can place it; drawing and scrolling come later.
#pragma once

#include "core/WinTypes.h"

int RegisterTextViewClass(HINSTANCE instance);
