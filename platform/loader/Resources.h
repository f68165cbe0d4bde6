// Resources of a loaded module: strings, menus, accelerators, bitmaps, icons and dialog
// templates. A null module means the running program itself.
#pragma once

#include "core/WinTypes.h"

#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

// Copies the string into buffer: at most size - 1 characters, always terminated. Returns
// the characters copied; 0 when the module has no such string (the buffer then holds the
// empty text) or size is below 1.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);

// The resource of that name (MAKEINTRESOURCEW(id), "#id" or a text, compared without case)
// and type (RT_*). Null with ERROR_RESOURCE_NAME_NOT_FOUND when there is none. The handle
// is valid while the module is loaded.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// A handle on the resource's bytes, which stay valid until FreeResource, also after the
// module is freed.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Releases a handle of LoadResource. Returns FALSE on success, as the platform does.
BOOL FreeResource(HGLOBAL loaded);

