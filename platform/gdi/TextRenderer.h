// Lays out and draws one line of UTF-16 text in a font: glyph advances, antialiased glyphs
// blended over the pixels below in the text colour, and the font's underline and strike-out.
#pragma once

#include "gdi/Canvas.h"
#include "gdi/Font.h"

#include <string_view>
#include <vector>

namespace platform {

class TextRenderer {
public:
    explicit TextRenderer(const Font& font) : font_(font) {}

    // The advance of each UTF-16 unit: a surrogate pair's whole advance is on its first unit,
    // control characters take no room, and with tabWidth a tab runs to the next multiple of
    // tabWidth from the line's start.
    std::vector<int> Advances(std::u16string_view text, int tabWidth = 0) const;
    int Width(std::u16string_view text, int tabWidth = 0) const;

    // Draws the line with its cell's top-left corner at device x, top. dx, when given, holds
    // the advance of each UTF-16 unit instead of the font's.
    void Draw(Canvas& canvas, int x, int top, std::u16string_view text, DWORD pixel, const int* dx = nullptr,
              int tabWidth = 0) const;
    // A line under part of the text, where the font would put its underline.
    void Underline(Canvas& canvas, int x, int top, int width, DWORD pixel) const;

private:
    void DrawGlyph(Canvas& canvas, int penX, int baseline, char32_t ch, DWORD pixel) const;
    void Bar(Canvas& canvas, int x, int y, int width, int thickness, DWORD pixel) const;

    const Font& font_;
};

// The next character of UTF-16 text; unpaired surrogates stand for themselves.
char32_t DecodeCharacter(std::u16string_view text, size_t index, size_t* units);

}  // namespace platform
