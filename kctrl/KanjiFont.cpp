/*
 * Finds a face through the font configuration, makes a GDI font of it, and draws text one
 * character at a time on a grid of half-width cells. Columns and DrawText share one cell rule: a
 * tab takes the tab width, a code IsHankaku accepts takes one cell, and any other code takes two.
 * DrawText does nothing until Open has succeeded, and Close releases only the GDI font, keeping
 * the face and sizes.
 */
#include "kctrl/KanjiFont.h"

#include "core/WideText.h"
#include "gdi/FontCache.h"
#include "gdi/Gdi.h"

#include <fontconfig/fontconfig.h>

namespace {

// A face counts as Japanese-capable when it has hiragana, katakana and a common kanji. The
// configuration is the process's one, which the platform's font cache loads.
std::u16string FindJapaneseFace()
{
    // Without the cache's configuration no face is found, so Open fails.
    FcConfig* config = platform::FontCache::Instance().Config();
    if (!config)
        return std::u16string();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("monospace:lang=ja"));
    // The configuration's and the default substitutions run before matching so that the match
    // follows the configuration's rules.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::u16string face;
    FcCharSet* charset = nullptr;
    FcChar8* family = nullptr;
    if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
        FcCharSetHasChar(charset, 0x3042) && FcCharSetHasChar(charset, 0x30A2) && FcCharSetHasChar(charset, 0x65E5) &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
        face = platform::Utf8ToUtf16(reinterpret_cast<const char*>(family));
    // The charset and family belong to the match, so the face is copied before the match is
    // destroyed.
    if (match)
        FcPatternDestroy(match);
    // A name that would not fit a LOGFONT face with its terminator counts as no face.
    return face.size() < LF_FACESIZE ? face : std::u16string();
}

}  // namespace

bool IsHankaku(WCHAR ch)
{
    return ch < 128 || (ch >= 0xFF60 && ch <= 0xFF9F);
}

bool KanjiFont::Open(int pixelHeight)
{
    Close();
    face_ = FindJapaneseFace();
    if (face_.empty())
        return false;
    LOGFONTW logFont{};
    logFont.lfHeight = -pixelHeight;
    logFont.lfWeight = FW_NORMAL;
    CopyText(logFont.lfFaceName, LF_FACESIZE, face_.c_str());
    font_ = CreateFontIndirectW(&logFont);
    if (!font_)
        return false;
    height_ = pixelHeight;
    // Rounded up: 12 pixels give 6, 13 give 7.
    halfWidth_ = (pixelHeight + 1) / 2;
    return true;
}

void KanjiFont::Close()
{
    if (font_)
        DeleteObject(font_);
    font_ = nullptr;
}

int KanjiFont::Columns(const WCHAR* text, int count) const
{
    int columns = 0;
    for (int i = 0; i < count; ++i)
        columns += text[i] == u'\t' ? tabWidth_ : (IsHankaku(text[i]) ? 1 : 2);
    return columns;
}

int KanjiFont::DrawText(HDC dc, const WCHAR* text, int count, RECT* rect, UINT format) const
{
    if (!font_ || !text || !rect)
        return 0;
    if (count < 0)
        count = static_cast<int>(wcslen(text));
    int width = Columns(text, count) * halfWidth_;
    if (format & DT_CALCRECT) {
        rect->right = rect->left + width;
        rect->bottom = rect->top + height_;
        return height_;
    }
    int x = rect->left;
    if (format & DT_CENTER)
        x = rect->left + (rect->right - rect->left - width) / 2;
    else if (format & DT_RIGHT)
        x = rect->right - width;
    int y = rect->top;
    if (format & DT_VCENTER)
        y = rect->top + (rect->bottom - rect->top - height_) / 2;
    else if (format & DT_BOTTOM)
        y = rect->bottom - height_;
    HGDIOBJ previous = SelectObject(dc, font_);
    for (int i = 0; i < count; ++i) {
        int cells = text[i] == u'\t' ? tabWidth_ : (IsHankaku(text[i]) ? 1 : 2);
        if (text[i] != u'\t')
            ExtTextOutW(dc, x, y, ETO_CLIPPED, rect, &text[i], 1, nullptr);
        x += cells * halfWidth_;
    }
    SelectObject(dc, previous);
    return height_;
}
