// The status bar ("msctls_statusbar32"): a strip at the bottom of its parent showing texts
// in parts, or one text across it in simple mode. It keeps itself at the parent's bottom:
// whatever position or size it is given, it takes the parent's width and its own height
// (see Bars.h for the placement styles).
#pragma once

#include "commctrl/Bars.h"

constexpr const WCHAR* STATUSCLASSNAMEW = u"msctls_statusbar32";

// Styles.
constexpr DWORD SBARS_SIZEGRIP = 0x0100;
constexpr DWORD SBT_TOOLTIPS = 0x0800;

// How a part's text is drawn (high byte of SB_SETTEXTW's wParam, high word of SB_GETTEXTW's
// result).
constexpr UINT SBT_OWNERDRAW = 0x1000;
constexpr UINT SBT_NOBORDERS = 0x0100;
constexpr UINT SBT_POPOUT = 0x0200;
constexpr UINT SBT_RTLREADING = 0x0400;

// The part index of simple mode's text.
constexpr UINT SB_SIMPLEID = 0x00FF;

// Messages.
constexpr UINT SB_SETPARTS = WM_USER + 4;
constexpr UINT SB_GETPARTS = WM_USER + 6;
constexpr UINT SB_GETBORDERS = WM_USER + 7;
constexpr UINT SB_SETMINHEIGHT = WM_USER + 8;
constexpr UINT SB_SIMPLE = WM_USER + 9;
constexpr UINT SB_GETRECT = WM_USER + 10;
constexpr UINT SB_SETTEXTW = WM_USER + 11;
constexpr UINT SB_GETTEXTLENGTHW = WM_USER + 12;
constexpr UINT SB_GETTEXTW = WM_USER + 13;
constexpr UINT SB_ISSIMPLE = WM_USER + 14;

// The most parts a status bar holds.
constexpr int SB_MAXPARTS = 256;

// Notifications (WM_NOTIFY codes) besides NM_CLICK, NM_DBLCLK and NM_RCLICK (NMMOUSE).
constexpr UINT SBN_FIRST = 0u - 880u;
constexpr UINT SBN_SIMPLEMODECHANGE = SBN_FIRST - 0;

// A status window at the bottom of parent, with text in its first part.
HWND CreateStatusWindowW(LONG style, LPCWSTR text, HWND parent, UINT id);
// Draws text as a status bar draws a part's text into rect (SBT_NOBORDERS, SBT_POPOUT), in
// the font selected into hdc; a tab starts the centred text and a second tab the
// right-aligned text.
void DrawStatusTextW(HDC hdc, LPCRECT rect, LPCWSTR text, UINT flags);

namespace platform {
// Registers the status bar's window class (done by InitCommonControls and, with
// ICC_BAR_CLASSES, InitCommonControlsEx).
void RegisterStatusBarClass();
}  // namespace platform
