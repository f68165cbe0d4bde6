// FontSpec, a font description and also a storage format: the row fonts are kept in the
// registry byte for byte as this 164-byte record (little-endian), the frame font as its
// first 92 bytes.
#pragma once

#include "gdi/Gdi.h"

struct FontSpec {
    LOGFONTW logFont;          // offset 0, 92 bytes
    TEXTMETRICW textMetric;    // offset 92, 60 bytes: what enumeration reported, else zero
    DWORD fontType;            // offset 152: TRUETYPE_FONTTYPE (4) marks a scalable font
    HWND referenceWindow;      // offset 156: converts heights to points; stale when read back
    COLORREF colour;           // offset 160: text colour of the row class using this font

    // The default: every font byte zero but the face "Tahoma"; the colour is left to the owner.
    void SetDefault();
    int PixelHeight() const;
    int Width() const { return logFont.lfWidth; }
    int PointSize() const;
};

static_assert(sizeof(FontSpec) == 164);
static_assert(offsetof(FontSpec, textMetric) == 92);
static_assert(offsetof(FontSpec, fontType) == 152);
static_assert(offsetof(FontSpec, referenceWindow) == 156);
static_assert(offsetof(FontSpec, colour) == 160);

// Style flags of the two creation helpers.
constexpr UINT kFontBold = 0x1;
constexpr UINT kFontItalic = 0x2;
constexpr UINT kFontUnderline = 0x4;
constexpr UINT kFontStrikeOut = 0x8;

// Whole points for a pixel height at the context's vertical resolution, rounded half up.
int PointsFromPixels(HDC dc, int pixels);
HFONT CreateFontByPixels(const WCHAR* face, int pixels, UINT flags);
HFONT CreateFontByPoints(HDC dc, const WCHAR* face, int tenthsOfPoint, UINT flags);
// Copies the bitmap to the rectangle's top-left corner, cut to the smaller of the two.
void DrawBitmap(HDC dc, HBITMAP bitmap, const RECT& rect, DWORD rop);
