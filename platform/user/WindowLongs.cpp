// Window data: GetWindowLongW, SetWindowLongW, GetWindowLongPtrW, SetWindowLongPtrW and the
// window text (GetWindowTextW, GetWindowTextLengthW, SetWindowTextW).
//
// Not supported: GWL_HINSTANCE and GWL_HWNDPARENT cannot be set; class longs.
#include "core/LastError.h"
#include "user/Window.h"

#include <cstring>

namespace platform {

namespace {

bool IsDialogSlot(const Window& window, int index)
{
    // Only dialog windows redirect offsets 0, 4 and 8 to dialogSlots. For them, those offsets
    // never touch extraBytes.
    return window.isDialog && (index == DWL_MSGRESULT || index == DWL_DLGPROC || index == DWL_USER);
}

LONG_PTR& DialogSlot(Window& window, int index)
{
    // The caller must have checked IsDialogSlot first. The offsets 0, 4 and 8 map to indexes 0, 1
    // and 2.
    return window.dialogSlots[static_cast<size_t>(index / 4)];
}

bool ExtraFits(const Window& window, int index, size_t size)
{
    // Negative offsets always fail. Example: with 8 extra bytes, offset 4 fits a 4-byte LONG (4 +
    // 4 = 8) but not an 8-byte LONG_PTR (4 + 8 = 12).
    return index >= 0 && static_cast<size_t>(index) + size <= window.extraBytes.size();
}

LONG_PTR ReadLong(Window& window, int index, size_t size)
{
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window.proc);
    case GWL_HINSTANCE:
        return static_cast<LONG_PTR>(window.instance.value);
    case GWL_HWNDPARENT:
        return static_cast<LONG_PTR>(window.IsChild() ? window.parent.value : window.owner.value);
    case GWL_STYLE:
        // Going through LONG sign-extends the style, so a style with WS_POPUP reads as negative
        // from GetWindowLongPtrW as well.
        return static_cast<LONG_PTR>(static_cast<LONG>(window.style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(window.exStyle));
    case GWL_USERDATA:
        return window.userData;
    case GWL_ID:
        return window.id;
    default:
        break;
    }
    if (IsDialogSlot(window, index))
        return DialogSlot(window, index);
    if (!ExtraFits(window, index, size)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (size == sizeof(LONG)) {
        LONG value;
        // memcpy reads from any byte offset without needing alignment.
        std::memcpy(&value, window.extraBytes.data() + index, sizeof value);
        return value;
    }
    LONG_PTR value;
    std::memcpy(&value, window.extraBytes.data() + index, sizeof value);
    return value;
}

void ChangeStyle(Window& window, int index, DWORD newStyle)
{
    DWORD& field = index == GWL_STYLE ? window.style : window.exStyle;
    STYLESTRUCT change{field, newStyle};
    // The handler may edit change.styleNew, and that edited value is what gets stored.
    SendMessageW(window.handle, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    // If the window is destroyed during WM_STYLECHANGING, the style stays as it was and
    // WM_STYLECHANGED is not sent.
    if (!IsWindow(window.handle))
        return;
    // styleOld is read again because the style may have changed while WM_STYLECHANGING was being
    // handled.
    change.styleOld = field;
    field = change.styleNew;
    SendMessageW(window.handle, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
}

LONG_PTR WriteLong(Window& window, int index, LONG_PTR value, size_t size)
{
    // The old value is read before the write so it can be returned. For a bad offset, ReadLong has
    // already set ERROR_INVALID_PARAMETER.
    LONG_PTR old = ReadLong(window, index, size);
    switch (index) {
    case GWL_WNDPROC:
        // A null procedure is ignored, but the current one is still returned.
        if (value)
            window.proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        ChangeStyle(window, index, static_cast<DWORD>(value));
        return old;
    case GWL_USERDATA:
        window.userData = value;
        return old;
    case GWL_ID:
        window.id = value;
        return old;
    case GWL_HINSTANCE:
    case GWL_HWNDPARENT:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    default:
        break;
    }
    if (IsDialogSlot(window, index)) {
        // A 32-bit write keeps only the low half of the value and sign-extends it into the slot.
        DialogSlot(window, index) = size == sizeof(LONG) ? static_cast<LONG>(value) : value;
        return old;
    }
    if (!ExtraFits(window, index, size)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (size == sizeof(LONG)) {
        LONG narrow = static_cast<LONG>(value);
        std::memcpy(window.extraBytes.data() + index, &narrow, sizeof narrow);
    } else {
        std::memcpy(window.extraBytes.data() + index, &value, sizeof value);
    }
    return old;
}

}  // namespace

}  // namespace platform

using platform::Window;

LONG GetWindowLongW(HWND hwnd, int index)
{
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Extra-byte offsets read 4 bytes here, and the fixed fields are cut to their low 32 bits.
    return static_cast<LONG>(platform::ReadLong(*window, index, sizeof(LONG)));
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value)
{
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (index == GWL_WNDPROC) {
        // A procedure does not fit in 32 bits here; SetWindowLongPtrW sets it.
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return static_cast<LONG>(platform::WriteLong(*window, index, value, sizeof(LONG)));
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return platform::ReadLong(*window, index, sizeof(LONG_PTR));
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return platform::WriteLong(*window, index, value, sizeof(LONG_PTR));
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // The buffer is emptied before the handle check, so a dead handle still leaves an empty
    // string.
    buffer[0] = 0;
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // The result is whatever the window procedure returns for WM_GETTEXT.
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd)
{
    // Unlike its neighbours, this checks no handle itself and returns the WM_GETTEXTLENGTH reply
    // as it comes.
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The result is TRUE only when the WM_SETTEXT reply is non-zero.
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}
