// The stylus and the keys on the list view. A press takes the focus and selects the item
// under it (a press on no item clears the selection); its release sends NM_CLICK. A double
// tap sends NM_DBLCLK and, on an item, LVN_ITEMACTIVATE; a tap-and-hold sends NM_RCLICK
// (passed on as WM_CONTEXTMENU when the parent leaves it unanswered) and no NM_CLICK
// follows. A press on an item moved beyond a few pixels sends LVN_BEGINDRAG. Each of them
// carries the item and the column under the stylus and the point (NMITEMACTIVATE, with
// LVKF_ALT, LVKF_CONTROL and LVKF_SHIFT for the keys held).
// Every key first goes to the parent as LVN_KEYDOWN; then Up, Down, Page Up, Page Down,
// Home and End move the focus and the selection and scroll it into view, Space selects the
// focused item and Enter sends NM_RETURN and LVN_ITEMACTIVATE.
//
// Not supported: incremental search by typed characters, Ctrl and Shift selection of
// several items by keys and stylus, marquee selection, LVS_EX_TRACKSELECT,
// LVS_EX_ONECLICKACTIVATE, LVS_EX_TWOCLICKACTIVATE, label editing.
#include "commctrl/ListViewState.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// How far the stylus moves on an item before the press becomes a drag.
constexpr int kDragThreshold = 5;

UINT KeyFlags()
{
    UINT flags = 0;
    if (GetKeyState(VK_MENU) < 0)
        flags |= LVKF_ALT;
    if (GetKeyState(VK_CONTROL) < 0)
        flags |= LVKF_CONTROL;
    if (GetKeyState(VK_SHIFT) < 0)
        flags |= LVKF_SHIFT;
    return flags;
}

}  // namespace

// NM_CLICK, NM_DBLCLK, NM_RCLICK and LVN_ITEMACTIVATE with what lies under the point.
LRESULT ListViewState::NotifyActivate(UINT code, POINT point) const
{
    LVHITTESTINFO hit{point, 0, -1, -1};
    HitTest(hit, true);
    NMITEMACTIVATE told{};
    told.iItem = hit.iItem;
    told.iSubItem = hit.iSubItem;
    told.ptAction = point;
    told.lParam = IsIndex(hit.iItem) ? items[static_cast<size_t>(hit.iItem)].param : 0;
    told.uKeyFlags = KeyFlags();
    return Notify(code, told.hdr);
}

void ListViewState::SelectByStylus(int index)
{
    if (index < 0) {
        if (selectedCount > 0)
            SetItemState(-1, 0, LVIS_SELECTED);
        return;
    }
    SelectOnly(index);
}

void ListViewState::OnButtonDown(POINT point, bool doubleTap)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (destroyed)
        return;
    LVHITTESTINFO hit{point, 0, -1, 0};
    int index = HitTest(hit, false);
    press = Press{};
    press.down = true;
    press.point = point;
    press.item = index;
    SetCapture(hwnd);
    SelectByStylus(index);
    if (destroyed || !doubleTap)
        return;
    press.doubleTap = true;
    NotifyActivate(NM_DBLCLK, point);
    if (!destroyed && index >= 0)
        NotifyActivate(LVN_ITEMACTIVATE, point);
}

void ListViewState::OnMouseMove(POINT point)
{
    if (!press.down || press.held || press.dragged || press.doubleTap || press.item < 0)
        return;
    if (std::abs(point.x - press.point.x) <= kDragThreshold && std::abs(point.y - press.point.y) <= kDragThreshold)
        return;
    press.dragged = true;
    NMLISTVIEW told{};
    told.iItem = press.item;
    told.ptAction = press.point;
    told.lParam = IsIndex(press.item) ? items[static_cast<size_t>(press.item)].param : 0;
    Notify(LVN_BEGINDRAG, told.hdr);
}

void ListViewState::OnButtonUp(POINT point)
{
    if (!press.down)
        return;
    Press ended = press;
    press = Press{};
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (ended.held || ended.dragged || ended.doubleTap || destroyed)
        return;
    NotifyActivate(NM_CLICK, point);
}

// Tap-and-hold: the point comes in screen coordinates. A hold on the header belongs to it
// and goes on to the parent.
LRESULT ListViewState::OnContextMenu(WPARAM wParam, LPARAM lParam)
{
    if (HWND(static_cast<DWORD>(wParam)) != hwnd)
        return DefWindowProcW(hwnd, WM_CONTEXTMENU, wParam, lParam);
    POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    ScreenToClient(hwnd, &point);
    if (press.down)
        press.held = true;
    if (NotifyActivate(NM_RCLICK, point) || destroyed)
        return 0;
    return DefWindowProcW(hwnd, WM_CONTEXTMENU, wParam, lParam);
}

void ListViewState::OnCaptureLost()
{
    press = Press{};
}

// Page Down goes to the last row wholly in view, or a page further when the focus is
// already there; Page Up likewise upwards.
int ListViewState::KeyTarget(UINT key) const
{
    int last = Count() - 1;
    int focus = focusIndex;
    int page = std::max(1, CountPerPage());
    switch (key) {
    case VK_UP:
        return focus < 0 ? 0 : std::max(0, focus - 1);
    case VK_DOWN:
        return focus < 0 ? 0 : std::min(last, focus + 1);
    case VK_HOME:
        return 0;
    case VK_END:
        return last;
    case VK_PRIOR:
        if (focus < 0)
            return 0;
        return std::max(0, focus > topIndex ? topIndex : focus - page + 1);
    case VK_NEXT: {
        if (focus < 0)
            return 0;
        int bottom = topIndex + page - 1;
        return std::min(last, focus < bottom ? bottom : focus + page - 1);
    }
    case VK_SPACE:
        return focus;
    default:
        return -1;
    }
}

void ListViewState::SelectByKey(int index)
{
    SelectOnly(index);
    if (!destroyed)
        EnsureVisible(index, false);
}

void ListViewState::OnKeyDown(UINT key)
{
    NMLVKEYDOWN told{};
    told.wVKey = static_cast<WORD>(key);
    Notify(LVN_KEYDOWN, told.hdr);
    if (destroyed || Count() == 0)
        return;
    if (key == VK_RETURN) {
        if (focusIndex < 0)
            return;
        NMHDR enter{};
        if (!Notify(NM_RETURN, enter) && !destroyed) {
            NMITEMACTIVATE activate{};
            activate.iItem = focusIndex;
            activate.lParam = items[static_cast<size_t>(focusIndex)].param;
            activate.uKeyFlags = KeyFlags();
            Notify(LVN_ITEMACTIVATE, activate.hdr);
        }
        return;
    }
    int target = KeyTarget(key);
    if (target < 0 || !IsIndex(target))
        return;
    bool selected = (items[static_cast<size_t>(target)].state & LVIS_SELECTED) != 0;
    if (target != focusIndex || !selected)
        SelectByKey(target);
    else
        EnsureVisible(target, false);
}

void ListViewState::OnFocus(bool gained)
{
    hasFocus = gained;
    NMHDR told{};
    Notify(gained ? NM_SETFOCUS : NM_KILLFOCUS, told);
    if (!destroyed)
        InvalidateAll();
}

}  // namespace platform
