// The header control ("SysHeader32"): a row of column titles that the user taps, resizes
// by their dividers and reorders by dragging.
#pragma once

#include "commctrl/Notify.h"

// The class name that RegisterHeaderClass registers.
constexpr const WCHAR* WC_HEADERW = u"SysHeader32";

// Styles.
constexpr DWORD HDS_HORZ = 0x0000;
// Items act as buttons: an item shows pressed while the stylus is on it and is reported by
// HDN_ITEMCLICKW and HDN_ITEMDBLCLICKW.
constexpr DWORD HDS_BUTTONS = 0x0002;
constexpr DWORD HDS_HOTTRACK = 0x0004;
constexpr DWORD HDS_HIDDEN = 0x0008;
// Lets an item be dragged to a new order position.
constexpr DWORD HDS_DRAGDROP = 0x0040;
// During a resize each width step is applied and reported, not only the final width.
constexpr DWORD HDS_FULLDRAG = 0x0080;

// mask says which members are read or filled. cxy is the width, pszText with cchTextMax is the
// text buffer, and iOrder is the item's display position.
struct HDITEMW {
    UINT mask;
    int cxy;
    LPWSTR pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;
};
using LPHDITEMW = HDITEMW*;

// HDITEMW mask.
constexpr UINT HDI_WIDTH = 0x0001;
// HDI_HEIGHT is the same bit as HDI_WIDTH, so cxy serves both.
constexpr UINT HDI_HEIGHT = HDI_WIDTH;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;
constexpr UINT HDI_BITMAP = 0x0010;
constexpr UINT HDI_IMAGE = 0x0020;
constexpr UINT HDI_DI_SETITEM = 0x0040;
constexpr UINT HDI_ORDER = 0x0080;

// HDITEMW format.
constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
// Covers the low two bits: fmt & HDF_JUSTIFYMASK is HDF_LEFT, HDF_RIGHT or HDF_CENTER.
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_RTLREADING = 0x0004;
constexpr int HDF_IMAGE = 0x0800;
constexpr int HDF_BITMAP_ON_RIGHT = 0x1000;
constexpr int HDF_BITMAP = 0x2000;
constexpr int HDF_STRING = 0x4000;
constexpr int HDF_OWNERDRAW = 0x8000;

struct HDLAYOUT {
    RECT* prc;
    WINDOWPOS* pwpos;
};
using LPHDLAYOUT = HDLAYOUT*;

// The caller supplies pt; flags and iItem come back, and an iItem below zero means no item was
// hit.
struct HDHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
};
using LPHDHITTESTINFO = HDHITTESTINFO*;

// HDHITTESTINFO flags.
constexpr UINT HHT_NOWHERE = 0x0001;
constexpr UINT HHT_ONHEADER = 0x0002;
// A press on a divider, open or not, starts a resize of the item found.
constexpr UINT HHT_ONDIVIDER = 0x0004;
constexpr UINT HHT_ONDIVOPEN = 0x0008;
constexpr UINT HHT_ABOVE = 0x0100;
constexpr UINT HHT_BELOW = 0x0200;
constexpr UINT HHT_TORIGHT = 0x0400;
constexpr UINT HHT_TOLEFT = 0x0800;

// Messages.
constexpr UINT HDM_FIRST = 0x1200;
// Message codes are offsets from HDM_FIRST; any offset not listed here is not handled.
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
constexpr UINT HDM_LAYOUT = HDM_FIRST + 5;
constexpr UINT HDM_HITTEST = HDM_FIRST + 6;
constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;
constexpr UINT HDM_SETIMAGELIST = HDM_FIRST + 8;
constexpr UINT HDM_GETIMAGELIST = HDM_FIRST + 9;
constexpr UINT HDM_INSERTITEMW = HDM_FIRST + 10;
constexpr UINT HDM_GETITEMW = HDM_FIRST + 11;
constexpr UINT HDM_SETITEMW = HDM_FIRST + 12;
constexpr UINT HDM_ORDERTOINDEX = HDM_FIRST + 15;
constexpr UINT HDM_GETORDERARRAY = HDM_FIRST + 17;
constexpr UINT HDM_SETORDERARRAY = HDM_FIRST + 18;

// Notifications (WM_NOTIFY codes); NMHEADERW travels with all of them.
constexpr UINT HDN_FIRST = 0u - 300u;
constexpr UINT HDN_BEGINDRAG = HDN_FIRST - 10;
constexpr UINT HDN_ENDDRAG = HDN_FIRST - 11;
constexpr UINT HDN_ITEMCHANGINGW = HDN_FIRST - 20;
constexpr UINT HDN_ITEMCHANGEDW = HDN_FIRST - 21;
constexpr UINT HDN_ITEMCLICKW = HDN_FIRST - 22;
constexpr UINT HDN_ITEMDBLCLICKW = HDN_FIRST - 23;
constexpr UINT HDN_DIVIDERDBLCLICKW = HDN_FIRST - 25;
constexpr UINT HDN_BEGINTRACKW = HDN_FIRST - 26;
constexpr UINT HDN_ENDTRACKW = HDN_FIRST - 27;
constexpr UINT HDN_TRACKW = HDN_FIRST - 28;
constexpr UINT HDN_LAST = HDN_FIRST - 99;

struct NMHEADERW {
    NMHDR hdr;
    int iItem;
    int iButton;
    HDITEMW* pitem;
};
using LPNMHEADERW = NMHEADERW*;

namespace platform {
// Registers the header's window class (done by InitCommonControls and InitCommonControlsEx).
void RegisterHeaderClass();
}  // namespace platform

// Each wrapper sends its message to the header and narrows the LRESULT to its return type.
inline int Header_GetItemCount(HWND header)
{
    return static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}
// Returns -1 for a null item; otherwise it returns the header's insert result.
inline int Header_InsertItem(HWND header, int index, const HDITEMW* item)
{
    return static_cast<int>(SendMessageW(header, HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
inline BOOL Header_DeleteItem(HWND header, int index)
{
    return static_cast<BOOL>(SendMessageW(header, HDM_DELETEITEM, static_cast<WPARAM>(index), 0));
}
inline BOOL Header_GetItem(HWND header, int index, HDITEMW* item)
{
    return static_cast<BOOL>(SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
inline BOOL Header_SetItem(HWND header, int index, const HDITEMW* item)
{
    return static_cast<BOOL>(SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
inline BOOL Header_Layout(HWND header, HDLAYOUT* layout)
{
    return static_cast<BOOL>(SendMessageW(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout)));
}
inline BOOL Header_GetItemRect(HWND header, int index, RECT* rect)
{
    return static_cast<BOOL>(SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
// count must be the number of ints that order holds.
inline BOOL Header_GetOrderArray(HWND header, int count, int* order)
{
    return static_cast<BOOL>(SendMessageW(header, HDM_GETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}
inline BOOL Header_SetOrderArray(HWND header, int count, const int* order)
{
    return static_cast<BOOL>(SendMessageW(header, HDM_SETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}
// A position out of range comes back unchanged.
inline int Header_OrderToIndex(HWND header, int order)
{
    return static_cast<int>(SendMessageW(header, HDM_ORDERTOINDEX, static_cast<WPARAM>(order), 0));
}
inline HIMAGELIST Header_SetImageList(HWND header, HIMAGELIST list)
{
    // Returns the image list set before.
    return HIMAGELIST(static_cast<DWORD>(SendMessageW(header, HDM_SETIMAGELIST, 0, static_cast<LPARAM>(list.value))));
}
inline HIMAGELIST Header_GetImageList(HWND header)
{
    return HIMAGELIST(static_cast<DWORD>(SendMessageW(header, HDM_GETIMAGELIST, 0, 0)));
}
