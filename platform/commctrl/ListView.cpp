// The list view's window: its class and a procedure that decodes messages for the state
// behind the window (ListViewState). The notify window is the parent the list was created
// with; the list's header is its child. Image lists given to the list are destroyed with
// it unless LVS_SHAREIMAGELISTS.
//
// Not supported: the A messages and notifications, LVM_EDITLABELW, LVM_GETEDITCONTROL,
// LVM_ARRANGE, LVM_SETITEMPOSITION, LVM_GETITEMPOSITION, LVM_SETICONSPACING,
// LVM_GETITEMSPACING, LVM_SETHOTITEM, LVM_SETWORKAREAS, LVM_SETCALLBACKMASK,
// LVM_CREATEDRAGIMAGE, LVM_SORTITEMSEX, WM_PRINTCLIENT.
#include "commctrl/ListView.h"

#include "commctrl/ControlProc.h"
#include "commctrl/ListViewState.h"
#include "core/WideText.h"
#include "user/ControlDescription.h"
#include "user/PaintWith.h"
#include "user/TextMeasure.h"
#include "user/controls/ControlSupport.h"

#include <optional>

namespace platform {

namespace {

using State = ControlState<ListViewState>;

// Reinterprets a message's lParam as the pointer that message carries. No check is made here, so
// each handler that dereferences the result tests it for null first.
template <class T>
T* Pointer(LPARAM lParam)
{
    return reinterpret_cast<T*>(lParam);
}

// Rebuilds the image-list handle from the low 32 bits of lParam. This reverses
// ListView_SetImageList, which passes images.value as the LPARAM.
HIMAGELIST ImageListOf(LPARAM lParam)
{
    return HIMAGELIST(static_cast<DWORD>(lParam));
}

LRESULT OnCreate(ListViewState& list)
{
    // The header is made before the row height and layout are worked out. headerPlaced is cleared
    // so that Relayout places the header just made.
    list.CreateHeader();
    list.UpdateRowHeight();
    list.headerPlaced = false;
    list.Relayout();
    return 0;
}

// The items' owner hears of their deletion while the parent still exists.
LRESULT OnDestroy(ListViewState& list)
{
    // Deletions are reported before the image lists are touched. If the state is already marked
    // destroyed, or the style has LVS_SHAREIMAGELISTS, the lists are left for the program to
    // destroy.
    list.NotifyDeletions();
    if (list.destroyed || (list.Style() & LVS_SHAREIMAGELISTS))
        return 0;
    // Each slot from LVSIL_NORMAL to LVSIL_HEADER is destroyed if set and then emptied. A later
    // read of list.images therefore finds no handle to a destroyed list.
    for (HIMAGELIST& images : list.images) {
        if (images)
            ImageList_Destroy(images);
        images = HIMAGELIST();
    }
    return 0;
}

LRESULT OnPaint(ListViewState& list)
{
    return PaintWith(list.hwnd, [&](HDC hdc, const PaintArea& area) {
        list.Paint(hdc, area.update);
    });
}

LRESULT OnSetFont(ListViewState& list, HFONT font, bool redraw)
{
    list.font = font;
    // The header takes the same font but is told not to redraw. headerPlaced is cleared and the
    // row height recomputed before Relayout, so the layout uses the new font's sizes. The list
    // repaints only when lParam asked for it.
    if (list.header)
        SendMessageW(list.header, WM_SETFONT, static_cast<WPARAM>(font.value), FALSE);
    list.headerPlaced = false;
    list.UpdateRowHeight();
    list.Relayout();
    if (redraw)
        list.InvalidateAll();
    return 0;
}

LRESULT OnStyleChanged(ListViewState& list, WPARAM which, const STYLESTRUCT* change)
{
    // Only a GWL_STYLE change that comes with its STYLESTRUCT is acted on. An extended-style
    // change or a null change returns 0 and leaves the stored style as it was.
    if (static_cast<int>(which) != GWL_STYLE || !change)
        return 0;
    // The stored style is replaced whole. The header style, row height and layout are then rebuilt
    // from it in that order, and the window is repainted.
    list.style = change->styleNew;
    list.UpdateHeaderStyle();
    list.UpdateRowHeight();
    list.Relayout();
    list.InvalidateAll();
    return 0;
}

LRESULT OnSetImageList(ListViewState& list, WPARAM kind, HIMAGELIST images)
{
    // kind arrives as an unsigned WPARAM, so a negative kind wraps to a huge value. It fails this
    // test like any kind above LVSIL_HEADER: nothing changes and 0 is returned.
    if (kind > LVSIL_HEADER)
        return 0;
    // The previous list is returned to the caller. Once it is replaced it is no longer in
    // list.images, so WM_DESTROY will not destroy it.
    HIMAGELIST old = list.images[kind];
    list.images[kind] = images;
    // Only the header's list is passed on to the header, and only the small list changes the row
    // height. Every accepted kind causes a relayout and a repaint.
    if (kind == LVSIL_HEADER && list.header) {
        Header_SetImageList(list.header, images);
        list.headerPlaced = false;
    }
    if (kind == LVSIL_SMALL)
        list.UpdateRowHeight();
    list.Relayout();
    list.InvalidateAll();
    return static_cast<LRESULT>(old.value);
}

// mask 0 stands for every bit.
LRESULT OnSetExtendedStyle(ListViewState& list, DWORD mask, DWORD style)
{
    DWORD old = list.exStyle;
    if (mask == 0)
        mask = 0xFFFFFFFF;
    // Bits outside the mask keep their old values. Example: old 0x21, mask 0x20 and style 0 give
    // 0x01; mask 0 with style 0x04 replaces every bit and gives 0x04. The old style is returned,
    // and the window is repainted only when something changed.
    list.exStyle = (old & ~mask) | (style & mask);
    if (list.exStyle != old)
        list.InvalidateAll();
    return static_cast<LRESULT>(old);
}

LRESULT OnSetColor(ListViewState& list, COLORREF& slot, COLORREF color)
{
    // slot is one of list.background, textColor or textBackground. Any value is stored, and TRUE
    // is always returned.
    slot = color;
    list.InvalidateAll();
    return TRUE;
}

LRESULT OnGetItemRect(ListViewState& list, int index, RECT* rect)
{
    // rect->left carries the LVIR_ part in, as ListView_GetItemRect sets it, and GetItemRect
    // writes its result into the same rect. A null rect returns FALSE.
    return rect && list.GetItemRect(index, rect->left, *rect) ? TRUE : FALSE;
}

LRESULT OnGetSubItemRect(ListViewState& list, int index, RECT* rect)
{
    // For a sub-item, the sub-item number arrives in rect->top and the part in rect->left, as
    // ListView_GetSubItemRect packs them.
    return rect && list.GetSubItemRect(index, rect->top, rect->left, *rect) ? TRUE : FALSE;
}

LRESULT OnHitTest(ListViewState& list, LVHITTESTINFO* info, bool subItems)
{
    return info ? list.HitTest(*info, subItems) : -1;
}

LRESULT OnRedrawItems(ListViewState& list, int first, int last)
{
    // The request is refused when the range is reversed, lies wholly below 0, or starts past the
    // last item. Example: with 5 items, first 3 and last 10 are accepted and passed on, while
    // first 5 fails. LVM_UPDATE calls this with first equal to last.
    if (last < first || last < 0 || first >= list.Count())
        return FALSE;
    list.InvalidateRows(first, last);
    return TRUE;
}

LRESULT OnSetSelectionMark(ListViewState& list, int index)
{
    int old = list.selectionMark;
    // An index that names no item clears the mark to -1. The earlier mark is returned in either
    // case.
    list.selectionMark = list.IsIndex(index) ? index : -1;
    return old;
}

LRESULT OnSetColumnOrder(ListViewState& list, int count, const int* order)
{
    // The header checks the count and order and keeps the order. The list repaints only when the
    // header accepts it.
    if (!Header_SetOrderArray(list.header, count, order))
        return FALSE;
    list.InvalidateAll();
    return TRUE;
}

LRESULT OnGetStringWidth(ListViewState& list, LPCWSTR text)
{
    if (!text)
        return 0;
    // The string is measured in the list's current font, up to its terminator. A null string
    // measures 0.
    return TextMeasure(list.font).Width(std::u16string(text, wcslen(text)));
}

// WM_DESCRIBE: the item count, the top item, the selection and focus, and each column's
// title, width and place in the order.
LRESULT OnDescribe(ListViewState& list, ControlDescription* lines)
{
    if (!lines)
        return FALSE;
    // At most 20 selected indexes are listed, walked in order with GetNextItem, and ",..." follows
    // when selectedCount is larger. Example: 25 selected items give twenty indexes and then
    // ",...".
    constexpr int kListedSelections = 20;
    std::string selected;
    int listed = 0;
    for (int index = list.GetNextItem(-1, LVNI_SELECTED); index >= 0 && listed < kListedSelections;
         index = list.GetNextItem(index, LVNI_SELECTED), ++listed)
        selected += (selected.empty() ? "" : ",") + std::to_string(index);
    if (list.selectedCount > listed)
        selected += ",...";
    lines->Add("items=" + std::to_string(list.Count()) + " top=" + std::to_string(list.topIndex) +
               " selected=" + (selected.empty() ? "none" : selected) + " focused=" + std::to_string(list.focusIndex));
    for (int column = 0; column < list.ColumnCount(); ++column) {
        WCHAR title[256] = {0};
        LVCOLUMNW info{};
        info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_ORDER;
        info.pszText = title;
        info.cchTextMax = 256;
        // A column that GetColumn cannot read is skipped without a line. The zeroed 256-character
        // buffer keeps the title terminated.
        if (!list.GetColumn(column, info))
            continue;
        lines->Add("column " + std::to_string(column) + " " + ControlDescription::Quote(title) +
                   " width=" + std::to_string(info.cx) + " order=" + std::to_string(info.iOrder));
    }
    return TRUE;
}

LRESULT OnNotify(ListViewState& list, WPARAM id, NMHDR* told)
{
    // Only notifications whose hwndFrom is the list's own header reach OnHeaderNotify. Any other
    // WM_NOTIFY returns 0.
    if (!told || !list.header || told->hwndFrom != list.header)
        return 0;
    return list.OnHeaderNotify(id, reinterpret_cast<NMHEADERW*>(told));
}

// The last stage of Dispatch. Messages that no stage handles end in DefWindowProcW.
LRESULT OnWindowMessage(ListViewState& list, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(list);
    case WM_DESTROY:
        return OnDestroy(list);
    case WM_PAINT:
        return OnPaint(list);
    case WM_ERASEBKGND:
        // Returning nonzero reports the background as erased, so no default erase runs before the
        // paint.
        return 1;
    case WM_SIZE:
        list.headerPlaced = false;
        list.Relayout();
        list.InvalidateAll();
        return 0;
    case WM_SETFONT:
        return OnSetFont(list, HFONT(static_cast<DWORD>(wParam)), lParam != 0);
    case WM_GETFONT:
        return static_cast<LRESULT>(list.font.value);
    case WM_SETREDRAW:
        // DefWindowProcW runs first so that the window's own redraw flag changes; then the state
        // records the same setting.
        DefWindowProcW(list.hwnd, message, wParam, lParam);
        list.SetRedraw(wParam != 0);
        return 0;
    case WM_STYLECHANGED:
        return OnStyleChanged(list, wParam, Pointer<const STYLESTRUCT>(lParam));
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        list.OnFocus(message == WM_SETFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        list.OnButtonDown(PointFromLParam(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        list.OnMouseMove(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        list.OnButtonUp(PointFromLParam(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // lParam names the window taking the capture. The loss is handled only when that window is
        // another one.
        if (HWND(static_cast<DWORD>(lParam)) != list.hwnd)
            list.OnCaptureLost();
        return 0;
    case WM_CONTEXTMENU:
        return list.OnContextMenu(wParam, lParam);
    case WM_KEYDOWN:
        list.OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // Only the scroll code in LOWORD(wParam) is passed on; the thumb position in the high word
        // is dropped.
        list.OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return OnNotify(list, wParam, Pointer<NMHDR>(lParam));
    case WM_DESCRIBE:
        return OnDescribe(list, Pointer<ControlDescription>(lParam));
    default:
        return DefWindowProcW(list.hwnd, message, wParam, lParam);
    }
}

std::optional<LRESULT> OnItemMessage(ListViewState& list, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returns nullopt for any message it does not handle, which sends Dispatch on to
    // OnViewMessage. Item messages take the item index from wParam.
    int index = static_cast<int>(wParam);
    switch (message) {
    case LVM_GETITEMCOUNT:
        return list.Count();
    case LVM_SETITEMCOUNT:
        // Accepted with no effect on the list; TRUE is returned.
        return TRUE;
    case LVM_INSERTITEMW:
        return lParam ? list.InsertItem(*Pointer<const LVITEMW>(lParam)) : -1;
    case LVM_DELETEITEM:
        return list.DeleteItem(index) ? TRUE : FALSE;
    case LVM_DELETEALLITEMS:
        return list.DeleteAllItems() ? TRUE : FALSE;
    case LVM_GETITEMW:
        return lParam && list.GetItem(*Pointer<LVITEMW>(lParam)) ? TRUE : FALSE;
    case LVM_SETITEMW:
        return lParam && list.SetItem(*Pointer<const LVITEMW>(lParam)) ? TRUE : FALSE;
    case LVM_SETITEMSTATE: {
        const LVITEMW* item = Pointer<const LVITEMW>(lParam);
        return item && list.SetItemState(index, item->state, item->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE:
        return static_cast<LRESULT>(list.GetItemState(index, static_cast<UINT>(lParam)));
    case LVM_GETITEMTEXTW:
        return lParam ? list.GetItemText(index, *Pointer<LVITEMW>(lParam)) : 0;
    case LVM_SETITEMTEXTW:
        return lParam && list.SetItemText(index, *Pointer<const LVITEMW>(lParam)) ? TRUE : FALSE;
    case LVM_GETNEXTITEM:
        // Only LOWORD of lParam holds the LVNI_ flags, matching how ListView_GetNextItem packs
        // them with MAKELPARAM.
        return list.GetNextItem(index, LOWORD(lParam));
    case LVM_FINDITEMW:
        return lParam ? list.Find(index, *Pointer<const LVFINDINFOW>(lParam)) : -1;
    case LVM_SORTITEMS:
        // wParam is the caller's value and lParam the comparison, the same order
        // ListView_SortItems sends them in.
        return list.Sort(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam)) ? TRUE : FALSE;
    case LVM_GETSELECTEDCOUNT:
        return list.selectedCount;
    case LVM_GETSELECTIONMARK:
        return list.selectionMark;
    case LVM_SETSELECTIONMARK:
        return OnSetSelectionMark(list, static_cast<int>(lParam));
    case LVM_REDRAWITEMS:
        return OnRedrawItems(list, index, static_cast<int>(lParam));
    case LVM_UPDATE:
        return OnRedrawItems(list, index, index);
    default:
        return std::nullopt;
    }
}

LRESULT OnViewMessage(ListViewState& list, UINT message, WPARAM wParam, LPARAM lParam)
{
    int index = static_cast<int>(wParam);
    switch (message) {
    case LVM_GETITEMRECT:
        return OnGetItemRect(list, index, Pointer<RECT>(lParam));
    case LVM_GETSUBITEMRECT:
        return OnGetSubItemRect(list, index, Pointer<RECT>(lParam));
    case LVM_HITTEST:
        return OnHitTest(list, Pointer<LVHITTESTINFO>(lParam), false);
    case LVM_SUBITEMHITTEST:
        return OnHitTest(list, Pointer<LVHITTESTINFO>(lParam), true);
    case LVM_ENSUREVISIBLE:
        return list.EnsureVisible(index, lParam != 0) ? TRUE : FALSE;
    case LVM_SCROLL:
        return list.Scroll(index, static_cast<int>(lParam)) ? TRUE : FALSE;
    case LVM_GETTOPINDEX:
        return list.topIndex;
    case LVM_GETCOUNTPERPAGE:
        return list.CountPerPage();
    case LVM_INSERTCOLUMNW:
        return lParam ? list.InsertColumn(index, *Pointer<const LVCOLUMNW>(lParam)) : -1;
    case LVM_DELETECOLUMN:
        return list.DeleteColumn(index) ? TRUE : FALSE;
    case LVM_GETCOLUMNW:
        return lParam && list.GetColumn(index, *Pointer<LVCOLUMNW>(lParam)) ? TRUE : FALSE;
    case LVM_SETCOLUMNW:
        return lParam && list.SetColumn(index, *Pointer<const LVCOLUMNW>(lParam)) ? TRUE : FALSE;
    case LVM_GETCOLUMNWIDTH:
        return list.ColumnWidth(index);
    case LVM_SETCOLUMNWIDTH:
        // The width is read from the low word as a signed SHORT, so LVSCW_AUTOSIZE and
        // LVSCW_AUTOSIZE_USEHEADER survive the packing. Example: MAKELPARAM(-1, 0) leaves 0xFFFF,
        // which reads back as -1.
        return list.SetColumnWidth(index, static_cast<SHORT>(LOWORD(lParam))) ? TRUE : FALSE;
    case LVM_GETCOLUMNORDERARRAY:
        return Header_GetOrderArray(list.header, index, Pointer<int>(lParam));
    case LVM_SETCOLUMNORDERARRAY:
        return OnSetColumnOrder(list, index, Pointer<const int>(lParam));
    case LVM_GETHEADER:
        return static_cast<LRESULT>(list.header.value);
    case LVM_SETIMAGELIST:
        return OnSetImageList(list, wParam, ImageListOf(lParam));
    case LVM_GETIMAGELIST:
        // Kinds above LVSIL_HEADER, including negative kinds after the unsigned wrap, return 0.
        return wParam <= LVSIL_HEADER ? static_cast<LRESULT>(list.images[wParam].value) : 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
        return OnSetExtendedStyle(list, static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(list.exStyle);
    case LVM_GETBKCOLOR:
        return static_cast<LRESULT>(list.background);
    case LVM_SETBKCOLOR:
        return OnSetColor(list, list.background, static_cast<COLORREF>(lParam));
    case LVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(list.textColor);
    case LVM_SETTEXTCOLOR:
        return OnSetColor(list, list.textColor, static_cast<COLORREF>(lParam));
    case LVM_GETTEXTBKCOLOR:
        return static_cast<LRESULT>(list.textBackground);
    case LVM_SETTEXTBKCOLOR:
        return OnSetColor(list, list.textBackground, static_cast<COLORREF>(lParam));
    case LVM_GETSTRINGWIDTHW:
        return OnGetStringWidth(list, Pointer<const WCHAR>(lParam));
    default:
        return OnWindowMessage(list, message, wParam, lParam);
    }
}

LRESULT Dispatch(ListViewState& list, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Item messages are tried first. Anything left goes to the view stage, which passes what it
    // does not know on to the window stage.
    if (std::optional<LRESULT> result = OnItemMessage(list, message, wParam, lParam))
        return *result;
    return OnViewMessage(list, message, wParam, lParam);
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE attaches the state before any other message runs. The notify window is the
    // creating parent, or none when there is no CREATESTRUCTW, and the stored style starts as the
    // created style.
    if (message == WM_NCCREATE) {
        auto* create = Pointer<const CREATESTRUCTW>(lParam);
        ListViewState* list = State::Attach(hwnd, hwnd, create ? create->hwndParent : HWND());
        list->style = create ? static_cast<DWORD>(create->style) : 0;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return State::Run(hwnd, message, wParam, lParam,
                      [&](ListViewState& list) { return Dispatch(list, message, wParam, lParam); });
}

}  // namespace

void RegisterListViewClass()
{
    // CS_DBLCLKS lets the window receive the WM_LBUTTONDBLCLK that the procedure handles.
    // State::kExtraBytes of window bytes are reserved for the attached state.
    RegisterControlClass(WC_LISTVIEWW, ListViewProc, CS_DBLCLKS | CS_GLOBALCLASS, State::kExtraBytes);
}

}  // namespace platform
