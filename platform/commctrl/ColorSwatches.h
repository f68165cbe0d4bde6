// The colour dialog's swatch grid ("ColorSwatches"): cells of colour in rows and columns,
// one of which may be chosen. Its messages and notifications are the colour dialog's own.
#pragma once

#include "user/User.h"

constexpr const WCHAR* kColorSwatchesClass = u"ColorSwatches";

// Messages.
constexpr UINT SWM_SETCELLS = WM_USER + 1;    // wParam: the number of cells, lParam: columns
constexpr UINT SWM_SETCOLOR = WM_USER + 2;    // wParam: the cell, lParam: its COLORREF
constexpr UINT SWM_GETCOLOR = WM_USER + 3;    // wParam: the cell; answers its COLORREF
constexpr UINT SWM_SETSELECTION = WM_USER + 4;  // wParam: the cell, -1 for none
constexpr UINT SWM_GETSELECTION = WM_USER + 5;  // answers the chosen cell, -1 for none

// Notifications (WM_COMMAND codes): the user chose a cell by a tap or the arrow keys; a
// double tap on a cell.
constexpr WORD SWN_SELECT = 1;
constexpr WORD SWN_DOUBLETAP = 2;

namespace platform {
void RegisterColorSwatchesClass();
}  // namespace platform
