/*
 * Builds the list in two enumeration passes over the window's device context: first the families,
 * then the fonts of each kept family. The font callback is static and receives only the list, so
 * current_ names the family being filled during the second pass and is cleared afterwards. Each
 * record keeps the reported LOGFONT, metrics, type and the window. Families are heap-allocated and
 * owned by the list, which deletes them on destruction.
 */
#include "text/FontFamilyList.h"

#include "user/User.h"

#include <new>

FontFamilyList::FontFamilyList(HWND windowHandle) : window(windowHandle)
{
    HDC dc = GetDC(window);
    EnumFontFamiliesW(dc, nullptr, AddFamily, reinterpret_cast<LPARAM>(this));
    for (int i = 0; i < count; ++i) {
        // Set before each per-family pass, since AddFont finds its target only through current_.
        current_ = families[i];
        EnumFontFamiliesW(dc, families[i]->name.Text(), AddFont, reinterpret_cast<LPARAM>(this));
    }
    // Cleared so that a later AddFont call could not reach a family outside construction.
    current_ = nullptr;
    ReleaseDC(window, dc);
}

FontFamilyList::~FontFamilyList()
{
    for (FontFamily*& family : families) {
        delete family;
        family = nullptr;
    }
}

FontSpec FontFamilyList::Describe(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD type) const
{
    FontSpec font{};
    font.logFont = *logFont;
    font.logFont.lfFaceName[LF_FACESIZE - 1] = 0;  // a reported name is kept terminated
    if (metrics)
        font.textMetric = *metrics;
    font.fontType = type;
    font.referenceWindow = window;
    return font;
}

int CALLBACK FontFamilyList::AddFamily(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD type, LPARAM self)
{
    auto* list = reinterpret_cast<FontFamilyList*>(self);
    // Returning 0 ends the enumeration; truncated records that families were dropped.
    if (list->count >= kCapacity) {
        list->truncated = true;
        return 0;
    }
    // A failed allocation also ends the enumeration, but leaves truncated unset.
    auto* family = new (std::nothrow) FontFamily;
    if (!family)
        return 0;
    family->description = list->Describe(logFont, metrics, type);
    // Taken from the copy that Describe terminated, not from the caller's record.
    family->name = family->description.logFont.lfFaceName;
    list->families[list->count++] = family;
    return 1;
}

int CALLBACK FontFamilyList::AddFont(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD type, LPARAM self)
{
    auto* list = reinterpret_cast<FontFamilyList*>(self);
    FontFamily* family = list->current_;
    // Past 64 fonts the rest of this family's enumeration stops; other families are still
    // enumerated.
    if (family->count >= FontFamily::kCapacity) {
        family->truncated = true;
        return 0;
    }
    family->fonts[family->count++] = list->Describe(logFont, metrics, type);
    return 1;
}
