// Icons and bitmaps from a module's resources: LoadIconW, LoadImageW, LoadBitmapW,
// DrawIconEx, DrawIcon, DestroyIcon, GetIconInfo.
#pragma once

#include "core/WinTypes.h"

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;

constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_MONOCHROME = 0x0001;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_LOADTRANSPARENT = 0x0020;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_SHARED = 0x8000;

constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_COMPAT = 0x0004;
constexpr UINT DI_DEFAULTSIZE = 0x0008;

// The system's icons (LoadIconW with a null instance).
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;   // black where the icon is opaque, white where it is transparent
    HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

// The icon's image closest to the system icon size (SM_CXICON), scaled to it when needed.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// IMAGE_ICON at cx by cy (0: the resource's own size, or the system size with
// LR_DEFAULTSIZE), IMAGE_BITMAP as it is. LR_SHARED is accepted: every load still makes its
// own object, which DestroyIcon or DeleteObject frees. LR_LOADFROMFILE and IMAGE_CURSOR fail.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
BOOL DestroyIcon(HICON icon);
// Draws the icon at cx by cy (0: its own size; with DI_DEFAULTSIZE the system size).
// DI_NORMAL draws the opaque pixels only; DI_IMAGE all pixels; DI_MASK the mask. A brush
// fills the rectangle first.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH background, UINT flags);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// The caller deletes both bitmaps.
BOOL GetIconInfo(HICON icon, PICONINFO info);
