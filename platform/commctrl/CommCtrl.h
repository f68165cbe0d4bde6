// The common controls library: initialisation now; the controls themselves join as they
// are built.
#pragma once

#include "core/WinTypes.h"

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;

constexpr DWORD ICC_LISTVIEW_CLASSES = 0x00000001;
constexpr DWORD ICC_TREEVIEW_CLASSES = 0x00000002;
constexpr DWORD ICC_BAR_CLASSES = 0x00000004;
constexpr DWORD ICC_TAB_CLASSES = 0x00000008;
constexpr DWORD ICC_UPDOWN_CLASS = 0x00000010;
constexpr DWORD ICC_PROGRESS_CLASS = 0x00000020;
constexpr DWORD ICC_DATE_CLASSES = 0x00000100;
constexpr DWORD ICC_COOL_CLASSES = 0x00000400;

void InitCommonControls();
// Fails when the structure's size is not the 8 bytes of the structure above, or when the
// classes asked for are not available.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

namespace platform {
// For tests of a program's start-up: makes the extended initialisation fail.
void SetCommonControlsAvailable(bool available);
}  // namespace platform
