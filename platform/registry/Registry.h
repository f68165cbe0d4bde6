// The device registry: keys under the three roots, each holding named values of a type and
// bytes kept exactly as written. Everything lives in one SQLite file in the device directory,
// so several processes of one device share it and every write is atomic.
//
// Not supported: security attributes, key classes, volatile keys, notifications, last-write
// times (RegEnumKeyExW reports zero), and access checks: as on the handheld, the access mask
// of create and open is accepted and ignored, so every handle may read and write.
#pragma once

#include "core/DateTime.h"
#include "core/WinTypes.h"

#include <string>

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_DWORD_LITTLE_ENDIAN = 4;
constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
constexpr DWORD REG_LINK = 6;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_RESOURCE_LIST = 8;
constexpr DWORD REG_QWORD = 11;
constexpr DWORD REG_QWORD_LITTLE_ENDIAN = 11;

// Dispositions reported by RegCreateKeyExW.
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Key options.
constexpr DWORD REG_OPTION_RESERVED = 0;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_OPTION_VOLATILE = 1;

// Access rights (accepted and ignored, see above).
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_EXECUTE = 0x20019;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Limits: longer names and bigger values are rejected with ERROR_INVALID_PARAMETER.
constexpr DWORD REG_MAX_KEY_NAME = 255;         // one part of a key path, in characters
constexpr DWORD REG_MAX_KEY_PATH = 32767;       // a whole subkey path, in characters
constexpr DWORD REG_MAX_VALUE_NAME = 16383;     // in characters
constexpr DWORD REG_MAX_VALUE_SIZE = 1u << 20;  // in bytes

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR className, DWORD options,
                     REGSAM access, void* security, PHKEY result, LPDWORD disposition);
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCloseKey(HKEY key);
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
LONG RegFlushKey(HKEY key);
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
                   LPWSTR className, LPDWORD classLength, FILETIME* lastWriteTime);

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize);
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);
LONG RegDeleteValueW(HKEY key, LPCWSTR name);
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
                   LPDWORD type, LPBYTE data, LPDWORD dataSize);

namespace platform {

// Closes the process's connection to the registry file. Open keys stay valid; the next call
// reopens the file. A process that forks must call this first, because a database connection
// must not be carried into a child.
void CloseRegistry();

// The registry file of the current device directory.
std::string RegistryFilePath();

// RegCreateKeyExW that, when the key is new, also writes one value into it (as
// RegSetValueExW would) in the same transaction: a key whose existence marks an event (a
// program's first run) is never seen without its value, even when the process dies
// between the two. An existing key is opened and left as it is.
LONG CreateKeyWithFirstValue(HKEY key, LPCWSTR subKey, LPCWSTR valueName, DWORD type, const BYTE* data, DWORD size,
                             PHKEY result, LPDWORD disposition);

}  // namespace platform
