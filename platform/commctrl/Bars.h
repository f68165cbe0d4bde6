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
