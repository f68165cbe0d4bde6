// The stylus on the toolbar. A press on an enabled button presses it (TBSTATE_PRESSED, the
// stylus captured); the button looks pressed while the stylus is over it, and a release
// over it checks or unchecks a TBSTYLE_CHECK button and sends WM_COMMAND (the command,
// BN_CLICKED, the toolbar) to the notify window. A tap-and-hold while a button is pressed
// shows the button's tooltip below it until the stylus lifts; the release still counts, so
// moving off the button first is how a user reads the tip without the command. A hold on a
// button without a tip, or elsewhere, goes on to the parent as WM_CONTEXTMENU. Presses on
// the adornments are theirs.
#include "commctrl/ToolbarState.h"

#include "commctrl/ToolTip.h"

namespace platform {

void ToolbarState::OnButtonDown(POINT point)
{
    if (pressed >= 0 || adornments.Pressing())
        return;
    if (adornments.Press(point)) {
        SetCapture(hwnd);
        Redraw();
        return;
    }
    int index = ButtonAt(point);
    if (index < 0 || !buttons[static_cast<size_t>(index)].IsEnabled())
        return;
    pressed = index;
    pressedInside = true;
    buttons[static_cast<size_t>(index)].state |= TBSTATE_PRESSED;
    SetCapture(hwnd);
    Redraw();
}

void ToolbarState::OnMouseMove(POINT point)
{
    if (adornments.Pressing()) {
        if (adornments.Move(point))
            Redraw();
        return;
    }
    if (pressed < 0)
        return;
    RECT rect = ItemRect(pressed);
    bool inside = PtInRect(&rect, point) != FALSE;
    if (inside == pressedInside)
        return;
    pressedInside = inside;
    ToolbarButton& button = buttons[static_cast<size_t>(pressed)];
    if (inside)
        button.state |= TBSTATE_PRESSED;
    else
        button.state &= static_cast<BYTE>(~TBSTATE_PRESSED);
    Redraw();
}

void ToolbarState::OnButtonUp(POINT point)
{
    if (adornments.Pressing()) {
        adornments.Release(point, notify, hwnd);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        Redraw();
        return;
    }
    if (pressed < 0)
        return;
    int index = pressed;
    pressed = -1;
    HideTip();
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (destroyed || !IsIndex(index))
        return;
    ToolbarButton& button = buttons[static_cast<size_t>(index)];
    button.state &= static_cast<BYTE>(~TBSTATE_PRESSED);
    Redraw();
    RECT rect = ItemRect(index);
    if (!PtInRect(&rect, point) || !button.IsEnabled())
        return;
    if (button.style & TBSTYLE_CHECK) {
        // A button of a group stays checked when tapped again; a lone one toggles.
        bool check = (button.style & TBSTYLE_GROUP) || !(button.state & TBSTATE_CHECKED);
        if (check)
            CheckInGroup(index);
        button.state = check ? static_cast<BYTE>(button.state | TBSTATE_CHECKED)
                             : static_cast<BYTE>(button.state & ~TBSTATE_CHECKED);
    }
    int command = button.command;
    if (IsWindow(notify))
        SendMessageW(notify, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), static_cast<LPARAM>(hwnd.value));
}

// Another window took the stylus: the press ends without a command.
void ToolbarState::OnCaptureLost()
{
    HideTip();
    if (adornments.Cancel())
        Redraw();
    if (pressed < 0)
        return;
    if (IsIndex(pressed))
        buttons[static_cast<size_t>(pressed)].state &= static_cast<BYTE>(~TBSTATE_PRESSED);
    pressed = -1;
    Redraw();
}

LRESULT ToolbarState::OnContextMenu(WPARAM wParam, LPARAM lParam)
{
    if (HWND(static_cast<DWORD>(wParam)) == hwnd && pressed >= 0 && TipOf(pressed)) {
        ShowTip(pressed);
        return 0;
    }
    return DefWindowProcW(hwnd, WM_CONTEXTMENU, wParam, lParam);
}

void ToolbarState::ShowTip(int index)
{
    const std::u16string* text = TipOf(index);
    if (!text)
        return;
    if (!IsWindow(tip))
        tip = ToolTip::Create(hwnd);
    RECT rect = ItemRect(index);
    MapWindowPoints(hwnd, HWND(), reinterpret_cast<POINT*>(&rect), 2);
    ToolTip::Show(tip, *text, rect);
}

void ToolbarState::HideTip()
{
    ToolTip::Hide(tip);
}

}  // namespace platform
