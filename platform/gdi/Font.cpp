/*
 * Makes a font only when the cache resolves its description to a face, and reports that face's
 * metrics with the description's own underline and strike-out flags.
 */
#include "gdi/Font.h"

#include "gdi/FontCache.h"

namespace platform {

std::shared_ptr<Font> Font::Create(const LOGFONTW& logFont)
{
    std::shared_ptr<FontFace> face = FontCache::Instance().Resolve(logFont);
    if (!face)
        return nullptr;
    return std::shared_ptr<Font>(new Font(logFont, std::move(face)));
}

TEXTMETRICW Font::Metrics() const
{
    TEXTMETRICW metrics = face_->Metrics();
    metrics.tmUnderlined = logFont_.lfUnderline ? 1 : 0;
    metrics.tmStruckOut = logFont_.lfStrikeOut ? 1 : 0;
    return metrics;
}

}  // namespace platform
