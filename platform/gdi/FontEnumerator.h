// The device's font families and the fonts of one family, as EnumFontFamiliesW reports them:
// scalable files as TrueType fonts, bitmap files once per size.
#pragma once

#include "gdi/Gdi.h"

#include <string>
#include <vector>

namespace platform {

struct EnumeratedFont {
    LOGFONTW logFont{};
    TEXTMETRICW metrics{};
    DWORD fontType = 0;
};

class FontEnumerator {
public:
    // One entry per family, sorted by name, each described by its most regular font.
    std::vector<EnumeratedFont> Families() const;
    // The styles of a family (weight and slant; of several widths the normal one): regular,
    // bold, italic, bold italic, then the others from light to heavy; empty when no font has
    // that family name.
    std::vector<EnumeratedFont> FontsOf(std::u16string_view family) const;

private:
    struct Candidate {
        std::u16string family;
        std::string file;
        int index = 0;
        int weight = 400;  // OpenType scale
        int slant = 0;
        int width = 100;
        bool scalable = true;
        double pixelSize = 0;
    };

    std::vector<Candidate> ListFonts(std::u16string_view family) const;
    static bool Describe(const Candidate& candidate, EnumeratedFont& font);
};

}  // namespace platform
