#include "text/FontDescription.h"

#include "core/WideText.h"
#include "user/User.h"

#include <cmath>
#include <cstring>
#include <limits>

void FontSpec::SetDefault()
{
    COLORREF keep = colour;
    // Every byte, padding included, since the record is stored raw.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    CopyText(logFont.lfFaceName, LF_FACESIZE, u"Tahoma");
    colour = keep;
}

// The reference window's context converts; when the window is gone, the screen's does.
// The height's absolute value. A record read from the registry may hold any number: the
// most negative height, whose absolute value an int cannot hold, gives the largest one.
int FontSpec::PixelHeight() const
{
    LONG height = logFont.lfHeight;
    if (height >= 0)
        return height;
    return height == std::numeric_limits<LONG>::min() ? std::numeric_limits<int>::max() : -height;
}

int FontSpec::PointSize() const
{
    HWND window = IsWindow(referenceWindow) ? referenceWindow : nullptr;
    HDC dc = GetDC(window);
    int points = PointsFromPixels(dc, PixelHeight());
    ReleaseDC(window, dc);
    return points;
}

int PointsFromPixels(HDC dc, int pixels)
{
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    if (dpi <= 0)
        return 0;
    double points = (pixels * 720.0 / dpi) * 0.1;
    return static_cast<int>(points + 0.5);
}

namespace {

LOGFONTW StyledLogFont(const WCHAR* face, int pixels, UINT flags)
{
    LOGFONTW logFont{};
    logFont.lfHeight = -pixels;
    logFont.lfWeight = (flags & kFontBold) ? 700 : 0;
    logFont.lfItalic = (flags & kFontItalic) ? 1 : 0;
    logFont.lfUnderline = (flags & kFontUnderline) ? 1 : 0;
    logFont.lfStrikeOut = (flags & kFontStrikeOut) ? 1 : 0;
    CopyText(logFont.lfFaceName, LF_FACESIZE, face);
    return logFont;
}

}  // namespace

HFONT CreateFontByPixels(const WCHAR* face, int pixels, UINT flags)
{
    LOGFONTW logFont = StyledLogFont(face, pixels, flags);
    return CreateFontIndirectW(&logFont);
}

// Single precision for the first step and double for the rounding, as the sizes shown to
// the user were always worked out.
HFONT CreateFontByPoints(HDC dc, const WCHAR* face, int tenthsOfPoint, UINT flags)
{
    int saved = SaveDC(dc);
    float dpi = static_cast<float>(GetDeviceCaps(dc, LOGPIXELSY));
    float scaled = static_cast<float>(tenthsOfPoint) * dpi * (1.0f / 72.0f);
    int tenthsOfPixel = std::abs(static_cast<int>(scaled));
    int pixels = static_cast<int>(tenthsOfPixel * 0.1 + 0.5);
    LOGFONTW logFont = StyledLogFont(face, pixels, flags);
    HFONT font = CreateFontIndirectW(&logFont);
    RestoreDC(dc, saved);
    return font;
}

void DrawBitmap(HDC dc, HBITMAP bitmap, const RECT& rect, DWORD rop)
{
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    int width = info.bmWidth < rect.right - rect.left ? info.bmWidth : rect.right - rect.left;
    int height = info.bmHeight < rect.bottom - rect.top ? info.bmHeight : rect.bottom - rect.top;
    BitBlt(dc, rect.left, rect.top, width, height, memory, 0, 0, rop);
    SelectObject(memory, previous);
    DeleteDC(memory);
}
