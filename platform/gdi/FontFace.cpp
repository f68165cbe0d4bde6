/*
 * Opens one font file with FreeType and realizes it at one pixel size. Open builds the face and
 * runs Realize, which loads the file under the cache's library mutex and picks the size. It then
 * fills the TEXTMETRICW, the character range and the underline and strike-out lines, in that
 * order: the metrics need the scales that sizing sets, and the decorations need the finished
 * ascent and descent. Afterwards Glyph serves coverage images from a per-face map guarded by
 * mutex_, rendering on a miss and borrowing from a fallback face for characters the file does not
 * map. A face whose Realize fails is never handed out.
 */
#include "gdi/FontFace.h"

#include "gdi/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Sizes beyond this are clamped: nothing on a handheld screen is larger, and it bounds the
// memory a hostile LOGFONTW can make the glyph cache use.
constexpr LONG kMaxPixels = 512;
// A height of 0 asks for this em size, for scalable and bitmap faces alike.
constexpr int kDefaultEmPixels = 12;
// The shear of synthetic italics, about 12 degrees, in 16.16 fixed point.
constexpr FT_Fixed kItalicShear = 0x0366A;
// Hinting is FreeType's light auto-hinter: deterministic, vertical snapping only, no
// subpixel positioning, so glyphs land on whole pixels the same way on every run.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT;

int Round(double value)
{
    // std::lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(value));
}

LONG Clamp(LONG value)
{
    return std::clamp<LONG>(value, 0, kMaxPixels);
}

// The magnitude of a LOGFONTW size, clamped to 0..512: -16 gives 16 and -1000 gives 512. INT32_MIN
// is caught first because negating it overflows a 32-bit LONG.
LONG AbsoluteSize(LONG value)
{
    return value == INT32_MIN ? kMaxPixels : Clamp(value < 0 ? -value : value);
}

}  // namespace

std::shared_ptr<FontFace> FontFace::Open(const FaceRequest& request)
{
    std::shared_ptr<FontFace> face(new FontFace(request));
    // A face whose file or size cannot be realized is destroyed here, and the caller gets null.
    if (!face->Realize())
        return nullptr;
    return face;
}

FontFace::~FontFace()
{
    if (face_) {
        // Faces are created and freed against the one library the cache owns, so both go through
        // its mutex.
        std::lock_guard lock(FontCache::Instance().LibraryMutex());
        FT_Done_Face(face_);
    }
}

bool FontFace::Realize()
{
    {
        std::lock_guard lock(FontCache::Instance().LibraryMutex());
        FT_Library library = FontCache::Instance().Library();
        // On failure face_ is reset to null so the destructor does not free a face that was never
        // made.
        if (!library || FT_New_Face(library, request_.file.c_str(), request_.index, &face_) != 0) {
            face_ = nullptr;
            return false;
        }
    }
    scalable_ = FT_IS_SCALABLE(face_);
    // Sizing comes first because the metrics, the decorations and synthetic bold all read
    // emPixels_, the scales or boldStrength_ that it sets.
    if (!SelectSize())
        return false;
    if (request_.syntheticItalic && scalable_) {
        // With xx=1, xy=shear, yx=0 and yy=1, each point moves right by shear times its height,
        // which slants glyphs forward; bitmap faces get no transform.
        FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
        FT_Set_Transform(face_, &shear, nullptr);
    }
    ComputeMetrics();
    ComputeCharacterRange();
    // Runs after ComputeMetrics because a bitmap face's decorations are derived from tmAscent and
    // tmDescent.
    ComputeDecorations();
    return true;
}

// Negative heights ask for the em size, positive ones for the cell (ascent plus descent, by
// the OS/2 table's Windows ascent and descent); the width, when given, is the average
// character width the font is stretched to.
bool FontFace::SelectSize()
{
    if (!scalable_) {
        if (face_->num_fixed_sizes <= 0)
            return false;
        // The fixed size whose height is nearest the absolute request wins. On a tie the earlier
        // strike stays, since only a strictly smaller distance replaces best: sizes 10, 13 and 16
        // with a request of -12 pick 13.
        LONG wanted = request_.height == 0 ? kDefaultEmPixels : AbsoluteSize(request_.height);
        int best = 0;
        for (int i = 1; i < face_->num_fixed_sizes; ++i) {
            if (std::abs(face_->available_sizes[i].height - wanted) <
                std::abs(face_->available_sizes[best].height - wanted))
                best = i;
        }
        if (FT_Select_Size(face_, best) != 0)
            return false;
        // The selected strike's y_ppem is the em size, kept at least 1.
        emPixels_ = std::max(1, static_cast<int>(face_->size->metrics.y_ppem));
        return true;
    }
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    // Missing units per em fall back to 2048 and an empty cell to one em, so the division below
    // never divides by zero.
    int unitsPerEm = face_->units_per_EM > 0 ? face_->units_per_EM : 2048;
    int cellUnits = os2 ? os2->usWinAscent + os2->usWinDescent : face_->ascender - face_->descender;
    if (cellUnits <= 0)
        cellUnits = unitsPerEm;
    // A positive height of 20, with 2048 units per em and a 2400-unit cell, gives 20 * 2048 / 2400
    // = 17.07, so 17 em pixels.
    if (request_.height == 0)
        emPixels_ = kDefaultEmPixels;
    else if (request_.height < 0)
        emPixels_ = std::max<LONG>(1, AbsoluteSize(request_.height));
    else
        emPixels_ = std::max(1, Round(static_cast<double>(Clamp(request_.height)) * unitsPerEm / cellUnits));
    FT_F26Dot6 height = static_cast<FT_F26Dot6>(emPixels_) * 64;
    FT_F26Dot6 width = height;
    LONG averageWidth = AbsoluteSize(request_.width);
    // A requested width stretches the horizontal em so that xAvgCharWidth lands on it. Width 8,
    // with 2048 units per em and an average of 1000 units, gives 64 * 8 * 2048 / 1000 = 1049 in
    // 26.6, about 16.4 pixels; the result is at least one pixel.
    if (averageWidth > 0 && os2 && os2->xAvgCharWidth > 0)
        width = std::max<FT_F26Dot6>(64, std::llround(64.0 * averageWidth * unitsPerEm / os2->xAvgCharWidth));
    if (FT_Set_Char_Size(face_, width, height, 72, 72) != 0)
        return false;
    // xScale_ follows the stretched width and yScale_ the em height; the metrics multiply font
    // units by them.
    xScale_ = static_cast<double>(width) / 64.0 / unitsPerEm;
    yScale_ = static_cast<double>(emPixels_) / unitsPerEm;
    // Emboldening is one twenty-fourth of the em in 26.6 units, at least half a pixel: 24 em
    // pixels give 64 (one pixel), 12 give 32.
    if (request_.syntheticBold)
        boldStrength_ = std::max(32, emPixels_ * 64 / 24);
    return true;
}

void FontFace::ComputeMetrics()
{
    TEXTMETRICW& tm = metrics_;
    const TT_OS2* os2 = scalable_ ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2)) : nullptr;
    const TT_HoriHeader* hhea =
        scalable_ ? static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA)) : nullptr;
    if (scalable_) {
        // Takes the Windows ascent and descent from OS/2 when present, else FreeType's ascender
        // and descender, with the descender negated into a positive depth.
        int ascentUnits = os2 ? os2->usWinAscent : face_->ascender;
        int descentUnits = os2 ? os2->usWinDescent : -face_->descender;
        tm.tmAscent = Round(ascentUnits * yScale_);
        tm.tmDescent = std::max(0, Round(descentUnits * yScale_));
        // For a positive (cell) height the descent is set so that tmHeight equals the request
        // exactly: a 20-pixel request with an ascent of 16 gets a descent of 4, whatever the
        // rounding gave.
        if (request_.height > 0 && Clamp(request_.height) > tm.tmAscent)
            tm.tmDescent = Clamp(request_.height) - tm.tmAscent;
        // External leading is the hhea line spacing beyond the Windows cell, never negative.
        // Without hhea it comes out 0.
        int lineUnits = hhea ? hhea->Ascender - hhea->Descender + hhea->Line_Gap : 0;
        tm.tmExternalLeading = std::max(0, Round((lineUnits - ascentUnits - descentUnits) * yScale_));
        tm.tmAveCharWidth = os2 && os2->xAvgCharWidth > 0 ? Round(os2->xAvgCharWidth * xScale_) : 0;
        tm.tmMaxCharWidth = hhea ? Round(hhea->advance_Width_Max * xScale_) : 0;
        tm.tmWeight = os2 ? os2->usWeightClass : FW_NORMAL;
    } else {
        const FT_Size_Metrics& size = face_->size->metrics;
        // Bitmap sizes are 26.6 values rounded up to whole pixels by adding 63 before the shift:
        // 700 becomes 11.
        tm.tmAscent = static_cast<LONG>((size.ascender + 63) >> 6);
        tm.tmDescent = static_cast<LONG>((-size.descender + 63) >> 6);
        tm.tmMaxCharWidth = static_cast<LONG>((size.max_advance + 63) >> 6);
        tm.tmWeight = (face_->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
    }
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - emPixels_);
    if (tm.tmAveCharWidth <= 0)
        tm.tmAveCharWidth = std::max(1, FT_Get_Char_Index(face_, 'x') != 0 ? RenderGlyph(U'x').advance : emPixels_ / 2);
    if (request_.syntheticBold) {
        tm.tmWeight = FW_BOLD;
        // Synthetic bold widens every glyph by boldStrength_, so both widths grow by its whole
        // pixels.
        tm.tmAveCharWidth += boldStrength_ / 64;
        tm.tmMaxCharWidth += boldStrength_ / 64;
    }
    tm.tmMaxCharWidth = std::max(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmItalic = (request_.syntheticItalic || (face_->style_flags & FT_STYLE_FLAG_ITALIC)) ? 1 : 0;
    tm.tmPitchAndFamily = PitchAndFamily();
    // A face that maps character 0x3042 reports the Shift-JIS charset; any other face reports
    // ANSI.
    tm.tmCharSet = FT_Get_Char_Index(face_, 0x3042) != 0 ? SHIFTJIS_CHARSET : ANSI_CHARSET;
}

// The last mapped character in [from, 0xFFFF], found by halving the range with "is anything
// mapped at or after x": walking a large font's whole map (tens of thousands of characters)
// took more time than the rest of opening the face.
FT_ULong FontFace::LastCharInBmp(FT_ULong from) const
{
    auto mappedFrom = [this](FT_ULong x) {
        FT_UInt index = 0;
        // FT_Get_Next_Char after x - 1 yields the first mapped code at or after x. Codes past
        // 0xFFFF count as unmapped, which keeps the answer inside the 16-bit range.
        FT_ULong next = FT_Get_Next_Char(face_, x - 1, &index);
        return index != 0 && next >= x && next <= 0xFFFF;
    };
    // from must be mapped for this to hold at the start; the caller passes the map's first
    // character.
    FT_ULong low = from;  // something is mapped at or after low
    FT_ULong high = 0x10000;  // nothing is mapped at or after high
    // The gap halves on each pass, so about 16 probes reach high = low + 1, where low is the last
    // mapped code. With codes 0x20 to 0x7E plus 0x2122, the search ends at 0x2122.
    while (high - low > 1) {
        FT_ULong middle = low + (high - low) / 2;
        if (mappedFrom(middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}

// The first and last characters of the font's Unicode map within the 16-bit range.
void FontFace::ComputeCharacterRange()
{
    FT_UInt index = 0;
    FT_ULong first = FT_Get_First_Char(face_, &index);
    FT_ULong last = first;
    // A face with no Unicode map reports 0x20 to 0xFF.
    if (index == 0) {
        first = 0x20;
        last = 0xFF;
    } else if (first <= 0xFFFF) {
        last = LastCharInBmp(first);
    }
    // A first character above 0xFFFF clamps to 0xFFFF, and the last is raised to at least the
    // first, so the range is never inverted.
    metrics_.tmFirstChar = static_cast<WCHAR>(std::min<FT_ULong>(first, 0xFFFF));
    metrics_.tmLastChar = static_cast<WCHAR>(std::max<FT_ULong>(last, metrics_.tmFirstChar));
    // The default character is 0x1F when the map starts at or below it, else the first mapped
    // character.
    metrics_.tmDefaultChar = metrics_.tmFirstChar <= 0x1F ? 0x1F : metrics_.tmFirstChar;
    metrics_.tmBreakChar = 0x20;
}

void FontFace::ComputeDecorations()
{
    if (!scalable_) {
        // The underline sits half the descent down and the strike-out a third of the ascent up;
        // both thicknesses keep their field defaults of 1.
        underlineOffset_ = std::max(1, static_cast<int>(metrics_.tmDescent) / 2);
        strikeoutOffset_ = std::max(1, static_cast<int>(metrics_.tmAscent) / 3);
        return;
    }
    // FreeType's underline position is negative below the baseline, so it is negated into a
    // downward offset: -200 units at 17/2048 pixels per unit is 1.66, rounded to 2. Each value is
    // at least 1.
    underlineOffset_ = std::max(1, Round(-face_->underline_position * yScale_));
    underlineThickness_ = std::max(1, Round(face_->underline_thickness * yScale_));
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    if (os2 && os2->yStrikeoutSize > 0) {
        strikeoutOffset_ = std::max(1, Round(os2->yStrikeoutPosition * yScale_));
        strikeoutThickness_ = std::max(1, Round(os2->yStrikeoutSize * yScale_));
    } else {
        // Without an OS/2 strike-out size, the line sits a third of the ascent up and matches the
        // underline's thickness.
        strikeoutOffset_ = std::max(1, static_cast<int>(metrics_.tmAscent) / 3);
        strikeoutThickness_ = underlineThickness_;
    }
}

// Fixed-pitch faces are FF_MODERN; others are told apart by the PANOSE serif style
// (sans serif styles are 11 to 13).
BYTE FontFace::PitchAndFamily() const
{
    BYTE bits = scalable_ ? (TMPF_VECTOR | TMPF_TRUETYPE) : 0;
    // A fixed-width face returns without TMPF_FIXED_PITCH, a bit that marks a variable-pitch font
    // when set.
    if (FT_IS_FIXED_WIDTH(face_))
        return bits | FF_MODERN;
    bits |= TMPF_FIXED_PITCH;
    const TT_OS2* os2 = scalable_ ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2)) : nullptr;
    // Only an OS/2 PANOSE with family kind 2 and serif style 2 to 10 counts as roman. Every other
    // variable-pitch face, bitmap faces included, is swiss.
    if (os2 && os2->panose[0] == 2 && os2->panose[1] >= 2 && os2->panose[1] <= 10)
        return bits | FF_ROMAN;
    return bits | FF_SWISS;
}

bool FontFace::HasGlyph(char32_t ch) const
{
    std::lock_guard lock(mutex_);
    return FT_Get_Char_Index(face_, ch) != 0;
}

int FontFace::Advance(char32_t ch)
{
    return Glyph(ch).advance;
}

const GlyphImage& FontFace::Glyph(char32_t ch)
{
    {
        std::lock_guard lock(mutex_);
        // A hit returns the stored entry. References stay valid because the map only gains
        // entries, and unordered_map insertion does not move existing elements.
        auto found = glyphs_.find(ch);
        if (found != glyphs_.end())
            return found->second;
    }
    bool present;
    {
        std::lock_guard lock(mutex_);
        // The lock is released before rendering because RenderGlyph takes mutex_ itself, and
        // std::mutex is not recursive.
        present = FT_Get_Char_Index(face_, ch) != 0;
    }
    // The fallback face is looked up without holding this face's lock: it may be this face's
    // own cache that answers.
    GlyphImage image = present ? RenderGlyph(ch) : FallbackGlyph(ch);
    std::lock_guard lock(mutex_);
    // If another thread stored this character in the meantime, emplace keeps that entry and drops
    // the fresh image, so every caller gets the same reference.
    return glyphs_.emplace(ch, std::move(image)).first->second;
}

GlyphImage FontFace::FallbackGlyph(char32_t ch)
{
    std::shared_ptr<FontFace> other = FontCache::Instance().FallbackFace(ch, *this);
    // The other face's image is copied into this face's cache. The pointer check stops a cache
    // that answers with this same face from recursing.
    if (other && other.get() != this && other->HasGlyph(ch))
        return other->Glyph(ch);
    return RenderGlyph(ch);  // the file's own missing-glyph box
}

GlyphImage FontFace::RenderGlyph(char32_t ch)
{
    std::lock_guard lock(mutex_);
    GlyphImage image;
    FT_UInt index = FT_Get_Char_Index(face_, ch);
    // Scalable faces skip embedded bitmaps, so every glyph comes from the outline that the shear
    // and emboldening act on.
    FT_Int32 flags = kLoadFlags | (scalable_ ? FT_LOAD_NO_BITMAP : 0);
    // On a load failure the image has no pixels and a zero advance.
    if (FT_Load_Glyph(face_, index, flags) != 0)
        return image;
    FT_GlyphSlot slot = face_->glyph;
    if (boldStrength_ > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_EmboldenXY(&slot->outline, boldStrength_, 0);
    // The advance includes the emboldening and rounds 26.6 to the nearest pixel: (448 + 64 + 32)
    // >> 6 is 8.
    image.advance = static_cast<int>((slot->advance.x + boldStrength_ + 32) >> 6);
    // A render failure keeps the advance but leaves no pixels.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return image;
    const FT_Bitmap& bitmap = slot->bitmap;
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    image.coverage.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        // The row offset is signed because a FreeType pitch can be negative.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        BYTE* target = image.coverage.data() + static_cast<size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            // Monochrome rows hold eight pixels per byte, most significant first: pixel 10 is bit
            // 0x20 of byte 1 and becomes 255 or 0. Gray bytes are copied as they are; other pixel
            // modes leave zeros.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                target[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                target[x] = row[x];
        }
    }
    return image;
}

}  // namespace platform
