/*
 * Paints an open pop-up from its MenuLayout. Paint fills the face and draws the raised edge, then
 * hands each item rectangle to PaintItem. PaintItem draws a separator as a shadow and highlight
 * line pair. Otherwise it draws the selection fill, check or radio mark, label, right-aligned key
 * text and sub-menu arrow. Label and arrow positions come from layout.keyRight, so the layout must
 * have been measured from the same menu.
 */
#include "user/MenuPainter.h"

#include "gdi/Gdi.h"
#include "user/Menu.h"
#include "user/MenuLayout.h"

#include <algorithm>

namespace platform {

namespace {

void Line(HDC hdc, int x1, int y1, int x2, int y2, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveToEx(hdc, x1, y1, nullptr);
    LineTo(hdc, x2, y2);
    // The old pen is selected back first because a pen still selected into a DC cannot be deleted.
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void PaintSeparator(HDC hdc, const RECT& item)
{
    // For an item from 10 to 17, middle is 12: shadow on row 12, highlight on row 13.
    int middle = (item.top + item.bottom) / 2 - 1;
    Line(hdc, item.left + 1, middle, item.right - 1, middle, GetSysColor(COLOR_3DSHADOW));
    Line(hdc, item.left + 1, middle + 1, item.right - 1, middle + 1, GetSysColor(COLOR_3DHILIGHT));
}

void PaintItem(HDC hdc, const MenuEntry& entry, const MenuLayout& layout, const RECT& item, bool selected)
{
    if (entry.IsSeparator()) {
        PaintSeparator(hdc, item);
        return;
    }
    bool grayed = (entry.flags & MF_GRAYED) != 0;
    // A grayed item never shows the highlight, even when its index is the selected one.
    selected = selected && !grayed;
    if (selected)
        FillRect(hdc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
    COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    int middle = (item.top + item.bottom) / 2;
    if (entry.flags & MF_CHECKED) {
        RECT box{item.left, item.top, item.left + MenuLayout::kCheckWidth, item.bottom};
        // A grayed check is drawn twice: highlight offset one pixel down-right, then gray text
        // colour on top.
        if (grayed)
            MenuPainter::DrawCheck(hdc, RECT{box.left + 1, box.top + 1, box.right + 1, box.bottom + 1},
                                   GetSysColor(COLOR_3DHILIGHT), entry.flags & MFT_RADIOCHECK);
        MenuPainter::DrawCheck(hdc, box, grayed ? GetSysColor(COLOR_GRAYTEXT) : text, entry.flags & MFT_RADIOCHECK);
    }
    // The key text is drawn right-aligned into this same rectangle, so it ends at keyRight, where
    // Measure reserved room.
    RECT label{item.left + MenuLayout::kCheckWidth, item.top, layout.keyRight, item.bottom};
    HGDIOBJ oldFont = SelectObject(hdc, MenuPainter::ItemFont(entry.flags));
    MenuPainter::DrawLabel(hdc, entry.Label(), label, DT_LEFT, text, grayed);
    // Key text goes out in the system font Paint selected, matching how Measure sized it.
    SelectObject(hdc, oldFont);
    std::u16string keys = entry.KeyText();
    if (!keys.empty())
        MenuPainter::DrawLabel(hdc, keys, label, DT_RIGHT | DT_NOPREFIX, text, grayed);
    if (entry.IsPopup())
        MenuPainter::DrawArrow(hdc, layout.keyRight + MenuLayout::kArrowWidth / 2 - 1, middle,
                               grayed ? GetSysColor(COLOR_GRAYTEXT) : text);
}

}  // namespace

void MenuPainter::Paint(HDC hdc, const Menu& menu, const MenuLayout& layout, int selected)
{
    RECT all{0, 0, layout.width, layout.height};
    FillRect(hdc, &all, GetSysColorBrush(COLOR_MENU));
    DrawEdge(hdc, &all, EDGE_RAISED, BF_RECT);
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    // Transparent mode keeps text from painting its own background over the highlight fill.
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    // If the menu gained or lost items since it was measured, only indices with both an entry and
    // a rectangle are painted.
    size_t count = std::min(menu.items.size(), layout.items.size());
    for (size_t i = 0; i < count; ++i)
        PaintItem(hdc, menu.items[i], layout, layout.items[i], static_cast<int>(i) == selected);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);
}

// Made once and kept for the process, like the stock font it is made from.
HGDIOBJ MenuPainter::ItemFont(UINT flags)
{
    HGDIOBJ plain = GetStockObject(SYSTEM_FONT);
    if (!(flags & MF_DEFAULT))
        return plain;
    // Created on the first default item. If creation fails, bold stays null and the plain font is
    // returned from then on.
    static HFONT bold = [plain] {
        LOGFONTW logFont{};
        GetObjectW(plain, sizeof logFont, &logFont);
        logFont.lfWeight = FW_BOLD;
        return CreateFontIndirectW(&logFont);
    }();
    return bold ? HGDIOBJ(bold) : plain;
}

// A tick of two strokes, three pixels thick, centred in the box; or a dot of 6 pixels.
void MenuPainter::DrawCheck(HDC hdc, const RECT& box, COLORREF color, bool radio)
{
    int cx = (box.left + box.right) / 2;
    int cy = (box.top + box.bottom) / 2;
    if (radio) {
        HBRUSH brush = CreateSolidBrush(color);
        HPEN pen = CreatePen(PS_SOLID, 1, color);
        HGDIOBJ oldBrush = SelectObject(hdc, brush);
        HGDIOBJ oldPen = SelectObject(hdc, pen);
        // Bounding box from cx-3 to cx+3 in each direction.
        Ellipse(hdc, cx - 3, cy - 3, cx + 3, cy + 3);
        SelectObject(hdc, oldBrush);
        SelectObject(hdc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
        return;
    }
    // Three passes one row apart thicken both strokes; the long stroke rises from the short
    // stroke's end to (cx+4, cy-4).
    for (int dy = 0; dy < 3; ++dy) {
        Line(hdc, cx - 3, cy - 1 + dy, cx - 1, cy + 1 + dy, color);
        Line(hdc, cx - 1, cy + 1 + dy, cx + 4, cy - 4 + dy, color);
    }
}

// A solid triangle 4 pixels wide and 7 high, its point to the right.
void MenuPainter::DrawArrow(HDC hdc, int left, int middle, COLORREF color)
{
    for (int column = 0; column < 4; ++column)
        Line(hdc, left + column, middle - 3 + column, left + column, middle + 4 - column, color);
}

void MenuPainter::DrawLabel(HDC hdc, const std::u16string& text, RECT rect, UINT format, COLORREF color, bool grayed)
{
    format |= DT_SINGLELINE | DT_VCENTER;
    int count = static_cast<int>(text.size());
    if (grayed) {
        RECT emboss = rect;
        // The highlight copy is drawn first, one pixel down-right, then the gray text over it.
        OffsetRect(&emboss, 1, 1);
        SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextW(hdc, text.c_str(), count, &emboss, format);
        color = GetSysColor(COLOR_GRAYTEXT);
    }
    SetTextColor(hdc, color);
    DrawTextW(hdc, text.c_str(), count, &rect, format);
}

}  // namespace platform
