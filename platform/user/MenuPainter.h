// Draws an open pop-up menu: face colour, a raised edge, the items with their marks.
#pragma once

#include "core/WinTypes.h"

#include <string>

namespace platform {

class Menu;
struct MenuLayout;

class MenuPainter {
public:
    static void Paint(HDC hdc, const Menu& menu, const MenuLayout& layout, int selected);

    // The small marks, also used by the menu bar: a tick, a dot and a right-pointing triangle.
    static void DrawCheck(HDC hdc, const RECT& box, COLORREF color, bool radio);
    static void DrawArrow(HDC hdc, int left, int middle, COLORREF color);
    // The menu font, and its bold form for an item with MF_DEFAULT.
    static HGDIOBJ ItemFont(UINT flags);
    // Text, grey with a white emboss when disabled.
    static void DrawLabel(HDC hdc, const std::u16string& text, RECT rect, UINT format, COLORREF color, bool grayed);
};

}  // namespace platform
