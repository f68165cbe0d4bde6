// The toolbar's layout: one row of buttons from the indent on, separators between them,
// windows hosted over their separators, and the adornments at the right end, with what
// does not fit left of them left out (never drawn under them); all centred
// in the bar's height below the divider (a bar without CCS_NODIVIDER keeps two pixels at
// its top for it).
#include "commctrl/ToolbarState.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kSeparatorWidth = 6;
constexpr int kWidestSeparator = 0x7FFF;
// Around the buttons, above and below; and what a button adds to its image.
constexpr int kPad = 2;
constexpr int kButtonExtraWidth = 7;
constexpr int kButtonExtraHeight = 6;
constexpr int kDividerHeight = 2;

int WindowHeight(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect.bottom - rect.top;
}

}  // namespace

SIZE ToolbarState::ButtonSize() const
{
    if (buttonSize.cx > 0 && buttonSize.cy > 0)
        return buttonSize;
    return SIZE{bitmapSize.cx + kButtonExtraWidth, bitmapSize.cy + kButtonExtraHeight};
}

int ToolbarState::Height() const
{
    int height = ButtonSize().cy;
    for (const ToolbarButton& button : buttons)
        if (IsWindow(button.hosted) && !button.IsHidden())
            height = std::max(height, WindowHeight(button.hosted));
    int divider = (Style() & CCS_NODIVIDER) ? 0 : kDividerHeight;
    return divider + height + 2 * kPad;
}

RECT ToolbarState::ItemRect(int index) const
{
    RECT client;
    GetClientRect(hwnd, &client);
    int divider = (Style() & CCS_NODIVIDER) ? 0 : kDividerHeight;
    SIZE size = ButtonSize();
    int top = divider + (client.bottom - divider - size.cy) / 2;
    int left = indent;
    for (int i = 0; i < Count(); ++i) {
        const ToolbarButton& button = buttons[static_cast<size_t>(i)];
        int width = 0;
        if (!button.IsHidden())
            width = !button.IsSeparator() ? size.cx
                                          : (button.image > 0 ? std::min(button.image, kWidestSeparator) : kSeparatorWidth);
        if (i == index)
            return RECT{left, top, left + width, top + size.cy};
        left += width;
    }
    return RECT{};
}

// Without adornments a bar narrower than its items just cuts them at its edge.
bool ToolbarState::Fits(int index) const
{
    int adorned = adornments.Width(Font());
    if (adorned == 0)
        return true;
    RECT client;
    GetClientRect(hwnd, &client);
    return ItemRect(index).right <= client.right - adorned;
}

int ToolbarState::ButtonAt(POINT point) const
{
    for (int i = 0; i < Count(); ++i) {
        const ToolbarButton& button = buttons[static_cast<size_t>(i)];
        if (button.IsSeparator() || button.IsHidden() || !Fits(i))
            continue;
        RECT rect = ItemRect(i);
        if (PtInRect(&rect, point))
            return i;
    }
    return -1;
}

void ToolbarState::Layout()
{
    if (destroyed)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    int divider = (Style() & CCS_NODIVIDER) ? 0 : kDividerHeight;
    for (int i = 0; i < Count(); ++i) {
        HWND hosted = buttons[static_cast<size_t>(i)].hosted;
        if (!IsWindow(hosted))
            continue;
        RECT rect = ItemRect(i);
        int height = WindowHeight(hosted);
        int top = divider + (client.bottom - divider - height) / 2;
        UINT show = buttons[static_cast<size_t>(i)].IsHidden() || !Fits(i) ? SWP_HIDEWINDOW : SWP_SHOWWINDOW;
        SetWindowPos(hosted, HWND(), rect.left, top, rect.right - rect.left, height,
                     SWP_NOZORDER | SWP_NOACTIVATE | show);
        if (destroyed)
            return;
    }
    adornments.Place(RECT{client.right - adornments.Width(Font()), divider, client.right, client.bottom}, Font());
    Redraw();
}

}  // namespace platform
