/*
 * Turns the platform's module calls into work on the process-wide ModuleList. A UTF-16 module name
 * is first mapped to a file name by ModuleFileNameFor, then found on disk by FindModuleFile, and
 * only then loaded, or counted again, by the list. Each entry point that takes a handle resolves
 * it through ModuleList::Get, where a null handle means the running program. Failures are reported
 * through SetLastError.
 */
#include "loader/Loader.h"

#include "core/LastError.h"
#include "core/WideText.h"
#include "loader/ModuleList.h"
#include "loader/ModuleSearch.h"

#include <cstdint>

HMODULE LoadLibraryW(LPCWSTR name)
{
    std::string fileName;
    // A null name, or one ModuleFileNameFor refuses (empty, holding a separator or ".."), is a bad
    // parameter rather than a missing module.
    if (!name || !platform::ModuleFileNameFor(name, fileName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string path = platform::FindModuleFile(fileName);
    // An empty path means neither searched directory held the file.
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return platform::ModuleList::Instance().Load(path);
}

BOOL FreeLibrary(HMODULE module)
{
    return platform::ModuleList::Instance().Free(module) ? TRUE : FALSE;
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    auto loaded = platform::ModuleList::Instance().Get(module);
    if (!loaded) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Exports are looked up by name only; a number in place of the name finds nothing.
    bool byNumber = reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
    // Any pointer value up to 0xFFFF counts as an ordinal, for example (const char*)5, and ends in
    // ERROR_PROC_NOT_FOUND without reading through it as text.
    void* address = byNumber ? nullptr : loaded->Symbol(name);
    if (!address) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(address);
}

FARPROC GetProcAddressW(HMODULE module, LPCWSTR name)
{
    // Ordinals are caught here, before Utf16ToUtf8 would read the number as a string.
    if (!name || IS_INTRESOURCE(name)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return GetProcAddress(module, platform::Utf16ToUtf8(name).c_str());
}

HMODULE GetModuleHandleW(LPCWSTR name)
{
    // A null name skips the name lookup; Get(nullptr) creates or returns the program's own module.
    if (!name)
        return platform::ModuleList::Instance().Get(nullptr)->handle;
    std::string fileName;
    HMODULE module = platform::ModuleFileNameFor(name, fileName)
                         ? platform::ModuleList::Instance().FindByFileName(fileName)
                         : HMODULE();
    if (!module)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return module;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size)
{
    auto loaded = platform::ModuleList::Instance().Get(module);
    if (!loaded) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::u16string path = platform::Utf8ToUtf16(loaded->Path());
    size_t copied = CopyText(buffer, size, path.c_str());
    // Copying fewer units than the path holds means the buffer cut it short, so the result is size
    // rather than the copied count.
    if (copied < path.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return static_cast<DWORD>(copied);
}
