/*
 * Measures a pop-up menu into item rectangles and an overall size, and maps a client point back to
 * an item index. Measure stacks the items top to bottom in a memory DC. It tracks the widest
 * label, in each item's own font, and the widest key text, in the system font. Once the width is
 * known it sets the shared right edge of every item. ItemAt hit-tests against those rectangles.
 */
#include "user/MenuLayout.h"

#include "gdi/Gdi.h"
#include "user/Menu.h"
#include "user/MenuPainter.h"

#include <algorithm>

namespace platform {

namespace {

int TextWidth(HDC hdc, const std::u16string& text, UINT format)
{
    if (text.empty())
        return 0;
    RECT rect{0, 0, 0, 0};
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT | DT_SINGLELINE);
    return rect.right - rect.left;
}

}  // namespace

// FIXME: MF_MENUBREAK columns are laid out as one column.
MenuLayout MenuLayout::Measure(const Menu& menu)
{
    MenuLayout layout;
    // The memory DC is used only for measuring text and is released once the loop ends.
    HDC hdc = CreateCompatibleDC(HDC());
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    int labelWidth = 0;
    int keyWidth = 0;
    int top = kEdge + kInset;
    for (const MenuEntry& entry : menu.items) {
        int height = entry.IsSeparator() ? kSeparatorHeight : kItemHeight;
        // The right edge stays 0 until all labels are measured; the loop after the width is
        // computed fills it in.
        layout.items.push_back(RECT{kEdge + kInset, top, 0, top + height});
        top += height;
        if (entry.IsSeparator())
            continue;
        SelectObject(hdc, MenuPainter::ItemFont(entry.flags));
        labelWidth = std::max(labelWidth, TextWidth(hdc, entry.Label(), 0));
        // Key texts are measured in the plain system font even when the label was bold.
        SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        keyWidth = std::max(keyWidth, TextWidth(hdc, entry.KeyText(), DT_NOPREFIX));
    }
    SelectObject(hdc, oldFont);
    DeleteDC(hdc);

    // Example: labelWidth 60 and keyWidth 30 give 15+60+14+30+14 = 133 and a width of max(48, 139)
    // = 139. That puts keyRight at 139-3-14 = 122.
    int content = kCheckWidth + labelWidth + (keyWidth ? kKeyGap + keyWidth : 0) + kArrowWidth;
    layout.width = std::max(kMinWidth, content + 2 * (kEdge + kInset));
    // top already includes the upper edge and inset, so only the lower pair is added.
    layout.height = top + kInset + kEdge;
    layout.keyRight = layout.width - kEdge - kInset - kArrowWidth;
    for (RECT& item : layout.items)
        item.right = layout.width - kEdge - kInset;
    return layout;
}

int MenuLayout::ItemAt(POINT client) const
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (PtInRect(&items[i], client))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace platform
