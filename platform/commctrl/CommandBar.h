// The command bar: a toolbar (Toolbar.h) that also holds the menu bar, combo boxes placed
// at button positions, and adornments (Adornments.h). Its buttons, tooltips and combo boxes
// send their commands to the bar's parent (its notify window); so does its menu bar.
#pragma once

#include "commctrl/Adornments.h"
#include "commctrl/Toolbar.h"

// A command bar at the top of parent, as wide as it, with the handheld's 16 x 16 images.
HWND CommandBar_Create(HINSTANCE instance, HWND parent, int id);
BOOL CommandBar_Show(HWND bar, BOOL show);
// Adds a bitmap strip of imageCount images of imageWidth x imageHeight; returns the index
// of its first image, or -1.
int CommandBar_AddBitmap(HWND bar, HINSTANCE instance, int bitmapId, int imageCount, int imageWidth,
                         int imageHeight);
// A combo box of the given width (style: CBS_* and WS_VSCROLL) at button position button
// (past the end: at the end); null on failure.
HWND CommandBar_InsertComboBox(HWND bar, HINSTANCE instance, int width, UINT style, WORD id, WORD button);
// The menu bar of menu menuId of instance at button position button. A bar has one menu
// bar: inserting another replaces it. The bar destroys the menus it loaded.
BOOL CommandBar_InsertMenubar(HWND bar, HINSTANCE instance, WORD menuId, WORD button);
// As CommandBar_InsertMenubar with a menu named by text or number, or (instance null) a
// menu handle in menuName, which stays the caller's.
BOOL CommandBar_InsertMenubarEx(HWND bar, HINSTANCE instance, LPWSTR menuName, WORD button);
// Shows the menu again after its items changed.
BOOL CommandBar_DrawMenuBar(HWND bar, WORD button);
// The menu of the menu bar at button position button, or null.
HMENU CommandBar_GetMenu(HWND bar, WORD button);
// Adds the close button (always) and, with CMDBAR_OK or CMDBAR_HELP, those buttons at the
// bar's right end; reserved must be 0.
BOOL CommandBar_AddAdornments(HWND bar, DWORD flags, DWORD reserved);
int CommandBar_Height(HWND bar);

inline BOOL CommandBar_AddButtons(HWND bar, UINT count, const TBBUTTON* buttons)
{
    return static_cast<BOOL>(SendMessageW(bar, TB_ADDBUTTONSW, count, reinterpret_cast<LPARAM>(buttons)));
}
inline BOOL CommandBar_InsertButton(HWND bar, int index, const TBBUTTON* button)
{
    return static_cast<BOOL>(
        SendMessageW(bar, TB_INSERTBUTTONW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)));
}
// One text for each button that is not a separator, in order; the texts are copied.
inline BOOL CommandBar_AddToolTips(HWND bar, UINT count, const WCHAR* const* tips)
{
    return static_cast<BOOL>(SendMessageW(bar, TB_SETTOOLTIPS, count, reinterpret_cast<LPARAM>(tips)));
}
inline BOOL CommandBar_Destroy(HWND bar)
{
    return DestroyWindow(bar);
}
inline BOOL CommandBar_IsVisible(HWND bar)
{
    return IsWindowVisible(bar);
}

namespace platform {
// A command bar for a host that places it itself (the command bands): not aligned in its
// parent, not sized by itself, hidden until placed.
HWND CreateHostedCommandBar(HINSTANCE instance, HWND parent, int id);
}  // namespace platform
