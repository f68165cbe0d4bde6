// The tab control's stylus and keys. A tap on a tab chooses it (TCN_SELCHANGING, which may
// refuse, then TCN_SELCHANGE) and the lifted stylus sends NM_CLICK; a tap on a scroll arrow
// moves the line of tabs by one. With the focus, the arrow keys choose the previous or next
// tab and Home and End the first and last, after TCN_KEYDOWN. The control takes the focus
// when tapped unless it has TCS_FOCUSNEVER. A tap on a tab does not capture the stylus:
// the parent may open a modal window (a message box) while it answers TCN_SELCHANGING.
//
// Not supported: tooltips (TCS_TOOLTIPS), NM_RCLICK, TCS_MULTISELECT, drags.
#include "commctrl/TabControlState.h"

namespace platform {

void TabControlState::OnButtonDown(POINT point)
{
    tapped = false;
    const TabLayout& layout = Layout();
    if (layout.scrolls && (PtInRect(&layout.leftArrow, point) || PtInRect(&layout.rightArrow, point))) {
        pressedArrow = PtInRect(&layout.leftArrow, point) ? -1 : 1;
        SetCapture(hwnd);
        Scroll(pressedArrow);
        Redraw();
        return;
    }
    int index = HitTest(point, nullptr);
    if (index < 0)
        return;
    if (!(Style() & TCS_FOCUSNEVER) && GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (destroyed)
            return;
    }
    tapped = true;
    Choose(index);
}

void TabControlState::OnButtonUp(POINT)
{
    if (pressedArrow && GetCapture() == hwnd) {
        pressedArrow = 0;
        ReleaseCapture();
        Redraw();
        return;
    }
    if (!tapped)
        return;
    tapped = false;
    Notify(NM_CLICK);
}

void TabControlState::OnKeyDown(UINT key)
{
    NMTCKEYDOWN told{};
    told.hdr.hwndFrom = hwnd;
    told.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    told.hdr.code = TCN_KEYDOWN;
    told.wVKey = static_cast<WORD>(key);
    if (IsWindow(notify))
        SendMessageW(notify, WM_NOTIFY, told.hdr.idFrom, reinterpret_cast<LPARAM>(&told));
    if (destroyed || Count() == 0)
        return;
    int target = selected;
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        target = selected > 0 ? selected - 1 : selected;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        target = selected < Count() - 1 ? selected + 1 : selected;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = Count() - 1;
        break;
    default:
        return;
    }
    if (target < 0)
        target = 0;
    if (target != selected)
        Choose(target);
}

void TabControlState::OnFocus(bool gained)
{
    hasFocus = gained;
    Redraw();
}

}  // namespace platform
