/*
 * Lists fonts from the cache's fontconfig configuration, either all of them or only those carrying
 * a given family name, and turns the chosen ones into enumerated-font records by opening each
 * face. Families keeps one representative per family, the least irregular style. FontsOf keeps one
 * font per style rank, weight, slant and bitmap size, preferring the width closest to normal.
 * Describe fills a LOGFONTW and metrics from the opened face, so candidates that cannot be opened
 * are dropped. When the cache has no configuration, nothing is listed.
 */
#include "gdi/FontEnumerator.h"

#include "core/WideText.h"
#include "gdi/FontCache.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace platform {

namespace {

// Enumerated fonts are described at this em size, in pixels.
constexpr LONG kDescribedHeight = -12;
// These go into lfOutPrecision and lfClipPrecision of scalable fonts only; raster fonts get 0 for
// both.
constexpr BYTE kOutStrokePrecision = 3;
constexpr BYTE kClipStrokePrecision = 2;

// How far a font is from the regular upright normal-width style, for choosing a family's
// representative and the one of several widths.
int Irregularity(int weight, int slant, int width)
{
    // Weight 400 and width 100 count as regular, and any slant adds 1000. Bold italic at width 100
    // scores 300+1000+0 = 1300, while regular at width 75 scores 0+0+250 = 250, so slant outweighs
    // a moderate change of width.
    return std::abs(weight - 400) + (slant != 0 ? 1000 : 0) + std::abs(width - 100) * 10;
}

// Regular first, then bold, italic and bold italic, then the other weights: the font options
// take a family's first font as its face.
int StyleRank(int weight, int slant)
{
    bool upright = slant == FC_SLANT_ROMAN;
    // Weights have already been converted to the OpenType scale by ListFonts. Every weight other
    // than normal or bold shares rank 4, and the rest of the key then tells those fonts apart.
    if (weight == FW_NORMAL)
        return upright ? 0 : 2;
    if (weight == FW_BOLD)
        return upright ? 1 : 3;
    return 4;
}

bool HasFamily(FcPattern* font, std::u16string_view family)
{
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        // Every family name the font carries is compared, ignoring case, so a font also matches
        // under any of its other listed names.
        if (EqualsIgnoreCase(Utf8ToUtf16(reinterpret_cast<const char*>(name)), family))
            return true;
    }
    return false;
}

}  // namespace

std::vector<FontEnumerator::Candidate> FontEnumerator::ListFonts(std::u16string_view family) const
{
    std::vector<Candidate> candidates;
    FcConfig* config = FontCache::Instance().Config();
    if (!config)
        return candidates;
    // An empty pattern lists every font; the object set only limits which properties each result
    // carries.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_SCALABLE,
                                            FC_FILE, FC_INDEX, FC_PIXEL_SIZE, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!set)
        return candidates;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        // The family filter is applied here rather than in the pattern, so the match goes through
        // HasFamily's case-insensitive check over all names.
        if (!family.empty() && !HasFamily(font, family))
            continue;
        Candidate candidate;
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        // The file name is copied into a std::string now, because the fontconfig string belongs to
        // the set that is destroyed below.
        candidate.file = reinterpret_cast<const char*>(file);
        // With a family asked for, the candidate takes the caller's spelling. Otherwise the name
        // is chosen by FamilyOfPattern.
        candidate.family = family.empty() ? FamilyOfPattern(font, u"") : std::u16string(family);
        FcPatternGetInteger(font, FC_INDEX, 0, &candidate.index);
        // Any property the font lacks keeps its default: regular weight, and scalable is true.
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        candidate.weight = static_cast<int>(FcWeightToOpenType(weight));
        FcPatternGetInteger(font, FC_SLANT, 0, &candidate.slant);
        FcPatternGetInteger(font, FC_WIDTH, 0, &candidate.width);
        FcBool scalable = FcTrue;
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        candidate.scalable = scalable != FcFalse;
        FcPatternGetDouble(font, FC_PIXEL_SIZE, 0, &candidate.pixelSize);
        candidates.push_back(std::move(candidate));
    }
    FcFontSetDestroy(set);
    return candidates;
}

// Realizes the font at the described size and fills the LOGFONTW the way the platform reports
// an enumerated font: its cell height, average width, weight and style, and its face name.
bool FontEnumerator::Describe(const Candidate& candidate, EnumeratedFont& font)
{
    FaceRequest request;
    request.file = candidate.file;
    request.index = candidate.index;
    // Bitmap fonts open at their own pixel size as a negative em height; for example, pixelSize
    // 13.4 gives -13.
    request.height = candidate.scalable ? kDescribedHeight : -std::lround(candidate.pixelSize);
    request.family = candidate.family;
    std::shared_ptr<FontFace> face = FontFace::Open(request);
    if (!face)
        return false;
    font.metrics = face->Metrics();
    font.fontType = face->IsScalable() ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
    LOGFONTW& logFont = font.logFont;
    logFont = LOGFONTW{};
    logFont.lfHeight = font.metrics.tmHeight;
    logFont.lfWidth = font.metrics.tmAveCharWidth;
    logFont.lfWeight = font.metrics.tmWeight;
    logFont.lfItalic = font.metrics.tmItalic;
    logFont.lfCharSet = font.metrics.tmCharSet;
    logFont.lfOutPrecision = face->IsScalable() ? kOutStrokePrecision : 0;
    logFont.lfClipPrecision = face->IsScalable() ? kClipStrokePrecision : 0;
    logFont.lfQuality = DRAFT_QUALITY;
    // A set TMPF_FIXED_PITCH bit is read as variable pitch, which is the inverted meaning this
    // flag has in TEXTMETRIC.
    bool variable = (font.metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0;
    logFont.lfPitchAndFamily = (variable ? VARIABLE_PITCH : FIXED_PITCH) | (font.metrics.tmPitchAndFamily & 0xF0);
    CopyText(logFont.lfFaceName, LF_FACESIZE, candidate.family.c_str());
    return true;
}

std::vector<EnumeratedFont> FontEnumerator::Families() const
{
    std::map<std::u16string, Candidate> chosen;
    for (const Candidate& candidate : ListFonts(u"")) {
        auto found = chosen.find(candidate.family);
        // Only a strictly lower irregularity replaces the current choice, so on a tie the first
        // font listed stays.
        if (found == chosen.end() ||
            Irregularity(candidate.weight, candidate.slant, candidate.width) <
                Irregularity(found->second.weight, found->second.slant, found->second.width))
            chosen[candidate.family] = candidate;
    }
    std::vector<EnumeratedFont> families;
    // The map orders families by name in code-unit order, which gives the order of the returned
    // list.
    for (const auto& [name, candidate] : chosen) {
        EnumeratedFont font;
        if (Describe(candidate, font))
            families.push_back(font);
    }
    return families;
}

std::vector<EnumeratedFont> FontEnumerator::FontsOf(std::u16string_view family) const
{
    // An empty family would make ListFonts return every font, so it yields nothing here instead.
    if (family.empty())
        return {};
    // Keyed by style rank, weight, slant and (for bitmap fonts) size, keeping the most normal
    // width of each.
    std::map<std::tuple<int, int, int, long>, Candidate> styles;
    for (const Candidate& candidate : ListFonts(family)) {
        // All scalable fonts share size 0, so their sizes collapse into one entry, while each
        // rounded bitmap size keeps its own.
        auto key = std::make_tuple(StyleRank(candidate.weight, candidate.slant), candidate.weight, candidate.slant,
                                   candidate.scalable ? 0L : std::lround(candidate.pixelSize));
        auto found = styles.find(key);
        // On equal distance from width 100, the first listed font stays.
        if (found == styles.end() || std::abs(candidate.width - 100) < std::abs(found->second.width - 100))
            styles[key] = candidate;
    }
    std::vector<EnumeratedFont> fonts;
    // Because the key starts with the style rank, the output runs regular, bold, italic, bold
    // italic, then the other weights in weight order.
    for (const auto& [key, candidate] : styles) {
        EnumeratedFont font;
        if (Describe(candidate, font))
            fonts.push_back(font);
    }
    return fonts;
}

}  // namespace platform
