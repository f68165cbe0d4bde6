// A registry key opened under one root, with typed value reads and writes that report 1/0.
#pragma once

#include "core/WinTypes.h"

class RegKey {
public:
    RegKey() = default;
    ~RegKey();
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    // Creates the subkey or opens it when it exists. Returns the disposition
    // (REG_CREATED_NEW_KEY 1, REG_OPENED_EXISTING_KEY 2), or 0 on failure.
    DWORD Create(HKEY root, const WCHAR* subKey);
    // Create, and when the key is new, the value written into it in one step (the key is
    // never seen without it). Size 0 is worked out as for WriteValue.
    DWORD CreateWithFirstValue(HKEY root, const WCHAR* subKey, const WCHAR* name, DWORD type, const void* data,
                               DWORD size);
    int Close();

    // Size 0 is worked out for REG_SZ, REG_EXPAND_SZ (text + terminator) and REG_DWORD;
    // any other type needs its size.
    int WriteValue(const WCHAR* name, DWORD type, const void* data, DWORD size);
    // Fails (0) when the value is missing or does not fit the buffer.
    int ReadValue(const WCHAR* name, DWORD* type, void* buffer, DWORD* size);

    HKEY key = nullptr;
    DWORD options = 0;
    DWORD reserved = 0;
    DWORD access = 0;
    DWORD disposition = 0;
};
