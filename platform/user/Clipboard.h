// The device's clipboard: one per process, holding blocks of GlobalAlloc memory by format.
#pragma once

#include "core/GlobalMemory.h"
#include "core/WinTypes.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_UNICODETEXT = 13;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees what the clipboard holds; the window that opened it becomes its owner.
BOOL EmptyClipboard();
// The clipboard takes the block (and frees it when emptied); returns the block, or null
// when the clipboard is not open.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The block stays the clipboard's: read it between GlobalLock and GlobalUnlock.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
int CountClipboardFormats();
