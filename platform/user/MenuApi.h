// Menus: menu handles and their items, and pop-up menus tracked by stylus and keys.
//
// A menu handle names a Menu in the handle table (see Menu.h); a stale handle, or a handle
// of another kind, fails with ERROR_INVALID_MENU_HANDLE. Results for failure are those of
// the platform: -1 (0xFFFFFFFF as UINT or DWORD) from GetMenuItemCount, GetMenuItemID,
// GetMenuState, EnableMenuItem and CheckMenuItem; FALSE or null from the others.
#pragma once

#include "core/WinTypes.h"

#include <cstdint>

// Item flags (AppendMenuW, InsertMenuW, ModifyMenuW, GetMenuState).
constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_USECHECKBITMAPS = 0x0200;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_DEFAULT = 0x1000;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_RIGHTJUSTIFY = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;
// The check of an item drawn as a dot (CheckMenuRadioItem sets it).
constexpr UINT MFT_RADIOCHECK = 0x0200;

// TrackPopupMenu(Ex) flags.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_HORIZONTAL = 0x0000;
constexpr UINT TPM_VERTICAL = 0x0040;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// What TrackPopupMenuEx keeps the menu clear of, in screen coordinates.
struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
};
using LPTPMPARAMS = TPMPARAMS*;

constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401;
constexpr DWORD ERROR_POPUP_ALREADY_ACTIVE = 1446;
constexpr DWORD ERROR_MENU_ITEM_NOT_FOUND = 1456;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the pop-ups of its items.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// A menu of a module (a null module is the program itself); every call makes a new menu.
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);

// newItem is the command, or the pop-up's HMENU value with MF_POPUP. The text is copied.
// MF_BITMAP and MF_OWNERDRAW items are not supported (ERROR_NOT_SUPPORTED).
BOOL AppendMenuW(HMENU menu, UINT flags, std::uintptr_t newItem, LPCWSTR text);
// Inserts before the item (by command or position); position -1 or past the end appends.
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, std::uintptr_t newItem, LPCWSTR text);
// Replaces the item; a pop-up it held is destroyed unless it is the new item's pop-up.
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, std::uintptr_t newItem, LPCWSTR text);
// DeleteMenu destroys the item's pop-up; RemoveMenu keeps it for the caller.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);

// Both return the previous state (MF_GRAYED/MF_DISABLED, MF_CHECKED) or -1.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// Checks one item of first..last with a dot and unchecks the others of the range.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);

int GetMenuItemCount(HMENU menu);
// The command of the item at a position; -1 for a pop-up item or a bad position.
UINT GetMenuItemID(HMENU menu, int position);
// The item's flags; for a pop-up item its item count in the high byte.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
// Copies the label ("&" and "\t" kept) into buffer; with a null buffer, returns its length.
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int maxCount, UINT flags);

// Makes one item of the menu (not of its pop-ups) its default item, drawn in bold; item -1
// leaves the menu without one. GetMenuDefaultItem returns the item's command (or position)
// and -1 when there is none or it is disabled without GMDI_USEDISABLED.
constexpr UINT GMDI_USEDISABLED = 0x0001;
constexpr UINT GMDI_GOINTOPOPUPS = 0x0002;
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);

// Shows the pop-up at x, y and runs it until an item is chosen or the menu is cancelled.
// With TPM_RETURNCMD the chosen command is returned (0: cancelled) and no WM_COMMAND is
// sent; otherwise WM_COMMAND is posted to the owner and the result is TRUE.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* reservedRect);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
