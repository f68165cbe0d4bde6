// The handheld platform's basic types, handles and constants, as the programs use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using BOOL = int;
using BOOLEAN = BYTE;
using CHAR = char;
using WCHAR = char16_t;
using TCHAR = WCHAR;
using HRESULT = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using ATOM = WORD;
using COLORREF = DWORD;
using LCID = DWORD;
using REGSAM = DWORD;
using DATE = double;
using CEOID = DWORD;
using CEPROPID = DWORD;

using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPWORD = WORD*;
using LPLONG = LONG*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPTSTR = LPWSTR;
using LPCTSTR = LPCWSTR;
using LPSTR = char*;
using LPCSTR = const char*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

#define WINAPI
#define CALLBACK
#define APIENTRY

// Handles are 32-bit values drawn from typed tables (see HandleTable.h), never pointers,
// so that records holding a handle keep their size and a stale handle can be detected.
// Each kind of handle is its own type; every handle converts to HANDLE, GDI objects also
// to HGDIOBJ, and back only by an explicit cast, as on the platform.
template <class Tag>
struct HandleValue {
    // The only state: the raw 32-bit value, 0 for a null handle.
    DWORD value = 0;

    constexpr HandleValue() = default;
    // Lets nullptr stand for a null handle in assignments and comparisons; value stays 0.
    constexpr HandleValue(std::nullptr_t) {}
    // Explicit, so a plain number never becomes a handle without a visible cast such as HWND(5).
    constexpr explicit HandleValue(DWORD raw) : value(raw) {}

    // An explicit cast between handle kinds keeps the value, as a pointer cast does.
    template <class Other>
    constexpr explicit HandleValue(HandleValue<Other> other) : value(other.value) {}

    // Explicit bool lets "if (hwnd)" test for nonzero without letting a handle slip into integer
    // arithmetic.
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const HandleValue&) const = default;
};

// Tags are only declared, never defined: they exist to make each kind of handle a distinct type.
struct AnyHandleTag;
struct GdiObjectTag;
using HANDLE = HandleValue<AnyHandleTag>;
using HGDIOBJ = HandleValue<GdiObjectTag>;

// VARNOCK_HANDLE(HWND) declares HWNDTag and HWND = HandleValue<HWNDTag>; IsGdiObjectTag below
// relies on those Tag names.
#define VARNOCK_HANDLE(name) \
    struct name##Tag;        \
    using name = HandleValue<name##Tag>;

VARNOCK_HANDLE(HWND)
VARNOCK_HANDLE(HKEY)
VARNOCK_HANDLE(HMODULE)
VARNOCK_HANDLE(HMENU)
VARNOCK_HANDLE(HACCEL)
VARNOCK_HANDLE(HICON)
VARNOCK_HANDLE(HCURSOR)
VARNOCK_HANDLE(HDC)
VARNOCK_HANDLE(HFONT)
VARNOCK_HANDLE(HBRUSH)
VARNOCK_HANDLE(HPEN)
VARNOCK_HANDLE(HBITMAP)
VARNOCK_HANDLE(HRGN)
VARNOCK_HANDLE(HPALETTE)
VARNOCK_HANDLE(HRSRC)
VARNOCK_HANDLE(HGLOBAL)
VARNOCK_HANDLE(HIMAGELIST)
VARNOCK_HANDLE(HTREEITEM)
VARNOCK_HANDLE(HPROPSHEETPAGE)
#undef VARNOCK_HANDLE

using HINSTANCE = HMODULE;
using HLOCAL = HGLOBAL;
using PHKEY = HKEY*;

// The handle kinds counted as GDI objects; only these widen implicitly to HGDIOBJ, while an HWND,
// for example, needs an explicit cast.
template <class Tag>
constexpr bool IsGdiObjectTag = std::is_same_v<Tag, HFONTTag> || std::is_same_v<Tag, HBRUSHTag> ||
                                std::is_same_v<Tag, HPENTag> || std::is_same_v<Tag, HBITMAPTag> ||
                                std::is_same_v<Tag, HRGNTag> || std::is_same_v<Tag, HPALETTETag>;

// Implicit widening: any handle to HANDLE, a GDI object to HGDIOBJ.
template <>
struct HandleValue<AnyHandleTag> {
    // A full specialization must repeat every member of the primary template; it differs only in
    // its converting constructor.
    DWORD value = 0;
    constexpr HandleValue() = default;
    constexpr HandleValue(std::nullptr_t) {}
    constexpr explicit HandleValue(DWORD raw) : value(raw) {}
    // Not explicit: every handle kind, GDI or not, converts to HANDLE and keeps its value.
    template <class Other>
    constexpr HandleValue(HandleValue<Other> other) : value(other.value) {}
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const HandleValue&) const = default;
};

// HGDIOBJ has two converting constructors, selected by IsGdiObjectTag: implicit for GDI kinds,
// explicit for all others.
template <>
struct HandleValue<GdiObjectTag> {
    DWORD value = 0;
    constexpr HandleValue() = default;
    constexpr HandleValue(std::nullptr_t) {}
    constexpr explicit HandleValue(DWORD raw) : value(raw) {}
    // enable_if drops this implicit overload for non-GDI kinds, so an HFONT becomes an HGDIOBJ
    // without a cast.
    template <class Other, class = std::enable_if_t<IsGdiObjectTag<Other>>>
    constexpr HandleValue(HandleValue<Other> other) : value(other.value) {}
    // The extra "class = void" gives this template a parameter list different from the one above;
    // otherwise the two would redeclare the same template.
    template <class Other, class = std::enable_if_t<!IsGdiObjectTag<Other>>, class = void>
    constexpr explicit HandleValue(HandleValue<Other> other) : value(other.value) {}
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const HandleValue&) const = default;
};

// Handles must stay 4 bytes and copyable byte by byte so that records holding them keep their
// layout.
static_assert(sizeof(HWND) == 4 && std::is_trivially_copyable_v<HWND>);

// All bits set, distinct from null: "if (h)" counts it as a handle, so a test for it must compare
// with this value.
constexpr HANDLE INVALID_HANDLE_VALUE{0xFFFFFFFFu};

// Predefined registry roots.
constexpr HKEY HKEY_CLASSES_ROOT{0x80000000u};
constexpr HKEY HKEY_CURRENT_USER{0x80000001u};
constexpr HKEY HKEY_LOCAL_MACHINE{0x80000002u};

// Resource identifiers: a small integer standing in for a name.
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
// MAKEINTRESOURCEW cuts the number to a WORD, so a pointer value below 0x10000 counts as an
// identifier: MAKEINTRESOURCE(101) passes, a real string's address does not.
#define IS_INTRESOURCE(p) ((reinterpret_cast<std::uintptr_t>(p) >> 16) == 0)

// The two 16-bit halves of a value: 0x00F00140 gives LOWORD 0x0140 and HIWORD 0x00F0.
#define LOWORD(l) (static_cast<WORD>(static_cast<std::uintptr_t>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<WORD>((static_cast<std::uintptr_t>(l) >> 16) & 0xFFFF))
#define LOBYTE(w) (static_cast<BYTE>(static_cast<std::uintptr_t>(w) & 0xFF))
#define HIBYTE(w) (static_cast<BYTE>((static_cast<std::uintptr_t>(w) >> 8) & 0xFF))
// a goes to the low half and b to the high half, each cut to a WORD first: MAKELONG(0x0140,
// 0x00F0) is 0x00F00140, and a -1 becomes 0xFFFF.
#define MAKELONG(a, b) \
    (static_cast<LONG>(static_cast<DWORD>(static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
// Passing through DWORD zero-extends: with a 64-bit LPARAM, MAKELPARAM(0, 0xFFFF) is 0xFFFF0000
// and not negative.
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELRESULT(l, h) (static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(l, h))))
// Red is the low byte, then green, then blue: RGB(255, 128, 0) is 0x000080FF, and the Get*Value
// macros take those bytes back.
#define RGB(r, g, b) \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>((c) & 0xFF))
#define GetGValue(c) (static_cast<BYTE>(((c) >> 8) & 0xFF))
#define GetBValue(c) (static_cast<BYTE>(((c) >> 16) & 0xFF))

// HRESULT values and tests.
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);
// Only the sign counts: S_FALSE (1) is a success, and every value with the top bit set, such as
// E_FAIL, is a failure.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Last-error values the platform reports.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_BAD_FORMAT = 11;
constexpr DWORD ERROR_INVALID_DATA = 13;
constexpr DWORD ERROR_OUTOFMEMORY = 14;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
constexpr DWORD ERROR_KEY_DELETED = 1018;
constexpr DWORD ERROR_BADDB = 1009;
constexpr DWORD ERROR_BADKEY = 1010;
constexpr DWORD ERROR_CANTREAD = 1012;
constexpr DWORD ERROR_CANTWRITE = 1013;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_DATABASE_FULL = 4314;
constexpr DWORD ERROR_INVALID_FLAGS = 1004;

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPSIZE = SIZE*;

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
    bool operator==(const GUID&) const = default;
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;
