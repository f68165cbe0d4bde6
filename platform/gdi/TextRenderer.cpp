/*
 * Measures and draws one line of UTF-16 text using the font's face. Advances is the single source
 * of widths: Width sums it and Draw moves the pen by it, or by the caller's dx, so measured and
 * drawn widths agree. Draw decodes each character, blends its glyph through DrawGlyph, and then
 * lays underline and strike-out bars across the drawn width with Bar.
 */
#include "gdi/TextRenderer.h"

#include <algorithm>

namespace platform {

char32_t DecodeCharacter(std::u16string_view text, size_t index, size_t* units)
{
    char16_t unit = text[index];
    if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size()) {
        char16_t low = text[index + 1];
        if (low >= 0xDC00 && low <= 0xDFFF) {
            *units = 2;
            // Example: the units D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    *units = 1;
    return unit;
}

namespace {

bool IsControl(char32_t ch)
{
    return ch < 0x20 || ch == 0x7F;
}

}  // namespace

std::vector<int> TextRenderer::Advances(std::u16string_view text, int tabWidth) const
{
    std::vector<int> advances(text.size(), 0);
    int position = 0;
    for (size_t i = 0; i < text.size();) {
        size_t units = 1;
        char32_t ch = DecodeCharacter(text, i, &units);
        int advance = 0;
        // A tab runs to the next stop counted from the line's start; for example, with tabWidth 56
        // and position 20 it advances 36. With tabWidth 0, a tab counts as a control character and
        // takes no room.
        if (ch == u'\t' && tabWidth > 0)
            advance = tabWidth - position % tabWidth;
        else if (!IsControl(ch))
            advance = font_.Face().Advance(ch);
        // Only the first unit of a pair gets an advance. The low surrogate's slot stays 0, so
        // summing all slots still gives the right width.
        advances[i] = advance;
        position += advance;
        i += units;
    }
    return advances;
}

int TextRenderer::Width(std::u16string_view text, int tabWidth) const
{
    int width = 0;
    for (int advance : Advances(text, tabWidth))
        width += advance;
    return width;
}

void TextRenderer::Draw(Canvas& canvas, int x, int top, std::u16string_view text, DWORD pixel, const int* dx,
                        int tabWidth) const
{
    if (canvas.IsEmpty())
        return;
    const TEXTMETRICW& metrics = font_.Face().Metrics();
    int baseline = top + metrics.tmAscent;
    std::vector<int> advances = Advances(text, tabWidth);
    int penX = x;
    for (size_t i = 0; i < text.size();) {
        size_t units = 1;
        char32_t ch = DecodeCharacter(text, i, &units);
        if (!IsControl(ch))
            DrawGlyph(canvas, penX, baseline, ch, pixel);
        // Both units of a pair are added, so with dx both of the pair's entries count, and without
        // dx the pair moves by its first unit's advance.
        for (size_t k = i; k < i + units; ++k)
            penX += dx ? dx[k] : advances[k];
        i += units;
    }
    int width = penX - x;
    // The bars span the whole pen movement, including tabs.
    if (font_.Underlined())
        Bar(canvas, x, baseline + font_.Face().UnderlineOffset(), width, font_.Face().UnderlineThickness(), pixel);
    if (font_.StruckOut())
        Bar(canvas, x, baseline - font_.Face().StrikeoutOffset(), width, font_.Face().StrikeoutThickness(), pixel);
}

void TextRenderer::Underline(Canvas& canvas, int x, int top, int width, DWORD pixel) const
{
    int baseline = top + font_.Face().Metrics().tmAscent;
    Bar(canvas, x, baseline + font_.Face().UnderlineOffset(), width, font_.Face().UnderlineThickness(), pixel);
}

void TextRenderer::DrawGlyph(Canvas& canvas, int penX, int baseline, char32_t ch, DWORD pixel) const
{
    const GlyphImage& glyph = font_.Face().Glyph(ch);
    int left = penX + glyph.left;
    int top = baseline - glyph.top;
    RECT bounds = canvas.Clip().Bounds();
    // Glyphs lying wholly outside the clip's bounding box are skipped before any pixel is touched.
    if (left >= bounds.right || top >= bounds.bottom || left + glyph.width <= bounds.left ||
        top + glyph.height <= bounds.top)
        return;
    for (int row = 0; row < glyph.height; ++row) {
        // Coverage is stored row by row, glyph.width bytes per row. Each nonzero byte blends the
        // text pixel in by that amount.
        const BYTE* coverage = glyph.coverage.data() + static_cast<size_t>(row) * glyph.width;
        for (int column = 0; column < glyph.width; ++column) {
            if (coverage[column])
                canvas.Blend(left + column, top + row, pixel, coverage[column]);
        }
    }
}

void TextRenderer::Bar(Canvas& canvas, int x, int y, int width, int thickness, DWORD pixel) const
{
    // A negative width draws nothing, and a thickness below 1 is raised to one pixel, so a thin
    // font still shows its underline.
    RECT bar{x, y, x + std::max(0, width), y + std::max(1, thickness)};
    canvas.Apply(bar, [pixel](DWORD& target, int, int) { target = pixel; });
}

}  // namespace platform
