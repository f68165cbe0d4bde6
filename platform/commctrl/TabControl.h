// The tab control ("SysTabControl32"): a row (or rows) of tabs over a display area; the
// user picks a tab with the stylus or the arrow keys, and the parent decides what the
// display area shows.
#pragma once

#include "commctrl/Notify.h"

constexpr const WCHAR* WC_TABCONTROLW = u"SysTabControl32";

// Styles.
constexpr DWORD TCS_SCROLLOPPOSITE = 0x0001;
// TCS_BOTTOM and TCS_RIGHT share one bit; TCS_VERTICAL decides which edge it means.
constexpr DWORD TCS_BOTTOM = 0x0002;
constexpr DWORD TCS_RIGHT = 0x0002;
constexpr DWORD TCS_MULTISELECT = 0x0004;
constexpr DWORD TCS_FLATBUTTONS = 0x0008;
constexpr DWORD TCS_FORCEICONLEFT = 0x0010;
constexpr DWORD TCS_FORCELABELLEFT = 0x0020;
constexpr DWORD TCS_HOTTRACK = 0x0040;
constexpr DWORD TCS_VERTICAL = 0x0080;
// TCS_TABS, TCS_SINGLELINE and TCS_RIGHTJUSTIFY are zero, so they mean only that the partner bit
// is clear and cannot be tested with &.
constexpr DWORD TCS_TABS = 0x0000;
constexpr DWORD TCS_BUTTONS = 0x0100;
constexpr DWORD TCS_SINGLELINE = 0x0000;
constexpr DWORD TCS_MULTILINE = 0x0200;
constexpr DWORD TCS_RIGHTJUSTIFY = 0x0000;
constexpr DWORD TCS_FIXEDWIDTH = 0x0400;
constexpr DWORD TCS_RAGGEDRIGHT = 0x0800;
constexpr DWORD TCS_FOCUSONBUTTONDOWN = 0x1000;
constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
constexpr DWORD TCS_TOOLTIPS = 0x4000;
constexpr DWORD TCS_FOCUSNEVER = 0x8000;

// mask decides which fields TCM_INSERTITEMW, TCM_SETITEMW and TCM_GETITEMW read or fill; fields
// outside it are left alone.
struct TCITEMW {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    // Read by TCM_GETITEMW only; zero or less leaves pszText's buffer untouched.
    int cchTextMax;
    // An index into the control's image list; -1 shows no image.
    int iImage;
    LPARAM lParam;
};
using LPTCITEMW = TCITEMW*;

// TCITEMW mask.
constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_RTLREADING = 0x0004;
constexpr UINT TCIF_PARAM = 0x0008;
// With this flag only the bits set in dwStateMask are written or read back.
constexpr UINT TCIF_STATE = 0x0010;

// TCITEMW states.
constexpr DWORD TCIS_BUTTONPRESSED = 0x0001;
constexpr DWORD TCIS_HIGHLIGHTED = 0x0002;

// pt is in the control's client coordinates; flags comes back as one of the TCHT_ values.
struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};
using LPTCHITTESTINFO = TCHITTESTINFO*;

// TCHITTESTINFO flags.
constexpr UINT TCHT_NOWHERE = 0x0001;
constexpr UINT TCHT_ONITEMICON = 0x0002;
constexpr UINT TCHT_ONITEMLABEL = 0x0004;
// Both label and icon bits, so a test with & catches either.
constexpr UINT TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

// Messages.
constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETIMAGELIST = TCM_FIRST + 2;
constexpr UINT TCM_SETIMAGELIST = TCM_FIRST + 3;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
constexpr UINT TCM_HITTEST = TCM_FIRST + 13;
constexpr UINT TCM_SETITEMEXTRA = TCM_FIRST + 14;
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
constexpr UINT TCM_SETITEMSIZE = TCM_FIRST + 41;
constexpr UINT TCM_REMOVEIMAGE = TCM_FIRST + 42;
constexpr UINT TCM_SETPADDING = TCM_FIRST + 43;
constexpr UINT TCM_GETROWCOUNT = TCM_FIRST + 44;
constexpr UINT TCM_GETCURFOCUS = TCM_FIRST + 47;
constexpr UINT TCM_SETCURFOCUS = TCM_FIRST + 48;
constexpr UINT TCM_SETMINTABWIDTH = TCM_FIRST + 49;
constexpr UINT TCM_DESELECTALL = TCM_FIRST + 50;
// The wide item messages sit at TCM_FIRST + 60 to + 62.
constexpr UINT TCM_GETITEMW = TCM_FIRST + 60;
constexpr UINT TCM_SETITEMW = TCM_FIRST + 61;
constexpr UINT TCM_INSERTITEMW = TCM_FIRST + 62;

// Notifications (WM_NOTIFY codes). TCN_SELCHANGING answered TRUE keeps the selection.
constexpr UINT TCN_FIRST = 0u - 550u;
// Codes count down from TCN_FIRST, which is -550 held as an unsigned value.
constexpr UINT TCN_KEYDOWN = TCN_FIRST - 0;
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

// Sent before the key moves the selection; wVKey is the virtual key, and the control leaves flags
// zero.
struct NMTCKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

namespace platform {
// Registers the tab control's window class (done by InitCommonControls and by
// InitCommonControlsEx with ICC_TAB_CLASSES).
void RegisterTabControlClass();
}  // namespace platform

// Each wrapper sends one message and casts the answer back.
inline int TabCtrl_GetItemCount(HWND tab)
{
    return static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
}
inline int TabCtrl_InsertItem(HWND tab, int index, const TCITEMW* item)
{
    // Answers the index used, which is clamped to the end; a negative index answers -1 and inserts
    // nothing.
    return static_cast<int>(SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
inline BOOL TabCtrl_DeleteItem(HWND tab, int index)
{
    return static_cast<BOOL>(SendMessageW(tab, TCM_DELETEITEM, static_cast<WPARAM>(index), 0));
}
inline BOOL TabCtrl_DeleteAllItems(HWND tab)
{
    return static_cast<BOOL>(SendMessageW(tab, TCM_DELETEALLITEMS, 0, 0));
}
inline BOOL TabCtrl_GetItem(HWND tab, int index, TCITEMW* item)
{
    return static_cast<BOOL>(SendMessageW(tab, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
inline BOOL TabCtrl_SetItem(HWND tab, int index, const TCITEMW* item)
{
    return static_cast<BOOL>(SendMessageW(tab, TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
inline int TabCtrl_GetCurSel(HWND tab)
{
    return static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
}
inline int TabCtrl_SetCurSel(HWND tab, int index)
{
    // Changes the selection with no notifications and answers the previous one, or -1 when the
    // index is refused.
    return static_cast<int>(SendMessageW(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0));
}
inline BOOL TabCtrl_GetItemRect(HWND tab, int index, RECT* rect)
{
    return static_cast<BOOL>(SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
inline void TabCtrl_AdjustRect(HWND tab, BOOL larger, RECT* rect)
{
    // A nonzero larger grows rect; the message answers nothing.
    SendMessageW(tab, TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect));
}
inline int TabCtrl_HitTest(HWND tab, TCHITTESTINFO* info)
{
    // Answers the tab's index, or -1 for a point on no tab or a null info.
    return static_cast<int>(SendMessageW(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
inline int TabCtrl_GetRowCount(HWND tab)
{
    return static_cast<int>(SendMessageW(tab, TCM_GETROWCOUNT, 0, 0));
}
inline int TabCtrl_GetCurFocus(HWND tab)
{
    return static_cast<int>(SendMessageW(tab, TCM_GETCURFOCUS, 0, 0));
}
inline void TabCtrl_SetCurFocus(HWND tab, int index)
{
    // Unlike TabCtrl_SetCurSel, this sends TCN_SELCHANGING and TCN_SELCHANGE, and the parent may
    // keep the old tab.
    SendMessageW(tab, TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0);
}
