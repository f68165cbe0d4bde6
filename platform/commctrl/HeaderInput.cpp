// The stylus on the header. A tap on an item (HDS_BUTTONS) presses it and, released on it,
// sends HDN_ITEMCLICKW. A press on a divider resizes the item left of it: HDN_BEGINTRACKW
// (TRUE refuses), HDN_TRACKW on each move (TRUE ends the resize there), HDN_ENDTRACKW at the
// release (TRUE puts the old width back); the item follows the stylus, and with
// HDS_FULLDRAG each step is also told as HDN_ITEMCHANGINGW / HDN_ITEMCHANGEDW, else the
// whole change once at the end. An item moved sideways beyond a few pixels (HDS_DRAGDROP) is
// dragged: HDN_BEGINDRAG (TRUE refuses), then HDN_ENDDRAG at the release with the order
// index it would take in pitem->iOrder (TRUE leaves the order as it was).
//
// A tap-and-hold sends NM_RCLICK instead of a click.
//
// Not supported: the right button, HDN_ITEMCLICKW for buttons other than the left,
// keyboard cancelling (Escape) of a resize or drag.
#include "commctrl/HeaderState.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// How far the stylus moves before a press on an item becomes a drag.
constexpr int kDragThreshold = 5;

}  // namespace

void HeaderState::OnButtonDown(POINT point, bool doubleTap)
{
    UINT flags = 0;
    int index = HitTest(point, &flags);
    if (index < 0)
        return;
    bool onDivider = (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0;
    if (doubleTap) {
        if (onDivider)
            Notify(HDN_DIVIDERDBLCLICKW, index, nullptr);
        else if (Style() & HDS_BUTTONS)
            Notify(HDN_ITEMDBLCLICKW, index, nullptr);
        return;
    }
    if (onDivider) {
        BeginTrack(index, point);
        return;
    }
    mode = Mode::Pressed;
    activeItem = index;
    pressPoint = point;
    pressedLook = (Style() & HDS_BUTTONS) != 0;
    dragGrab = point.x - ItemRect(index).left;
    SetCapture(hwnd);
    Redraw();
}

void HeaderState::OnMouseMove(POINT point)
{
    if (mode == Mode::Tracking) {
        RECT rect = ItemRect(activeItem);
        int width = std::max(0, static_cast<int>(point.x - trackGrab - rect.left));
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = width;
        if (Notify(HDN_TRACKW, activeItem, &item)) {
            if (!destroyed && mode == Mode::Tracking)
                EndTrack(point, false);
            return;
        }
        if (destroyed || mode != Mode::Tracking)
            return;
        SetWidth(activeItem, width, (Style() & HDS_FULLDRAG) != 0);
        return;
    }
    if (mode == Mode::Dragging) {
        dragX = point.x - dragGrab;
        Redraw();
        return;
    }
    if (mode != Mode::Pressed)
        return;
    bool far = std::abs(point.x - pressPoint.x) > kDragThreshold;
    if (far && (Style() & HDS_DRAGDROP) && !dragRefused) {
        HDITEMW item{};
        item.mask = HDI_ORDER;
        item.iOrder = OrderOf(activeItem);
        bool refused = Notify(HDN_BEGINDRAG, activeItem, &item) != 0;
        if (destroyed || mode != Mode::Pressed)
            return;
        if (refused) {
            dragRefused = true;
        } else {
            mode = Mode::Dragging;
            dragX = point.x - dragGrab;
            Redraw();
            return;
        }
    }
    RECT rect = ItemRect(activeItem);
    bool inside = PtInRect(&rect, point) != FALSE;
    if ((Style() & HDS_BUTTONS) && inside != pressedLook) {
        pressedLook = inside;
        Redraw();
    }
}

void HeaderState::OnButtonUp(POINT point)
{
    if (mode == Mode::Tracking) {
        EndTrack(point, false);
        return;
    }
    if (mode == Mode::Dragging) {
        EndDrag(point);
        return;
    }
    if (mode != Mode::Pressed)
        return;
    int index = activeItem;
    RECT rect = ItemRect(index);
    mode = Mode::None;
    activeItem = -1;
    dragRefused = false;
    ReleaseCapture();
    Redraw();
    if ((Style() & HDS_BUTTONS) && PtInRect(&rect, point))
        Notify(HDN_ITEMCLICKW, index, nullptr);
}

// Tap-and-hold: the press ends without a click, and the notify window hears NM_RCLICK;
// unanswered, the hold goes on to the parent as WM_CONTEXTMENU.
LRESULT HeaderState::OnContextMenu(WPARAM wParam, LPARAM lParam)
{
    if (HWND(static_cast<DWORD>(wParam)) == hwnd) {
        if (mode == Mode::Pressed)
            OnCaptureLost();
        NMHDR told{};
        told.hwndFrom = hwnd;
        told.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
        told.code = NM_RCLICK;
        if (IsWindow(notify) && SendMessageW(notify, WM_NOTIFY, told.idFrom, reinterpret_cast<LPARAM>(&told)))
            return 0;
        if (destroyed)
            return 0;
    }
    return DefWindowProcW(hwnd, WM_CONTEXTMENU, wParam, lParam);
}

// Another window took the stylus: a resize goes back to where it started, a drag or a
// press ends without a word.
void HeaderState::OnCaptureLost()
{
    if (mode == Mode::None)
        return;
    Mode was = mode;
    int index = activeItem;
    mode = Mode::None;
    activeItem = -1;
    dragRefused = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (was == Mode::Tracking)
        SetWidth(index, trackStartWidth, (Style() & HDS_FULLDRAG) != 0);
    Redraw();
}

void HeaderState::BeginTrack(int index, POINT point)
{
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = items[static_cast<size_t>(index)].width;
    if (Notify(HDN_BEGINTRACKW, index, &item) || destroyed || !IsIndex(index))
        return;
    mode = Mode::Tracking;
    activeItem = index;
    trackStartWidth = items[static_cast<size_t>(index)].width;
    trackGrab = point.x - ItemRect(index).right;
    SetCapture(hwnd);
}

void HeaderState::EndTrack(POINT, bool cancel)
{
    int index = activeItem;
    int width = items[static_cast<size_t>(index)].width;
    bool full = (Style() & HDS_FULLDRAG) != 0;
    mode = Mode::None;
    activeItem = -1;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    if (!cancel && Notify(HDN_ENDTRACKW, index, &item))
        cancel = true;
    if (destroyed || !IsIndex(index))
        return;
    if (!full)
        items[static_cast<size_t>(index)].width = trackStartWidth;
    SetWidth(index, cancel ? trackStartWidth : width, true);
    Redraw();
}

// The item lands at the boundary nearest the stylus; the order index it then takes counts
// the items left of that boundary without itself.
void HeaderState::EndDrag(POINT point)
{
    int index = activeItem;
    int slot = DropPosition(point.x);
    int from = OrderOf(index);
    int target = slot > from ? slot - 1 : slot;
    mode = Mode::None;
    activeItem = -1;
    dragRefused = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    HDITEMW item{};
    item.mask = HDI_ORDER;
    item.iOrder = target;
    if (Notify(HDN_ENDDRAG, index, &item) || destroyed)
        return;
    if (IsIndex(index))
        MoveToOrder(index, target);
}

}  // namespace platform
