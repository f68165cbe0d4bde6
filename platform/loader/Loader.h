// Loading modules by name: the platform's LoadLibraryW and its companions over the
// dynamic linker. "NAME.dll" (or a bare "NAME") is the file NAME.so in the program's own
// directory, else in the device's module directory (DEVICE/Windows); never in the current
// directory, and a name holding a path separator or ".." is refused.
#pragma once

#include "core/WinTypes.h"

using FARPROC = void (*)();

// Loads the module, or counts one more reference to it when it is loaded. Null on failure,
// with the last error: ERROR_MOD_NOT_FOUND (no such module, or a library it needs is
// missing), ERROR_BAD_FORMAT (not a loadable module), ERROR_INVALID_PARAMETER (the name is
// empty or reaches outside the module directories).
HMODULE LoadLibraryW(LPCWSTR name);
// Drops one reference; the module is unloaded when none is left. Resources taken from it
// before stay valid.
BOOL FreeLibrary(HMODULE module);
// An export of the module itself (not of libraries it uses); null with ERROR_PROC_NOT_FOUND
// when it has none of that name.
FARPROC GetProcAddress(HMODULE module, const char* name);
// The same with the name in UTF-16, as the handheld's own GetProcAddressW takes it.
FARPROC GetProcAddressW(HMODULE module, LPCWSTR name);
// A module that is already loaded, without counting a reference; null (the running program
// itself) gives the program's own module.
HMODULE GetModuleHandleW(LPCWSTR name);
// The full path of the module's file; truncated and terminated when the buffer is too small
// (then the result is size and the last error ERROR_INSUFFICIENT_BUFFER).
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

