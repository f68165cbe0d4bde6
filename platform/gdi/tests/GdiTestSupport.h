// Helpers of the drawing library's tests: a small in-memory colour surface behind a memory
// device context, and fonts chosen by face and height.
#pragma once

#include "core/WideText.h"
#include "gdi/Gdi.h"

#include <string>

namespace gditest {

// A memory context with a white 32 bpp bitmap selected.
class Paper {
public:
    Paper(int width, int height, COLORREF fill = RGB(255, 255, 255))
    {
        dc_ = CreateCompatibleDC(HDC());
        bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
        previous_ = SelectObject(dc_, bitmap_);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT all{0, 0, width, height};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~Paper()
    {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    Paper(const Paper&) = delete;
    Paper& operator=(const Paper&) = delete;

    HDC Dc() const { return dc_; }
    HBITMAP Bitmap() const { return bitmap_; }
    // Read from the bitmap itself, so the context's clip does not hide pixels.
    COLORREF At(int x, int y) const
    {
        return platform::ColorFromPixel(platform::SurfaceOfBitmap(bitmap_)->Pixel(x, y) & 0xFFFFFF);
    }
    // Pixels that differ from the colour, within the rectangle.
    int CountOtherThan(COLORREF color, const RECT& area) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += At(x, y) != color ? 1 : 0;
        return count;
    }
    // The bounding box of pixels that differ from the colour.
    RECT InkBounds(COLORREF color) const
    {
        platform::Surface* surface = platform::SurfaceOfBitmap(bitmap_);
        RECT box{surface->Width(), surface->Height(), -1, -1};
        for (int y = 0; y < surface->Height(); ++y) {
            for (int x = 0; x < surface->Width(); ++x) {
                if (At(x, y) == color)
                    continue;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
        return box;
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

inline LOGFONTW MakeLogFont(const char16_t* face, LONG height, LONG weight = FW_NORMAL)
{
    LOGFONTW logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    CopyText(logFont.lfFaceName, LF_FACESIZE, face);
    return logFont;
}

// Selects a font for the life of the object.
class SelectedFont {
public:
    SelectedFont(HDC dc, const LOGFONTW& logFont) : dc_(dc), font_(CreateFontIndirectW(&logFont))
    {
        previous_ = SelectObject(dc_, font_);
    }
    SelectedFont(HDC dc, const char16_t* face, LONG height) : SelectedFont(dc, MakeLogFont(face, height)) {}
    ~SelectedFont()
    {
        SelectObject(dc_, previous_);
        DeleteObject(font_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;
    HFONT Font() const { return font_; }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ previous_;
};

inline std::u16string FaceOf(HDC dc)
{
    WCHAR face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    return face;
}

}  // namespace gditest
