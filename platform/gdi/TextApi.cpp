// Fonts and text: creation, metrics, measuring, drawing and enumeration.
#include "core/LastError.h"
#include "core/WideText.h"
#include "gdi/FontEnumerator.h"
#include "gdi/Gdi.h"
#include "gdi/GdiHandles.h"
#include "gdi/TextFormatter.h"
#include "gdi/TextRenderer.h"

#include <algorithm>
#include <numeric>

using namespace platform;

namespace {

// The context and its selected font, or nulls (with the last error set) when either is missing.
struct TextContext {
    std::shared_ptr<DeviceContext> dc;
    std::shared_ptr<Font> font;
    // The pair counts as usable only when both the context and its font are present.
    explicit operator bool() const { return dc && font; }
};

TextContext ContextWithFont(HDC hdc)
{
    // A missing context leaves the font null, and a context with no selected font sets
    // ERROR_INVALID_HANDLE.
    TextContext context{LookUpDc(hdc), nullptr};
    if (context.dc) {
        context.font = context.dc->State().fontObject;
        if (!context.font)
            SetLastError(ERROR_INVALID_HANDLE);
    }
    return context;
}

bool ValidText(LPCWSTR text, int count)
{
    // A negative count, or a positive count with no text, is rejected with
    // ERROR_INVALID_PARAMETER; a zero count may come with a null pointer.
    if (count < 0 || (count > 0 && !text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* logFont)
{
    if (!logFont) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFONT();
    }
    std::shared_ptr<Font> font = Font::Create(*logFont);
    // A failure from Font::Create is reported as ERROR_FILE_NOT_FOUND.
    if (!font) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return HFONT();
    }
    return kFontHandles.Add(font);
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR faceName)
{
    LOGFONTW logFont{};
    logFont.lfHeight = height;
    logFont.lfWidth = width;
    logFont.lfEscapement = escapement;
    logFont.lfOrientation = orientation;
    logFont.lfWeight = weight;
    // The byte-sized fields keep only the low 8 bits of their DWORD arguments.
    logFont.lfItalic = static_cast<BYTE>(italic);
    logFont.lfUnderline = static_cast<BYTE>(underline);
    logFont.lfStrikeOut = static_cast<BYTE>(strikeOut);
    logFont.lfCharSet = static_cast<BYTE>(charSet);
    logFont.lfOutPrecision = static_cast<BYTE>(outPrecision);
    logFont.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    logFont.lfQuality = static_cast<BYTE>(quality);
    logFont.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // Without a face name, the name stays zeroed; otherwise CopyText bounds the copy to
    // LF_FACESIZE.
    if (faceName)
        CopyText(logFont.lfFaceName, LF_FACESIZE, faceName);
    return CreateFontIndirectW(&logFont);
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics)
{
    TextContext context = ContextWithFont(hdc);
    if (!context || !metrics)
        return FALSE;
    *metrics = context.font->Metrics();
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size)
{
    TextContext context = ContextWithFont(hdc);
    if (!context || !size || !ValidText(text, count))
        return FALSE;
    // A null pointer is allowed only with count 0, and the view then points at an empty literal.
    std::u16string_view view(text ? text : u"", static_cast<size_t>(count));
    size->cx = TextRenderer(*context.font).Width(view);
    size->cy = context.font->Metrics().tmHeight;
    return TRUE;
}

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT partialExtents,
                           LPSIZE size)
{
    TextContext context = ContextWithFont(hdc);
    if (!context || !size || !ValidText(text, count))
        return FALSE;
    std::u16string_view view(text ? text : u"", static_cast<size_t>(count));
    // The renderer gives one advance per character. The running sum fills partialExtents, and fit
    // counts the characters whose sum stays within maxExtent. For example, advances 5, 6 and 7
    // with maxExtent 12 give extents 5, 11 and 18, a fit of 2 and a width of 18.
    std::vector<int> advances = TextRenderer(*context.font).Advances(view);
    int extent = 0;
    int fitting = 0;
    for (int i = 0; i < count; ++i) {
        extent += advances[i];
        if (partialExtents)
            partialExtents[i] = extent;
        if (extent <= maxExtent)
            fitting = i + 1;
    }
    if (fit)
        *fit = fitting;
    size->cx = extent;
    size->cy = context.font->Metrics().tmHeight;
    return TRUE;
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths)
{
    TextContext context = ContextWithFont(hdc);
    // widths must hold last - first + 1 entries, and ranges past the last Unicode code point are
    // rejected.
    if (!context || !widths || last < first || last > 0x10FFFF)
        return FALSE;
    for (UINT ch = first; ch <= last; ++ch)
        widths[ch - first] = context.font->Face().Advance(static_cast<char32_t>(ch));
    return TRUE;
}

// The family of the font actually used, which for a face that does not exist is the one
// fontconfig chose instead. Without a buffer, the size needed with the terminator.
int GetTextFaceW(HDC hdc, int count, LPWSTR faceName)
{
    TextContext context = ContextWithFont(hdc);
    if (!context)
        return 0;
    const std::u16string& family = context.font->Face().Family();
    if (!faceName)
        return static_cast<int>(family.size()) + 1;
    if (count <= 0)
        return 0;
    return static_cast<int>(CopyText(faceName, static_cast<size_t>(count), family.c_str()));
}

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    TextContext context = ContextWithFont(hdc);
    if (!context || !rect)
        return 0;
    if (count < 0)
        count = text ? static_cast<int>(wcslen(text)) : 0;
    if (!ValidText(text, count))
        return 0;
    std::u16string_view view(text ? text : u"", static_cast<size_t>(count));
    // The formatter gets a writable pointer into the caller's text only when DT_MODIFYSTRING is
    // set.
    WCHAR* writable = (format & DT_MODIFYSTRING) ? const_cast<WCHAR*>(text) : nullptr;
    return TextFormatter(*context.dc, *context.font, format).Format(view, *rect, writable);
}

namespace {

// The top-left corner of the text's cell for a reference point and the text alignment.
POINT CellOrigin(int x, int y, UINT align, int width, const TEXTMETRICW& metrics)
{
    // TA_CENTER's bits include TA_RIGHT's, so the masked value is compared whole: a centred width
    // of 40 moves x left by 20, and right alignment moves it left by 40. TA_BASELINE likewise
    // contains TA_BOTTOM's bit: the baseline moves y up by the ascent and the bottom by the full
    // height.
    if ((align & TA_CENTER) == TA_CENTER)
        x -= width / 2;
    else if ((align & TA_CENTER) == TA_RIGHT)
        x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        y -= metrics.tmAscent;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        y -= metrics.tmHeight;
    return POINT{x, y};
}

}  // namespace

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx)
{
    auto dc = LookUpDc(hdc);
    // The count must fit in an int, and text may be null only when count is 0.
    if (!dc || count > 0x7FFFFFFF || (count > 0 && !text))
        return FALSE;
    const DcState& state = dc->State();
    Canvas canvas = dc->MakeCanvas();
    DWORD background = PixelFromColor(state.backgroundColor);
    // The opaque rectangle is painted before any clip rectangle narrows the canvas, and even when
    // there is no text.
    if ((options & ETO_OPAQUE) && rect) {
        canvas.Apply(dc->ToDevice(NormalizedRect(rect->left, rect->top, rect->right, rect->bottom)),
                     [background](DWORD& pixel, int, int) { pixel = background; });
    }
    if (count == 0)
        return TRUE;
    std::shared_ptr<Font> font = state.fontObject;
    if (!font)
        return FALSE;
    std::u16string_view view(text, count);
    TextRenderer renderer(*font);
    // When dx is given, the caller's per-character advances decide the width; otherwise the
    // renderer measures it.
    int width = dx ? std::accumulate(dx, dx + count, 0) : renderer.Width(view);
    TEXTMETRICW metrics = font->Metrics();
    bool updatePosition = (state.textAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP, the current position replaces x and y, and afterwards it moves right by
    // the text's width.
    POINT reference = updatePosition ? state.position : POINT{x, y};
    POINT cell = CellOrigin(reference.x, reference.y, state.textAlign, width, metrics);
    if ((options & ETO_CLIPPED) && rect)
        canvas = canvas.Narrowed(dc->ToDevice(NormalizedRect(rect->left, rect->top, rect->right, rect->bottom)));
    POINT at = dc->ToDevice(cell.x, cell.y);
    // In opaque background mode the text cell is filled first, unless ETO_OPAQUE has already
    // painted the rectangle.
    if (state.backgroundMode == OPAQUE && !(options & ETO_OPAQUE)) {
        canvas.Apply(RECT{at.x, at.y, at.x + width, at.y + metrics.tmHeight},
                     [background](DWORD& pixel, int, int) { pixel = background; });
    }
    renderer.Draw(canvas, at.x, at.y, view, PixelFromColor(state.textColor), dx);
    RECT drawn{at.x, at.y, ClampedSum(at.x, width), ClampedSum(at.y, metrics.tmHeight)};
    // The clip rectangle reaches ReportText only for ETO_CLIPPED with a rectangle.
    RECT clip = rect ? dc->ToDevice(NormalizedRect(rect->left, rect->top, rect->right, rect->bottom)) : drawn;
    dc->ReportText(view, drawn, (options & ETO_CLIPPED) && rect ? &clip : nullptr, false);
    if (updatePosition)
        dc->State().position.x += width;
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count)
{
    // Unlike DrawTextW, this call refuses a negative count instead of measuring the text.
    if (count < 0)
        return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// The callback may call back into the library: the list is complete before the first call.
int EnumFontFamiliesW(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM lParam)
{
    if (!LookUpDc(hdc) || !proc)
        return 0;
    FontEnumerator enumerator;
    std::vector<EnumeratedFont> fonts;
    // A family name lists that family's fonts through FontsOf, and a null name lists from Families
    // instead.
    if (family) {
        fonts = enumerator.FontsOf(std::u16string_view(family));
    } else {
        fonts = enumerator.Families();
    }
    // Returns the last callback value, stopping at the first 0, or 1 when nothing was enumerated.
    int result = 1;
    for (const EnumeratedFont& font : fonts) {
        result = proc(&font.logFont, &font.metrics, font.fontType, lParam);
        if (result == 0)
            break;
    }
    return result;
}
