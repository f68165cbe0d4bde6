// The list view control ("SysListView32") in report mode: rows of items under a header of
// columns, each item with its data, state, text and image and the texts and images of its
// sub-items; owner-drawn rows; sorting through the program's comparison.
#pragma once

#include "commctrl/Header.h"
#include "commctrl/ImageList.h"

// The window class name. RegisterListViewClass registers the list view under this name, and a
// window created with it gets ListViewProc.
constexpr const WCHAR* WC_LISTVIEWW = u"SysListView32";

// Styles.
constexpr DWORD LVS_ICON = 0x0000;
// The view type is the low two bits, read through LVS_TYPEMASK. Example: a style of 0x0401 masks
// to 0x0001, the report view.
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_LIST = 0x0003;
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_SORTASCENDING = 0x0010;
constexpr DWORD LVS_SORTDESCENDING = 0x0020;
// With this style, destroying the list leaves its image lists to the program that set them, and
// WM_DESTROY destroys none of them.
constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
constexpr DWORD LVS_NOLABELWRAP = 0x0080;
constexpr DWORD LVS_AUTOARRANGE = 0x0100;
constexpr DWORD LVS_EDITLABELS = 0x0200;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
// It has the same value as LVS_ICON, so it sets no bit of its own; a style without LVS_ALIGNLEFT
// reads as top-aligned.
constexpr DWORD LVS_ALIGNTOP = 0x0000;
constexpr DWORD LVS_ALIGNLEFT = 0x0800;
constexpr DWORD LVS_OWNERDATA = 0x1000;
constexpr DWORD LVS_NOSCROLL = 0x2000;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// Extended styles (LVM_SETEXTENDEDLISTVIEWSTYLE).
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x0002;
constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
constexpr DWORD LVS_EX_TRACKSELECT = 0x0008;
constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x0010;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
constexpr DWORD LVS_EX_ONECLICKACTIVATE = 0x0040;
constexpr DWORD LVS_EX_TWOCLICKACTIVATE = 0x0080;

struct LVITEMW {
    // mask holds LVIF_ bits naming which of the following fields are read or filled in.
    UINT mask;
    int iItem;
    int iSubItem;
    // state holds LVIS_ bits. For LVM_SETITEMSTATE, the list is given state together with
    // stateMask, which names the bits to change.
    UINT state;
    UINT stateMask;
    // pszText points to the text, or to a buffer of cchTextMax characters when text is read.
    // LPSTR_TEXTCALLBACKW marks text that the owner supplies.
    LPWSTR pszText;
    int cchTextMax;
    // iImage is an index into the list's image list. I_IMAGECALLBACK and I_IMAGENONE from
    // ImageList.h name no image.
    int iImage;
    LPARAM lParam;
    int iIndent;
};
using LPLVITEMW = LVITEMW*;
using LV_ITEMW = LVITEMW;

constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIF_INDENT = 0x0010;
constexpr UINT LVIF_NORECOMPUTE = 0x0800;
constexpr UINT LVIF_DI_SETITEM = 0x1000;

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_CUT = 0x0004;
constexpr UINT LVIS_DROPHILITED = 0x0008;
constexpr UINT LVIS_ACTIVATING = 0x0020;
// Four bits give the overlay image, in the same place as ILD_OVERLAYMASK among the draw styles.
// The top four bits give the state image.
constexpr UINT LVIS_OVERLAYMASK = 0x0F00;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;

// The text of an item whose owner gives it on request (LVN_GETDISPINFOW).
#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(static_cast<std::intptr_t>(-1)))

struct LVCOLUMNW {
    // mask holds LVCF_ bits naming the fields in use; LVCF_ORDER covers iOrder.
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    // The column's place in the display order, which can differ from its index. WM_DESCRIBE
    // reports it next to the width.
    int iOrder;
};
using LPLVCOLUMNW = LVCOLUMNW*;
using LV_COLUMNW = LVCOLUMNW;

constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr UINT LVCF_IMAGE = 0x0010;
constexpr UINT LVCF_ORDER = 0x0020;

constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
constexpr int LVCFMT_JUSTIFYMASK = 0x0003;
constexpr int LVCFMT_IMAGE = 0x0800;
constexpr int LVCFMT_BITMAP_ON_RIGHT = 0x1000;
// Alignment comes from the low two bits through LVCFMT_JUSTIFYMASK. Example: fmt 0x0801 is
// right-aligned with an image.
constexpr int LVCFMT_COL_HAS_IMAGES = 0x8000;

// LVM_SETCOLUMNWIDTH's automatic widths.
constexpr int LVSCW_AUTOSIZE = -1;
// Widths below zero are sent to LVM_SETCOLUMNWIDTH. They travel in the low word of lParam and are
// read back as a SHORT, which keeps the sign.
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

// LVM_SETIMAGELIST kinds; the header's images come from LVSIL_HEADER.
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;
// The highest kind the list accepts. Its images array is indexed 0 to 3, and LVM_SETIMAGELIST and
// LVM_GETIMAGELIST refuse anything above.
constexpr int LVSIL_HEADER = 3;

struct LVFINDINFOW {
    // flags holds LVFI_ bits that choose which of psz, lParam or pt is matched.
    UINT flags;
    LPCWSTR psz;
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
};
using LPLVFINDINFOW = LVFINDINFOW*;

constexpr UINT LVFI_PARAM = 0x0001;
constexpr UINT LVFI_STRING = 0x0002;
constexpr UINT LVFI_PARTIAL = 0x0008;
constexpr UINT LVFI_WRAP = 0x0020;
constexpr UINT LVFI_NEARESTXY = 0x0040;

// LVM_GETNEXTITEM flags.
constexpr UINT LVNI_ALL = 0x0000;
// The search starts after the item given in wParam, and -1 starts it before the first item.
// WM_DESCRIBE walks the selection this way with LVNI_SELECTED.
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr UINT LVNI_CUT = 0x0004;
constexpr UINT LVNI_DROPHILITED = 0x0008;
constexpr UINT LVNI_ABOVE = 0x0100;
constexpr UINT LVNI_BELOW = 0x0200;
constexpr UINT LVNI_TOLEFT = 0x0400;
constexpr UINT LVNI_TORIGHT = 0x0800;

// LVM_GETITEMRECT and LVM_GETSUBITEMRECT parts.
constexpr int LVIR_BOUNDS = 0;
// The LVIR_ part reaches the list in the left field of the RECT, not as a separate parameter.
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;
constexpr int LVIR_SELECTBOUNDS = 3;

struct LVHITTESTINFO {
    POINT pt;
    // pt goes in. flags, iItem and iSubItem are filled in by the hit test, and LVM_HITTEST also
    // returns its result.
    UINT flags;
    int iItem;
    int iSubItem;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
// Set when the point is on any of the three parts of an item.
constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
constexpr UINT LVHT_ABOVE = 0x0008;
constexpr UINT LVHT_BELOW = 0x0010;
constexpr UINT LVHT_TORIGHT = 0x0020;
constexpr UINT LVHT_TOLEFT = 0x0040;

// The comparison of LVM_SORTITEMS: the two items' data and the caller's value.
using PFNLVCOMPARE = int(CALLBACK*)(LPARAM, LPARAM, LPARAM);

// Messages.
constexpr UINT LVM_FIRST = 0x1000;
// Each message number is an offset from LVM_FIRST; the offsets defined here are not consecutive.
constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0;
constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;
constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
constexpr UINT LVM_GETTEXTCOLOR = LVM_FIRST + 35;
constexpr UINT LVM_SETTEXTCOLOR = LVM_FIRST + 36;
constexpr UINT LVM_GETTEXTBKCOLOR = LVM_FIRST + 37;
constexpr UINT LVM_SETTEXTBKCOLOR = LVM_FIRST + 38;
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
constexpr UINT LVM_UPDATE = LVM_FIRST + 42;
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47;
constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
constexpr UINT LVM_GETSUBITEMRECT = LVM_FIRST + 56;
constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
constexpr UINT LVM_SETCOLUMNORDERARRAY = LVM_FIRST + 58;
constexpr UINT LVM_GETCOLUMNORDERARRAY = LVM_FIRST + 59;
constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
constexpr UINT LVM_SETSELECTIONMARK = LVM_FIRST + 67;
constexpr UINT LVM_GETITEMW = LVM_FIRST + 75;
constexpr UINT LVM_SETITEMW = LVM_FIRST + 76;
constexpr UINT LVM_INSERTITEMW = LVM_FIRST + 77;
constexpr UINT LVM_FINDITEMW = LVM_FIRST + 83;
constexpr UINT LVM_GETSTRINGWIDTHW = LVM_FIRST + 87;
constexpr UINT LVM_GETCOLUMNW = LVM_FIRST + 95;
constexpr UINT LVM_SETCOLUMNW = LVM_FIRST + 96;
constexpr UINT LVM_INSERTCOLUMNW = LVM_FIRST + 97;
constexpr UINT LVM_GETITEMTEXTW = LVM_FIRST + 115;
constexpr UINT LVM_SETITEMTEXTW = LVM_FIRST + 116;

// Notifications (WM_NOTIFY codes).
constexpr UINT LVN_FIRST = 0u - 100u;
// LVN_FIRST is 0u - 100u, which wraps to 0xFFFFFF9C, and the codes count down from it. So
// LVN_ITEMCHANGED is 0xFFFFFF9B and LVN_GETDISPINFOW is 0xFFFFFF4F.
constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
constexpr UINT LVN_BEGINDRAG = LVN_FIRST - 9;
constexpr UINT LVN_ITEMACTIVATE = LVN_FIRST - 14;
constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;
constexpr UINT LVN_GETDISPINFOW = LVN_FIRST - 77;

// LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_INSERTITEM, LVN_DELETEITEM, LVN_DELETEALLITEMS,
// LVN_COLUMNCLICK and LVN_BEGINDRAG.
struct NMLISTVIEW {
    // hdr comes first, so a receiver can read the notification as an NMHDR and cast it once it
    // knows the code.
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    // The item's data, the value that LVIF_PARAM sets.
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;
using NM_LISTVIEW = NMLISTVIEW;

// NM_CLICK, NM_DBLCLK, NM_RCLICK and LVN_ITEMACTIVATE: the item and sub-item under the
// stylus (-1 for none) and the point in the list's client coordinates.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    // Holds the LVKF_ bits for the ALT, CONTROL and SHIFT keys.
    UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

constexpr UINT LVKF_ALT = 0x0001;
constexpr UINT LVKF_CONTROL = 0x0002;
constexpr UINT LVKF_SHIFT = 0x0004;

struct NMLVKEYDOWN {
    NMHDR hdr;
    // The virtual key that was pressed.
    WORD wVKey;
    UINT flags;
};
using LPNMLVKEYDOWN = NMLVKEYDOWN*;
using LV_KEYDOWN = NMLVKEYDOWN;

struct NMLVDISPINFOW {
    NMHDR hdr;
    // The owner fills in the fields whose LVIF_ bits are set in item.mask.
    LVITEMW item;
};
using LV_DISPINFOW = NMLVDISPINFOW;

namespace platform {
// Registers the list view's window class (done by InitCommonControls and InitCommonControlsEx).
void RegisterListViewClass();
}  // namespace platform

// The platform's message wrappers.
inline int ListView_GetItemCount(HWND list)
{
    // Each wrapper sends one W message and casts the LRESULT back to the type the call returns.
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}
inline int ListView_InsertItem(HWND list, const LVITEMW* item)
{
    return static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item)));
}
inline BOOL ListView_GetItem(HWND list, LVITEMW* item)
{
    return static_cast<BOOL>(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item)));
}
inline BOOL ListView_SetItem(HWND list, const LVITEMW* item)
{
    return static_cast<BOOL>(SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item)));
}
inline BOOL ListView_DeleteItem(HWND list, int index)
{
    return static_cast<BOOL>(SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(index), 0));
}
inline BOOL ListView_DeleteAllItems(HWND list)
{
    return static_cast<BOOL>(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
}
inline void ListView_SetItemCount(HWND list, int count)
{
    SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0);
}
inline int ListView_GetNextItem(HWND list, int start, UINT flags)
{
    // The flags go in the low word through MAKELPARAM, the only part the list reads.
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
}
inline int ListView_FindItem(HWND list, int start, const LVFINDINFOW* find)
{
    return static_cast<int>(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(find)));
}
inline void ListView_SetItemState(HWND list, int index, UINT state, UINT mask)
{
    // Only state and stateMask are set; the index goes in wParam, and the result is discarded.
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}
inline UINT ListView_GetItemState(HWND list, int index, UINT mask)
{
    return static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
}
inline int ListView_GetSelectedCount(HWND list)
{
    return static_cast<int>(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0));
}
inline BOOL ListView_EnsureVisible(HWND list, int index, BOOL partialOk)
{
    // partialOk is sent as lParam, and the list treats any nonzero value as true.
    return static_cast<BOOL>(SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk));
}
inline BOOL ListView_Scroll(HWND list, int dx, int dy)
{
    // dx goes in wParam and dy in lParam. The list casts both back to int, so negative amounts
    // arrive as negative.
    return static_cast<BOOL>(SendMessageW(list, LVM_SCROLL, static_cast<WPARAM>(dx), dy));
}
inline BOOL ListView_RedrawItems(HWND list, int first, int last)
{
    return static_cast<BOOL>(SendMessageW(list, LVM_REDRAWITEMS, static_cast<WPARAM>(first), last));
}
inline int ListView_GetTopIndex(HWND list)
{
    return static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
}
inline int ListView_GetCountPerPage(HWND list)
{
    return static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
}
inline BOOL ListView_GetItemRect(HWND list, int index, RECT* rect, int part)
{
    // The part is written into rect->left before sending. A null rect is sent as it is, and the
    // list returns FALSE for it.
    if (rect)
        rect->left = part;
    return static_cast<BOOL>(SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
inline BOOL ListView_GetSubItemRect(HWND list, int index, int subItem, int part, RECT* rect)
{
    if (rect) {
        // top carries the sub-item and left the part, as the list's handler expects.
        rect->top = subItem;
        rect->left = part;
    }
    return static_cast<BOOL>(SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
inline int ListView_HitTest(HWND list, LVHITTESTINFO* info)
{
    return static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
inline int ListView_SubItemHitTest(HWND list, LVHITTESTINFO* info)
{
    return static_cast<int>(SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
inline BOOL ListView_SortItems(HWND list, PFNLVCOMPARE compare, LPARAM value)
{
    // value goes in wParam and compare in lParam, the reverse of this function's argument order.
    return static_cast<BOOL>(SendMessageW(list, LVM_SORTITEMS, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(compare)));
}
inline int ListView_InsertColumn(HWND list, int index, const LVCOLUMNW* column)
{
    return static_cast<int>(SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(column)));
}
inline BOOL ListView_DeleteColumn(HWND list, int index)
{
    return static_cast<BOOL>(SendMessageW(list, LVM_DELETECOLUMN, static_cast<WPARAM>(index), 0));
}
inline BOOL ListView_GetColumn(HWND list, int index, LVCOLUMNW* column)
{
    return static_cast<BOOL>(SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(column)));
}
inline BOOL ListView_SetColumn(HWND list, int index, const LVCOLUMNW* column)
{
    return static_cast<BOOL>(SendMessageW(list, LVM_SETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(column)));
}
inline int ListView_GetColumnWidth(HWND list, int index)
{
    return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index), 0));
}
inline BOOL ListView_SetColumnWidth(HWND list, int index, int width)
{
    // The width goes in the low word. -1 becomes 0xFFFF there and is read back as -1.
    return static_cast<BOOL>(SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), MAKELPARAM(width, 0)));
}
inline BOOL ListView_GetColumnOrderArray(HWND list, int count, int* order)
{
    return static_cast<BOOL>(SendMessageW(list, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}
inline BOOL ListView_SetColumnOrderArray(HWND list, int count, const int* order)
{
    return static_cast<BOOL>(SendMessageW(list, LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}
inline HWND ListView_GetHeader(HWND list)
{
    // The handle is rebuilt from the low 32 bits of the result.
    return HWND(static_cast<DWORD>(SendMessageW(list, LVM_GETHEADER, 0, 0)));
}
inline HIMAGELIST ListView_SetImageList(HWND list, HIMAGELIST images, int kind)
{
    // images.value is sent as the LPARAM. The previous list comes back the same way, and the list
    // no longer destroys it.
    return HIMAGELIST(static_cast<DWORD>(SendMessageW(list, LVM_SETIMAGELIST, static_cast<WPARAM>(kind), static_cast<LPARAM>(images.value))));
}
inline HIMAGELIST ListView_GetImageList(HWND list, int kind)
{
    return HIMAGELIST(static_cast<DWORD>(SendMessageW(list, LVM_GETIMAGELIST, static_cast<WPARAM>(kind), 0)));
}
inline DWORD ListView_SetExtendedListViewStyle(HWND list, DWORD style)
{
    // wParam 0 means a mask of every bit, so this replaces the whole extended style. Example: old
    // 0x21 with style 0x04 gives 0x04.
    return static_cast<DWORD>(SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}
inline DWORD ListView_GetExtendedListViewStyle(HWND list)
{
    return static_cast<DWORD>(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}
inline void ListView_SetItemText(HWND list, int index, int subItem, LPWSTR text)
{
    LVITEMW item{};
    // Only iSubItem and pszText are set, and the result is discarded.
    item.iSubItem = subItem;
    item.pszText = text;
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}
inline void ListView_GetItemText(HWND list, int index, int subItem, LPWSTR text, int size)
{
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = text;
    // cchTextMax gives the list the buffer's size in characters.
    item.cchTextMax = size;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}
