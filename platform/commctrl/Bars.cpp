/*
 * DockBar rewrites a bar's WINDOWPOS during WM_WINDOWPOSCHANGING as its CCS_* styles ask.
 * RedockBar calls SetWindowPos with no move and no resize only to send that message again, so the
 * bar takes its place anew, for example after its parent changes size.
 */
#include "commctrl/Bars.h"

namespace platform {

void DockBar(HWND bar, WINDOWPOS& pos, int height, DWORD defaultAlign)
{
    DWORD style = static_cast<DWORD>(GetWindowLongW(bar, GWL_STYLE));
    RECT parent{};
    if (!GetClientRect(GetParent(bar), &parent))
        return;
    if (!(style & CCS_NORESIZE)) {
        pos.cy = height;
        if (!(style & CCS_NOPARENTALIGN))
            pos.cx = parent.right - parent.left;
    }
    if (style & CCS_NOPARENTALIGN)
        return;
    pos.x = 0;
    // CCS_BOTTOM is 3 and covers both low bits, so the mask yields 0, CCS_TOP, CCS_NOMOVEY or
    // CCS_BOTTOM; with CCS_NOMOVEY alone, y is left unchanged.
    DWORD align = style & CCS_BOTTOM;
    if (align == 0)
        align = defaultAlign;
    if (align == CCS_TOP)
        pos.y = 0;
    else if (align == CCS_BOTTOM)
        pos.y = parent.bottom - pos.cy;
}

void RedockBar(HWND bar)
{
    SetWindowPos(bar, HWND(), 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace platform
