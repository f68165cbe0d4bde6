#include "app/RegKey.h"

#include "core/WideText.h"
#include "registry/Registry.h"

RegKey::~RegKey()
{
    Close();
}

DWORD RegKey::Create(HKEY root, const WCHAR* subKey)
{
    Close();
    HKEY opened = nullptr;
    DWORD result = 0;
    if (RegCreateKeyExW(root, subKey, reserved, nullptr, options, access, nullptr, &opened, &result) != ERROR_SUCCESS)
        return 0;
    key = opened;
    disposition = result;
    return result;
}

int RegKey::Close()
{
    if (!key || RegCloseKey(key) != ERROR_SUCCESS)
        return 0;
    key = nullptr;
    return 1;
}

int RegKey::WriteValue(const WCHAR* name, DWORD type, const void* data, DWORD size)
{
    if (size == 0) {
        if (type == REG_SZ || type == REG_EXPAND_SZ)
            size = static_cast<DWORD>((wcslen(static_cast<const WCHAR*>(data)) + 1) * sizeof(WCHAR));
        else if (type == REG_DWORD)
            size = sizeof(DWORD);
        else
            return 0;
    }
    return RegSetValueExW(key, name, reserved, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

int RegKey::ReadValue(const WCHAR* name, DWORD* type, void* buffer, DWORD* size)
{
    return RegQueryValueExW(key, name, nullptr, type, static_cast<BYTE*>(buffer), size) == ERROR_SUCCESS;
}
