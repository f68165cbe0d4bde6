// The list box control: the window procedure over the item, painting and input files,
// the layout of the rows and scrolling.
//
// Rows are as high as a line of the font (owner-drawn fixed rows: as high as the parent
// answers WM_MEASUREITEM, sent once while the list is created). Without
// LBS_NOINTEGRALHEIGHT the list is made a whole number of rows high. With WS_VSCROLL the
// window's scroll bar shows the rows (hidden while everything fits, unless
// LBS_DISABLENOSCROLL); WM_VSCROLL scrolls by rows and pages.
// LBN_SELCHANGE and LBN_DBLCLK need LBS_NOTIFY; LBN_SETFOCUS and LBN_KILLFOCUS are always
// sent. Changes made by messages are never notified.
//
// Not supported: LBS_MULTICOLUMN, LBS_OWNERDRAWVARIABLE (rows are of one height),
// LBS_USETABSTOPS and LB_SETTABSTOPS, horizontal scrolling (LB_SETHORIZONTALEXTENT,
// LB_SETCOLUMNWIDTH), LBS_NOREDRAW, LB_DIR, LB_GETLOCALE.
#include "user/controls/ListBox.h"

#include "user/ControlDescription.h"
#include "user/ControlState.h"
#include "user/InputApi.h"
#include "user/PaintApi.h"
#include "user/ScrollApi.h"
#include "user/controls/ControlSupport.h"
#include "user/controls/ListBoxState.h"

#include <algorithm>

namespace platform {

namespace {

using State = ControlState<ListBoxState>;

int ClientHeight(HWND hwnd)
{
    // GetClientRect's top is 0, so bottom is the client height.
    RECT client;
    GetClientRect(hwnd, &client);
    return client.bottom;
}

void UpdateScrollBar(HWND hwnd, const ListBoxState& state)
{
    // scrollBar is set once at WM_CREATE from WS_VSCROLL; without it nothing is set.
    if (!state.scrollBar)
        return;
    // The range is item indices, the page is the visible rows and the position is top. With 20
    // items and 8 rows, max is 19 and page 8, so the thumb ends at position 12.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, ItemCount(state) - 1),
                    static_cast<UINT>(VisibleCount(hwnd, state)), state.top, 0};
    // With LBS_DISABLENOSCROLL, a list that fits shows a disabled bar instead of hiding it.
    if (StyleOf(hwnd) & LBS_DISABLENOSCROLL)
        info.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

int LastTop(HWND hwnd, const ListBoxState& state)
{
    // The highest top that still fills the view: 20 items with 8 rows gives 12. A list shorter
    // than the view gives 0.
    return std::max(0, ItemCount(state) - VisibleCount(hwnd, state));
}

void MeasureItems(HWND hwnd, ListBoxState& state)
{
    // The font's line height is the default, and it is also passed to the owner as the suggested
    // height.
    state.itemHeight = FontLineHeight(state.font);
    if (!(StyleOf(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
        return;
    // A list inside a combo box asks the combo's parent, using the combo's ID and ODT_COMBOBOX.
    HWND control = state.combo ? state.combo : hwnd;
    HWND owner = GetParent(control);
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = state.combo ? ODT_COMBOBOX : ODT_LISTBOX;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
    measure.itemHeight = static_cast<UINT>(state.itemHeight);
    RECT client;
    GetClientRect(hwnd, &client);
    measure.itemWidth = static_cast<UINT>(client.right);
    if (owner)
        SendMessageW(owner, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    // Answers outside 1..255, or no owner, leave the font height.
    if (measure.itemHeight > 0 && measure.itemHeight < 256)
        state.itemHeight = static_cast<int>(measure.itemHeight);
    // Once measured, WM_SETFONT no longer replaces the item height.
    state.measured = true;
}

// A list without LBS_NOINTEGRALHEIGHT shows whole rows only.
void KeepIntegralHeight(HWND hwnd, const ListBoxState& state, WINDOWPOS* pos)
{
    if (!pos || (pos->flags & SWP_NOSIZE) || (StyleOf(hwnd) & LBS_NOINTEGRALHEIGHT) || state.itemHeight <= 0)
        return;
    RECT window;
    GetWindowRect(hwnd, &window);
    // The frame is the window height minus the client height, so the rounding applies to the
    // client part only.
    int frame = (window.bottom - window.top) - ClientHeight(hwnd);
    int client = pos->cy - frame;
    // A client area smaller than one row is left as asked.
    if (client < state.itemHeight)
        return;
    // Rounds the client height down to whole rows. With a 2-pixel frame, cy 102 and rows of 13,
    // the client 100 becomes 91 and cy becomes 93.
    pos->cy = frame + client - client % state.itemHeight;
}

LRESULT OnCreate(HWND hwnd, ListBoxState& state, const CREATESTRUCTW* cs)
{
    state.scrollBar = (StyleOf(hwnd) & WS_VSCROLL) != 0;
    MeasureItems(hwnd, state);
    // Items are measured first, so this resize at the created size is rounded to whole rows on its
    // way through WM_WINDOWPOSCHANGING.
    if (cs && !(StyleOf(hwnd) & LBS_NOINTEGRALHEIGHT))
        SetWindowPos(hwnd, HWND(), 0, 0, cs->cx, cs->cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ItemsChanged(hwnd, state);
    return 0;
}

void Notify(HWND hwnd, const ListBoxState& state, WORD code)
{
    // A list owned by a combo box sends no LBN_ notifications to its parent.
    if (!state.combo)
        NotifyParent(hwnd, code);
}

LRESULT OnSetCurSel(HWND hwnd, ListBoxState& state, int index)
{
    // Only single-selection lists accept LB_SETCURSEL.
    if (IsMultiple(hwnd))
        return LB_ERR;
    // Passing -1 clears the selection, yet still reports LB_ERR.
    if (index == -1) {
        SelectOnly(hwnd, state, -1);
        return LB_ERR;
    }
    if (!IsValidIndex(state, index))
        return LB_ERR;
    // The item becomes the only selection, the caret and the anchor, and is scrolled into view.
    SelectOnly(hwnd, state, index);
    SetCaret(hwnd, state, index);
    state.anchor = index;
    EnsureVisible(hwnd, state, index);
    return index;
}

LRESULT OnSetSel(HWND hwnd, ListBoxState& state, bool select, int index)
{
    if (!IsMultiple(hwnd))
        return LB_ERR;
    // Index -1 selects or deselects every item, leaving caret and anchor as they were.
    if (index == -1) {
        SelectRange(hwnd, state, 0, ItemCount(state) - 1, select);
        return LB_OKAY;
    }
    if (!IsValidIndex(state, index))
        return LB_ERR;
    SetItemSelected(hwnd, state, index, select);
    SetCaret(hwnd, state, index);
    state.anchor = index;
    return LB_OKAY;
}

LRESULT OnGetCurSel(HWND hwnd, const ListBoxState& state)
{
    // Multiple-selection lists report the caret item instead of a selection.
    if (IsMultiple(hwnd))
        return ItemCount(state) ? state.caret : LB_ERR;
    return state.selected >= 0 ? state.selected : LB_ERR;
}

LRESULT OnGetSelCount(HWND hwnd, const ListBoxState& state)
{
    if (!IsMultiple(hwnd))
        return LB_ERR;
    return std::count_if(state.items.begin(), state.items.end(), [](const ListBoxItem& item) { return item.selected; });
}

LRESULT OnGetSelItems(HWND hwnd, const ListBoxState& state, int most, int* indexes)
{
    if (!IsMultiple(hwnd) || !indexes || most < 0)
        return LB_ERR;
    int written = 0;
    // At most `most` indexes are written, in ascending order; the count written is returned.
    for (int index = 0; index < ItemCount(state) && written < most; ++index)
        if (state.items[static_cast<size_t>(index)].selected)
            indexes[written++] = index;
    return written;
}

LRESULT OnSelItemRange(HWND hwnd, ListBoxState& state, bool select, int first, int last)
{
    if (!IsMultiple(hwnd))
        return LB_ERR;
    SelectRange(hwnd, state, first, last, select);
    return LB_OKAY;
}

// LB_SELITEMRANGEEX: first after last takes the range away.
LRESULT OnSelItemRangeEx(HWND hwnd, ListBoxState& state, int first, int last)
{
    // Equal ends select the single item.
    if (first <= last)
        return OnSelItemRange(hwnd, state, true, first, last);
    return OnSelItemRange(hwnd, state, false, last, first);
}

LRESULT OnSelectString(HWND hwnd, ListBoxState& state, int start, LPCWSTR text)
{
    // A prefix search (not exact) from start.
    LRESULT found = FindItem(hwnd, state, start, text, false);
    if (found == LB_ERR)
        return LB_ERR;
    if (IsMultiple(hwnd))
        return OnSetSel(hwnd, state, true, static_cast<int>(found)) == LB_ERR ? LB_ERR : found;
    return OnSetCurSel(hwnd, state, static_cast<int>(found));
}

LRESULT OnGetItemData(const ListBoxState& state, int index)
{
    if (!IsValidIndex(state, index))
        return LB_ERR;
    return static_cast<LRESULT>(state.items[static_cast<size_t>(index)].data);
}

LRESULT OnSetItemData(ListBoxState& state, int index, LPARAM data)
{
    if (!IsValidIndex(state, index))
        return LB_ERR;
    state.items[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(data);
    return TRUE;
}

LRESULT OnSetTopIndex(HWND hwnd, ListBoxState& state, int index)
{
    if (!IsValidIndex(state, index))
        return LB_ERR;
    SetTop(hwnd, state, index);
    return LB_OKAY;
}

LRESULT OnGetItemRect(HWND hwnd, const ListBoxState& state, int index, RECT* rect)
{
    if (!rect || !IsValidIndex(state, index))
        return LB_ERR;
    *rect = ItemRect(hwnd, state, index);
    return TRUE;
}

LRESULT OnSetItemHeight(HWND hwnd, ListBoxState& state, int height)
{
    // Heights are kept to 1..255, the same range MeasureItems accepts.
    if (height <= 0 || height > 255)
        return LB_ERR;
    state.itemHeight = height;
    ItemsChanged(hwnd, state);
    return LB_OKAY;
}

LRESULT OnSetCaretIndex(HWND hwnd, ListBoxState& state, int index, bool partlyVisible)
{
    if (!IsValidIndex(state, index))
        return LB_ERR;
    SetCaret(hwnd, state, index);
    // With partlyVisible set, the caret moves without scrolling.
    if (!partlyVisible)
        EnsureVisible(hwnd, state, index);
    return LB_OKAY;
}

LRESULT OnSetAnchorIndex(ListBoxState& state, int index)
{
    if (!IsValidIndex(state, index))
        return LB_ERR;
    state.anchor = index;
    return LB_OKAY;
}

// The nearest item to a client point; the high word is 1 when the point lies outside the
// client area or below the last item.
LRESULT OnItemFromPoint(HWND hwnd, const ListBoxState& state, POINT point)
{
    RECT client;
    GetClientRect(hwnd, &client);
    int count = ItemCount(state);
    // A negative y gives top - 1. With top 5, y 40 and rows of 13, the index is 8.
    int index = state.top + (point.y >= 0 ? point.y / std::max(1, state.itemHeight) : -1);
    bool outside = !PtInRect(&client, point) || index >= count || index < 0;
    // The index is clamped to a real item, or 0 for an empty list, while the high word keeps
    // whether the point missed.
    index = std::clamp(index, 0, std::max(0, count - 1));
    return MAKELONG(static_cast<WORD>(index), outside ? 1 : 0);
}

LRESULT OnVScroll(HWND hwnd, ListBoxState& state, WORD request, int position)
{
    // A page is one row less than the view, so one row stays in sight, and it is at least 1.
    int page = std::max(1, VisibleCount(hwnd, state) - 1);
    switch (request) {
    case SB_LINEUP:
        SetTop(hwnd, state, state.top - 1);
        break;
    case SB_LINEDOWN:
        SetTop(hwnd, state, state.top + 1);
        break;
    case SB_PAGEUP:
        SetTop(hwnd, state, state.top - page);
        break;
    case SB_PAGEDOWN:
        SetTop(hwnd, state, state.top + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb position is an item index, because UpdateScrollBar sets the range in items.
        SetTop(hwnd, state, position);
        break;
    case SB_TOP:
        SetTop(hwnd, state, 0);
        break;
    case SB_BOTTOM:
        SetTop(hwnd, state, LastTop(hwnd, state));
        break;
    default:
        break;
    }
    return 0;
}

LRESULT OnFocus(HWND hwnd, ListBoxState& state, bool gained)
{
    // The caret's row is painted again so the change of focus shows on it.
    RedrawItem(hwnd, state, state.caret);
    // Losing the focus ends a stylus drag this list holds.
    if (!gained && state.tracking && GetCapture() == hwnd)
        ReleaseCapture();
    Notify(hwnd, state, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
}

LRESULT OnSetFont(HWND hwnd, ListBoxState& state, HFONT font, bool redraw)
{
    state.font = font;
    // An item height measured by the owner is kept across font changes.
    if (!state.measured)
        state.itemHeight = FontLineHeight(font);
    ItemsChanged(hwnd, state);
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnPaint(HWND hwnd, ListBoxState& state)
{
    PaintListBox(hwnd, state);
    return 0;
}

LRESULT DispatchItems(HWND hwnd, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    *handled = true;
    // wParam is taken as a signed int, so -1 reaches the handlers as -1.
    int index = static_cast<int>(static_cast<INT>(wParam));
    switch (message) {
    case LB_ADDSTRING:
        return AddItem(hwnd, state, lParam);
    case LB_INSERTSTRING:
        return InsertItem(hwnd, state, index, lParam);
    case LB_DELETESTRING:
        return DeleteItem(hwnd, state, index);
    case LB_RESETCONTENT:
        DeleteAllItems(hwnd, state);
        return LB_OKAY;
    case LB_GETCOUNT:
        return ItemCount(state);
    case LB_GETTEXT:
        return GetItemText(hwnd, state, index, reinterpret_cast<LPWSTR>(lParam));
    case LB_GETTEXTLEN:
        return GetItemTextLength(hwnd, state, index);
    case LB_GETITEMDATA:
        return OnGetItemData(state, index);
    case LB_SETITEMDATA:
        return OnSetItemData(state, index, lParam);
    case LB_FINDSTRING:
        return FindItem(hwnd, state, index, reinterpret_cast<LPCWSTR>(lParam), false);
    case LB_FINDSTRINGEXACT:
        return FindItem(hwnd, state, index, reinterpret_cast<LPCWSTR>(lParam), true);
    case LB_SELECTSTRING:
        return OnSelectString(hwnd, state, index, reinterpret_cast<LPCWSTR>(lParam));
    case LB_INITSTORAGE:
        // Space for wParam more items is reserved, and the total capacity is returned.
        state.items.reserve(state.items.size() + wParam);
        return static_cast<LRESULT>(state.items.capacity());
    default:
        *handled = false;
        return 0;
    }
}

LRESULT DispatchSelection(HWND hwnd, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    *handled = true;
    int index = static_cast<int>(static_cast<INT>(wParam));
    switch (message) {
    case LB_SETCURSEL:
        return OnSetCurSel(hwnd, state, index);
    case LB_GETCURSEL:
        return OnGetCurSel(hwnd, state);
    case LB_SETSEL:
        return OnSetSel(hwnd, state, wParam != 0, static_cast<int>(lParam));
    case LB_GETSEL:
        return IsValidIndex(state, index) ? (IsSelected(hwnd, state, index) ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
        return OnGetSelCount(hwnd, state);
    case LB_GETSELITEMS:
        return OnGetSelItems(hwnd, state, index, reinterpret_cast<int*>(lParam));
    case LB_SELITEMRANGE:
        // The range ends are signed 16-bit halves of lParam.
        return OnSelItemRange(hwnd, state, wParam != 0, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
    case LB_SELITEMRANGEEX:
        return OnSelItemRangeEx(hwnd, state, index, static_cast<int>(lParam));
    case LB_SETCARETINDEX:
        return OnSetCaretIndex(hwnd, state, index, lParam != 0);
    case LB_GETCARETINDEX:
        return state.caret;
    case LB_SETANCHORINDEX:
        return OnSetAnchorIndex(state, index);
    case LB_GETANCHORINDEX:
        return state.anchor;
    default:
        *handled = false;
        return 0;
    }
}

LRESULT DispatchLayout(HWND hwnd, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    *handled = true;
    int index = static_cast<int>(static_cast<INT>(wParam));
    switch (message) {
    case LB_GETTOPINDEX:
        return state.top;
    case LB_SETTOPINDEX:
        return OnSetTopIndex(hwnd, state, index);
    case LB_GETITEMRECT:
        return OnGetItemRect(hwnd, state, index, reinterpret_cast<RECT*>(lParam));
    case LB_GETITEMHEIGHT:
        return state.itemHeight;
    case LB_SETITEMHEIGHT:
        return OnSetItemHeight(hwnd, state, static_cast<SHORT>(LOWORD(lParam)));
    case LB_ITEMFROMPOINT:
        return OnItemFromPoint(hwnd, state, PointFromLParam(lParam));
    case WM_VSCROLL:
        return OnVScroll(hwnd, state, LOWORD(wParam), HIWORD(wParam));
    case WM_SIZE:
        ItemsChanged(hwnd, state);
        return 0;
    case WM_WINDOWPOSCHANGING:
        KeepIntegralHeight(hwnd, state, reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    default:
        *handled = false;
        return 0;
    }
}

LRESULT DispatchWindow(HWND hwnd, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(hwnd, state, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_DESTROY:
        DeleteAllItems(hwnd, state);
        return 0;
    case WM_PAINT:
        return OnPaint(hwnd, state);
    case WM_ERASEBKGND:
        // Returning 1 skips the erase; painting covers the whole client area.
        return 1;
    case WM_SETFONT:
        return OnSetFont(hwnd, state, HFONT(static_cast<DWORD>(wParam)), LOWORD(lParam) != 0);
    case WM_GETFONT:
        return static_cast<LRESULT>(state.font.value);
    case WM_SETFOCUS:
        return OnFocus(hwnd, state, true);
    case WM_KILLFOCUS:
        return OnFocus(hwnd, state, false);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // Arrows and characters come to the list instead of the dialog's navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_DESCRIBE:
        return DescribeListBox(hwnd, state, lParam);
    case WM_LBUTTONDOWN:
        return OnListButtonDown(hwnd, state, PointFromLParam(lParam), false);
    case WM_LBUTTONDBLCLK:
        return OnListButtonDown(hwnd, state, PointFromLParam(lParam), true);
    case WM_MOUSEMOVE:
        return OnListMouseMove(hwnd, state, PointFromLParam(lParam));
    case WM_LBUTTONUP:
        return OnListButtonUp(hwnd, state, PointFromLParam(lParam));
    case WM_CAPTURECHANGED:
        // A drop-down list that loses the stylus to another window closes.
        state.tracking = false;
        // In a combo box the combo is told the list closed.
        if (state.combo)
            ComboListClosed(state.combo, false);
        return 0;
    case WM_KEYDOWN:
        return OnListKeyDown(hwnd, state, wParam);
    case WM_CHAR:
        return OnListChar(hwnd, state, static_cast<WCHAR>(wParam));
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT Dispatch(HWND hwnd, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages go through the item, selection and layout groups in turn. The window group is last,
    // and DefWindowProcW gets the rest.
    bool handled = false;
    LRESULT result = DispatchItems(hwnd, state, message, wParam, lParam, &handled);
    if (!handled)
        result = DispatchSelection(hwnd, state, message, wParam, lParam, &handled);
    if (!handled)
        result = DispatchLayout(hwnd, state, message, wParam, lParam, &handled);
    if (!handled)
        result = DispatchWindow(hwnd, state, message, wParam, lParam);
    return result;
}

}  // namespace

int VisibleCount(HWND hwnd, const ListBoxState& state)
{
    // At least one row counts as visible, even in a client shorter than a row: 100 pixels with
    // rows of 13 gives 7.
    return std::max(1, ClientHeight(hwnd) / std::max(1, state.itemHeight));
}

RECT ItemRect(HWND hwnd, const ListBoxState& state, int index)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // Rows above the top get negative coordinates; the rectangle spans the client width.
    int top = (index - state.top) * state.itemHeight;
    return RECT{0, top, client.right, top + state.itemHeight};
}

int ItemAt(HWND hwnd, const ListBoxState& state, POINT point)
{
    if (point.y < 0)
        return -1;
    // A point below the last item gives -1.
    int index = state.top + point.y / std::max(1, state.itemHeight);
    return index < ItemCount(state) ? index : -1;
}

void SetTop(HWND hwnd, ListBoxState& state, int top)
{
    // top is clamped to 0..LastTop, and an unchanged top neither repaints nor touches the scroll
    // bar.
    top = std::clamp(top, 0, LastTop(hwnd, state));
    if (top == state.top)
        return;
    state.top = top;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateScrollBar(hwnd, state);
}

void EnsureVisible(HWND hwnd, ListBoxState& state, int index)
{
    if (!IsValidIndex(state, index))
        return;
    int visible = VisibleCount(hwnd, state);
    // An item above the view becomes the first row, and one below it becomes the last row.
    if (index < state.top)
        SetTop(hwnd, state, index);
    else if (index >= state.top + visible)
        SetTop(hwnd, state, index - visible + 1);
}

void ItemsChanged(HWND hwnd, ListBoxState& state)
{
    // After the count, row height or size changes, top is clamped again before the repaint and
    // scroll bar update.
    state.top = std::clamp(state.top, 0, LastTop(hwnd, state));
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateScrollBar(hwnd, state);
}

void RedrawItem(HWND hwnd, const ListBoxState& state, int index)
{
    if (!IsValidIndex(state, index))
        return;
    RECT rect = ItemRect(hwnd, state, index);
    InvalidateRect(hwnd, &rect, TRUE);
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // The state is attached at WM_NCCREATE, before any later message reaches Dispatch.
        State::Attach(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return State::Run(hwnd, message, wParam, lParam,
                      [&](ListBoxState& state) { return Dispatch(hwnd, state, message, wParam, lParam); });
}

// The combo box passes itself as the creation parameter. A press on a drop-down list
// leaves the activation (and so the focus in the combo box) where it is.
LRESULT ComboListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        // ListBoxProc attaches the state first, so State::Get finds it here.
        LRESULT result = ListBoxProc(hwnd, message, wParam, lParam);
        auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (ListBoxState* state = State::Get(hwnd); state && cs && cs->lpCreateParams)
            state->combo = *static_cast<const HWND*>(cs->lpCreateParams);
        return result;
    }
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return ListBoxProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform
