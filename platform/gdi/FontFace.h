// One font file realized at one pixel size through FreeType: its text metrics and a cache of
// its rendered glyphs. Shared by every font handle that resolves to the same file and size.
#pragma once

#include "gdi/Gdi.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace platform {

// A glyph as 8-bit coverage (0 = untouched, 255 = full text colour) placed relative to the pen
// position on the baseline: its top-left pixel is at (left, -top).
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<BYTE> coverage;
};

// What a face is opened with: the file, the LOGFONTW's size fields, and the emboldening and
// slanting to synthesize when the file lacks the weight or slant asked for.
struct FaceRequest {
    std::string file;
    int index = 0;
    LONG height = 0;
    LONG width = 0;
    bool syntheticBold = false;
    bool syntheticItalic = false;
    std::u16string family;
};

class FontFace {
public:
    static std::shared_ptr<FontFace> Open(const FaceRequest& request);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FaceRequest& Request() const { return request_; }
    // The realized font's metrics; the underline and strike-out flags are the font handle's.
    const TEXTMETRICW& Metrics() const { return metrics_; }
    const std::u16string& Family() const { return request_.family; }
    bool IsScalable() const { return scalable_; }
    int EmPixels() const { return emPixels_; }

    // Thread-safe; characters the file lacks come from a fallback face that has them. The
    // glyph stays valid as long as the face: the cache only grows.
    const GlyphImage& Glyph(char32_t ch);
    int Advance(char32_t ch);
    bool HasGlyph(char32_t ch) const;

    // Offsets below (underline) and above (strike-out) the baseline, and line thicknesses.
    int UnderlineOffset() const { return underlineOffset_; }
    int UnderlineThickness() const { return underlineThickness_; }
    int StrikeoutOffset() const { return strikeoutOffset_; }
    int StrikeoutThickness() const { return strikeoutThickness_; }

private:
    explicit FontFace(const FaceRequest& request) : request_(request) {}
    bool Realize();
    bool SelectSize();
    void ComputeMetrics();
    void ComputeCharacterRange();
    unsigned long LastCharInBmp(unsigned long from) const;
    void ComputeDecorations();
    BYTE PitchAndFamily() const;
    GlyphImage RenderGlyph(char32_t ch);
    GlyphImage FallbackGlyph(char32_t ch);

    FaceRequest request_;
    FT_FaceRec_* face_ = nullptr;
    bool scalable_ = true;
    int emPixels_ = 12;
    double xScale_ = 1;  // pixels per font unit
    double yScale_ = 1;
    int boldStrength_ = 0;  // 26.6 pixels added by synthetic emboldening
    TEXTMETRICW metrics_{};
    int underlineOffset_ = 1;
    int underlineThickness_ = 1;
    int strikeoutOffset_ = 3;
    int strikeoutThickness_ = 1;
    mutable std::mutex mutex_;
    std::unordered_map<char32_t, GlyphImage> glyphs_;
};

}  // namespace platform
