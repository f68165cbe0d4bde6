// What the bars share: the common control styles that place a status bar, toolbar or
// command bands in their parent, and the stylus notification of a bar's part or button.
#pragma once

#include "commctrl/Notify.h"

// Placement styles (CCS_*). Without CCS_NOPARENTALIGN a bar keeps itself at the top
// (CCS_TOP) or bottom (CCS_BOTTOM) of its parent, as wide as the parent's client area;
// CCS_NORESIZE leaves its size as it was given.
constexpr DWORD CCS_TOP = 0x0001;
constexpr DWORD CCS_NOMOVEY = 0x0002;
constexpr DWORD CCS_BOTTOM = 0x0003;
constexpr DWORD CCS_NORESIZE = 0x0004;
constexpr DWORD CCS_NOPARENTALIGN = 0x0008;
constexpr DWORD CCS_ADJUSTABLE = 0x0020;
constexpr DWORD CCS_NODIVIDER = 0x0040;
constexpr DWORD CCS_VERT = 0x0080;

// NM_CLICK, NM_DBLCLK and NM_RCLICK of a bar: which part or button (dwItemSpec) and where.
struct NMMOUSE {
    NMHDR hdr;
    DWORD_PTR dwItemSpec;
    DWORD_PTR dwItemData;
    POINT pt;
    LPARAM dwHitInfo;
};
using LPNMMOUSE = NMMOUSE*;

namespace platform {

// A bar's place in its parent as its placement styles say, for WM_WINDOWPOSCHANGING: the
// given height (unless CCS_NORESIZE), the parent's width and left edge, and its top or
// bottom edge (the bar's own default alignment unless CCS_TOP or CCS_BOTTOM is set);
// CCS_NOPARENTALIGN keeps the place and width, CCS_NOMOVEY the vertical place.
void DockBar(HWND bar, WINDOWPOS& pos, int height, DWORD defaultAlign);
// Sends the bar through WM_WINDOWPOSCHANGING again, so that it takes its place.
void RedockBar(HWND bar);

}  // namespace platform
