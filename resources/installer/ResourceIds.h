// Names of the strings in RESDLL, the installer's resource library: the one place their
// numbers are written (RESDLL.vkrc includes this header too).
#pragma once

#include "core/WinTypes.h"

// The message shown when the desktop's application manager cannot be found.
inline constexpr UINT IDS_MANAGER_MISSING_CAPTION = 1;
inline constexpr UINT IDS_MANAGER_MISSING_TEXT = 2;
