// The object behind a font handle: the LOGFONTW it was made from and the face it resolved to.
#pragma once

#include "gdi/FontFace.h"

#include <memory>

namespace platform {

class Font {
public:
    static std::shared_ptr<Font> Create(const LOGFONTW& logFont);

    const LOGFONTW& LogFont() const { return logFont_; }
    FontFace& Face() const { return *face_; }
    // The face's metrics with this font's own underline and strike-out flags.
    TEXTMETRICW Metrics() const;
    bool Underlined() const { return logFont_.lfUnderline != 0; }
    bool StruckOut() const { return logFont_.lfStrikeOut != 0; }

private:
    Font(const LOGFONTW& logFont, std::shared_ptr<FontFace> face) : logFont_(logFont), face_(std::move(face)) {}

    LOGFONTW logFont_;
    std::shared_ptr<FontFace> face_;
};

}  // namespace platform
