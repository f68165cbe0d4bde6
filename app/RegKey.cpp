/*
 * Holds one registry key handle. Create and CreateWithFirstValue first close any key already held,
 * then keep the new handle and the reported disposition, returning that disposition or 0.
 * WriteValue and ReadValue act on the held key and turn the platform status into 1 or 0. The
 * destructor closes whatever is still held.
 */
#include "app/RegKey.h"

#include "core/WideText.h"
#include "registry/Registry.h"

namespace {

// The size of a value whose size is given as 0: texts with their terminator, and DWORDs;
// 0 for any other type.
DWORD ValueSize(DWORD type, const void* data, DWORD size)
{
    // A caller's nonzero size is kept as given, whatever the type.
    if (size != 0)
        return size;
    if (type == REG_SZ || type == REG_EXPAND_SZ)
        return static_cast<DWORD>((wcslen(static_cast<const WCHAR*>(data)) + 1) * sizeof(WCHAR));
    return type == REG_DWORD ? sizeof(DWORD) : 0;
}

}  // namespace

RegKey::~RegKey()
{
    Close();
}

DWORD RegKey::Create(HKEY root, const WCHAR* subKey)
{
    // Closing first means reusing a RegKey for another key never leaves the previous handle open.
    Close();
    HKEY opened = nullptr;
    DWORD result = 0;
    if (RegCreateKeyExW(root, subKey, reserved, nullptr, options, access, nullptr, &opened, &result) != ERROR_SUCCESS)
        return 0;
    key = opened;
    disposition = result;
    return result;
}

DWORD RegKey::CreateWithFirstValue(HKEY root, const WCHAR* subKey, const WCHAR* name, DWORD type, const void* data,
                                   DWORD size)
{
    Close();
    size = ValueSize(type, data, size);
    HKEY opened = nullptr;
    DWORD result = 0;
    // A size still 0 after ValueSize stops before the platform is called, so no key is made.
    if (size == 0 || platform::CreateKeyWithFirstValue(root, subKey, name, type, static_cast<const BYTE*>(data), size,
                                                       &opened, &result) != ERROR_SUCCESS)
        return 0;
    key = opened;
    disposition = result;
    return result;
}

int RegKey::Close()
{
    // Returns 0 both when no key is held and when closing fails; in the second case the handle is
    // kept.
    if (!key || RegCloseKey(key) != ERROR_SUCCESS)
        return 0;
    key = nullptr;
    return 1;
}

int RegKey::WriteValue(const WCHAR* name, DWORD type, const void* data, DWORD size)
{
    // A type that ValueSize cannot size gives 0 here, and nothing is written.
    size = ValueSize(type, data, size);
    if (size == 0)
        return 0;
    return RegSetValueExW(key, name, reserved, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

int RegKey::ReadValue(const WCHAR* name, DWORD* type, void* buffer, DWORD* size)
{
    // On entry *size is the buffer's capacity in bytes; the call sets it and *type to what the
    // value holds.
    return RegQueryValueExW(key, name, nullptr, type, static_cast<BYTE*>(buffer), size) == ERROR_SUCCESS;
}
