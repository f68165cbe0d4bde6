// Window classes: RegisterClassW, UnregisterClassW, GetClassInfoW, GetClassNameW.
//
// Not supported: class menus (lpszMenuName is ignored), class extra bytes (cbClsExtra is
// kept but there is no GetClassLong), atoms passed in place of class names.
#include "user/WindowClass.h"

#include "core/LastError.h"
#include "core/WideText.h"
#include "user/Window.h"
#include "user/controls/SystemClasses.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// The mutex guards both the list and nextAtom. Atoms are handed out upward from 0xC000, one per
// registration.
struct ClassTable {
    std::mutex mutex;
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
};

ClassTable& Classes()
{
    // The table is allocated once and never freed, so it stays usable by code that runs during
    // static destruction.
    static ClassTable* table = new ClassTable;
    return *table;
}

// The standard controls' classes exist before any window can name them. The flag is set
// before registering, since registering looks classes up itself.
void RegisterSystemClassesOnce()
{
    static std::atomic<bool> registered{false};
    // exchange returns the earlier value, so only the first caller ever reaches
    // RegisterSystemClasses.
    if (registered.exchange(true))
        return;
    RegisterSystemClasses();
}

}  // namespace

// Find scans linearly under the lock. It returns a shared pointer, so a class that is unregistered
// meanwhile stays alive for the caller.
std::shared_ptr<WindowClass> WindowClass::Find(std::u16string_view name)
{
    RegisterSystemClassesOnce();
    ClassTable& table = Classes();
    std::lock_guard lock(table.mutex);
    for (const auto& windowClass : table.classes)
        if (EqualsIgnoreCase(windowClass->name, name))
            return windowClass;
    return nullptr;
}

ATOM WindowClass::Register(const WNDCLASSW& description)
{
    // Example: cbWndExtra of 4097, or a class name given as an integer resource, fails here before
    // any lookup.
    if (!description.lpszClassName || IS_INTRESOURCE(description.lpszClassName) || !description.lpfnWndProc ||
        description.cbWndExtra < 0 || description.cbClsExtra < 0 || description.cbWndExtra > 4096) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string name(description.lpszClassName);
    // An empty name reports ERROR_INVALID_PARAMETER, and a name already registered in any letter
    // case reports ERROR_ALREADY_EXISTS.
    if (name.empty() || Find(name)) {
        SetLastError(name.empty() ? ERROR_INVALID_PARAMETER : ERROR_ALREADY_EXISTS);
        return 0;
    }
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->name = std::move(name);
    windowClass->style = description.style;
    windowClass->proc = description.lpfnWndProc;
    windowClass->classExtra = description.cbClsExtra;
    windowClass->windowExtra = description.cbWndExtra;
    windowClass->instance = description.hInstance;
    windowClass->icon = description.hIcon;
    windowClass->cursor = description.hCursor;
    windowClass->background = description.hbrBackground;
    ClassTable& table = Classes();
    std::lock_guard lock(table.mutex);
    windowClass->atom = table.nextAtom++;
    // When the counter wraps from 0xFFFF to zero, it restarts at 0xC000, so atoms stay between
    // 0xC000 and 0xFFFF.
    if (table.nextAtom == 0)
        table.nextAtom = 0xC000;
    table.classes.push_back(windowClass);
    return windowClass->atom;
}

bool WindowClass::Unregister(std::u16string_view name)
{
    ClassTable& table = Classes();
    std::lock_guard lock(table.mutex);
    for (auto it = table.classes.begin(); it != table.classes.end(); ++it) {
        if (!EqualsIgnoreCase((*it)->name, name))
            continue;
        // CreateWindowExW raises windowCount, and the final WM_NCDESTROY lowers it. A class with
        // live windows fails with ERROR_ACCESS_DENIED.
        if ((*it)->windowCount > 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        // The function returns right after the erase, so the loop never uses the invalidated
        // iterator.
        table.classes.erase(it);
        return true;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
}

std::shared_ptr<WindowClass> WindowClass::System(std::u16string_view name, WNDPROC proc, UINT style,
                                                 int windowExtra)
{
    if (auto existing = Find(name))
        return existing;
    // The copy gives Register a null-terminated string, which a string_view does not promise.
    std::u16string text(name);
    WNDCLASSW description{};
    description.style = style;
    description.lpfnWndProc = proc;
    description.cbWndExtra = windowExtra;
    description.lpszClassName = text.c_str();
    // The atom is not used. The second Find returns the new class, or null when registration
    // failed.
    Register(description);
    return Find(name);
}

}  // namespace platform

using platform::WindowClass;

ATOM RegisterClassW(const WNDCLASSW* windowClass)
{
    if (!windowClass) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WindowClass::Register(*windowClass);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    if (!className || IS_INTRESOURCE(className)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WindowClass::Unregister(className) ? TRUE : FALSE;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, LPWNDCLASSW description)
{
    if (!className || IS_INTRESOURCE(className) || !description) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto windowClass = WindowClass::Find(className);
    if (!windowClass) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    *description = WNDCLASSW{};
    description->style = windowClass->style;
    description->lpfnWndProc = windowClass->proc;
    description->cbClsExtra = windowClass->classExtra;
    description->cbWndExtra = windowClass->windowExtra;
    description->hInstance = windowClass->instance;
    description->hIcon = windowClass->icon;
    description->hCursor = windowClass->cursor;
    description->hbrBackground = windowClass->background;
    description->lpszClassName = className;
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size)
{
    auto window = platform::Window::Get(hwnd);
    if (!window || !buffer || size <= 0) {
        // A dead handle reports ERROR_INVALID_WINDOW_HANDLE. A live handle with a bad buffer or
        // size reports ERROR_INVALID_PARAMETER.
        SetLastError(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(CopyText(buffer, static_cast<size_t>(size), window->windowClass->name.c_str()));
}
