/*
 * Manages icons as shared objects behind HICON handles in a process-wide table, and draws the five
 * system icons on demand. Create checks and resamples a decoded image into an Icon, Get and
 * Destroy look handles up or remove them, and System draws a system icon with GDI into a bitmap,
 * reads it back and passes it through Create. Pixels left in the key colour after drawing become
 * the mask's transparent part.
 */
#include "user/Icon.h"

#include "core/HandleTable.h"
#include "core/LastError.h"
#include "gdi/Gdi.h"
#include "gdi/Surface.h"
#include "loader/ResourceObjects.h"

#include <map>

namespace platform {

namespace {

// Maps each HICON to its Icon; Get, Destroy and System's validity check all go through this table.
const TypedHandles<Icon, HICON> kIcons(HandleKind::Icon);

constexpr int kSystemIconSize = 32;
// The colour the system icons are drawn on; it becomes their transparent part.
constexpr COLORREF kKey = RGB(0xFF, 0x00, 0xFF);

// The shape and glyph of a system icon: a red disc with a cross, a blue disc with a question
// mark or an "i", a yellow triangle with "!", and a white window for the application.
void DrawSystemIcon(HDC hdc, WORD id)
{
    // Fills the whole square with the key colour first, so whatever the shape leaves uncovered
    // ends up transparent.
    RECT all{0, 0, kSystemIconSize, kSystemIconSize};
    HBRUSH key = CreateSolidBrush(kKey);
    FillRect(hdc, &all, key);
    DeleteObject(key);
    // The ids follow ImageApi.h: 32512 application, 32513 hand, 32514 question, 32515 exclamation,
    // 32516 asterisk.
    bool triangle = id == 32515;
    COLORREF fill = id == 32513 ? RGB(0xD0, 0x10, 0x10) : triangle ? RGB(0xF0, 0xD0, 0x00) : RGB(0x10, 0x40, 0xC0);
    if (id == 32512)
        fill = RGB(0xFF, 0xFF, 0xFF);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    if (triangle) {
        POINT points[3] = {{16, 1}, {31, 30}, {1, 30}};
        Polygon(hdc, points, 3);
    } else if (id == 32512) {
        Rectangle(hdc, 2, 4, 30, 28);
    } else {
        Ellipse(hdc, 1, 1, 31, 31);
    }
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    // The application icon gets an empty glyph, so only its white rectangle shows.
    const char16_t* glyph = id == 32513 ? u"X" : id == 32514 ? u"?" : triangle ? u"!" : id == 32516 ? u"i" : u"";
    // The triangle's text box starts 6 pixels down so the "!" sits in the wider lower part.
    RECT text{0, triangle ? 6 : 0, kSystemIconSize, kSystemIconSize};
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, triangle ? RGB(0, 0, 0) : RGB(0xFF, 0xFF, 0xFF));
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DrawTextW(hdc, glyph, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, oldFont);
}

}  // namespace

HICON Icon::Create(const ImageResource& image, int width, int height)
{
    // A picture whose pixel count differs from width times height is refused, so the index reads
    // below stay inside the vector.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) || width <= 0 ||
        height <= 0 || width > 1024 || height > 1024) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HICON();
    }
    // A mask of the wrong size is ignored, and the whole icon is then opaque.
    bool hasMask = image.mask.size() == image.pixels.size();
    auto icon = std::make_shared<Icon>();
    icon->width = width;
    icon->height = height;
    icon->pixels.resize(static_cast<size_t>(width) * height);
    icon->mask.resize(icon->pixels.size());
    for (int y = 0; y < height; ++y) {
        // Nearest-pixel scaling: for a 16 by 16 picture made 32 by 32, y 5 reads source row
        // 5*16/32 = 2 and x 31 reads column 15.
        int sourceY = y * image.height / height;
        for (int x = 0; x < width; ++x) {
            size_t from = static_cast<size_t>(sourceY) * image.width + static_cast<size_t>(x * image.width / width);
            size_t to = static_cast<size_t>(y) * width + x;
            // The top byte is cleared, so stored pixels always have the 0x00RRGGBB form.
            icon->pixels[to] = image.pixels[from] & 0x00FFFFFF;
            icon->mask[to] = hasMask && image.mask[from] ? 1 : 0;
        }
    }
    return kIcons.Add(std::move(icon));
}

std::shared_ptr<const Icon> Icon::Get(HICON icon)
{
    auto object = kIcons.Get(icon);
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

bool Icon::Destroy(HICON icon)
{
    if (!kIcons.Remove(icon)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return true;
}

HICON Icon::System(WORD id)
{
    static auto* made = new std::map<WORD, HICON>;
    if (id < 32512 || id > 32516)
        return HICON();
    auto known = made->find(id);
    // A cached handle is reused only while the table still holds it, so after DestroyIcon the icon
    // is drawn again.
    if (known != made->end() && kIcons.IsValid(known->second))
        return known->second;
    HDC hdc = CreateCompatibleDC(HDC());
    // A colour bitmap: a bitmap compatible with a fresh memory context would be monochrome.
    std::vector<DWORD> blank(kSystemIconSize * kSystemIconSize, PixelFromColor(kKey));
    // The bitmap starts in the key colour, matching the fill DrawSystemIcon makes.
    HBITMAP bitmap = CreateBitmapFromPixels(kSystemIconSize, kSystemIconSize, blank.data());
    HGDIOBJ old = SelectObject(hdc, bitmap);
    DrawSystemIcon(hdc, id);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    ImageResource image;
    image.width = image.height = kSystemIconSize;
    // If the bitmap has no surface, the image stays empty and Create rejects it, returning a null
    // handle.
    if (const Surface* surface = SurfaceOfBitmap(bitmap)) {
        for (int y = 0; y < kSystemIconSize; ++y) {
            for (int x = 0; x < kSystemIconSize; ++x) {
                DWORD pixel = surface->Pixel(x, y);
                image.pixels.push_back(pixel);
                // Only exact matches with the key colour become transparent, so the black outline
                // and the glyph stay opaque.
                image.mask.push_back(pixel == PixelFromColor(kKey) ? 1 : 0);
            }
        }
    }
    DeleteObject(bitmap);
    HICON icon = Create(image, kSystemIconSize, kSystemIconSize);
    (*made)[id] = icon;
    return icon;
}

}  // namespace platform
