// The process's FreeType library and fontconfig configuration: resolves a LOGFONTW to a font
// file the way fontconfig matches, and shares realized faces between font handles.
#pragma once

#include "gdi/FontFace.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

struct FT_LibraryRec_;
struct _FcConfig;
struct _FcPattern;

namespace platform {

// The face name of a LOGFONTW, read safely: it stops at the terminator or after 32 characters.
std::u16string FaceNameOf(const LOGFONTW& logFont);
// The family a fontconfig font reports: the one asked for when the font carries that name,
// otherwise its English name, otherwise its first.
std::u16string FamilyOfPattern(_FcPattern* font, const std::u16string& asked);
// Starts loading fontconfig's configuration on a thread of its own, once a process. A program
// that will draw text calls it early, so that the loading overlaps its other start-up work;
// the cache's first use waits for it.
void LoadFontConfigurationInBackground();

class FontCache {
public:
    static FontCache& Instance();

    // The face for a font description, or null when no font file at all can be opened.
    std::shared_ptr<FontFace> Resolve(const LOGFONTW& logFont);
    // A face of the same size as like that has a glyph for ch, or null.
    std::shared_ptr<FontFace> FallbackFace(char32_t ch, const FontFace& like);

    FT_LibraryRec_* Library() const { return library_; }
    _FcConfig* Config() const { return config_; }
    // FreeType's library object is not thread-safe for opening and closing faces.
    std::mutex& LibraryMutex() { return libraryMutex_; }

private:
    FontCache();
    static void ShutDownFontconfig();
    std::shared_ptr<FontFace> Cached(const FaceRequest& request);
    bool Match(const LOGFONTW& logFont, FaceRequest& request);

    FT_LibraryRec_* library_ = nullptr;
    _FcConfig* config_ = nullptr;
    std::mutex libraryMutex_;
    std::mutex cacheMutex_;
    std::map<std::string, std::shared_ptr<FontFace>> faces_;
    std::map<std::string, FaceRequest> matches_;
    std::map<std::string, std::shared_ptr<FontFace>> fallbacks_;
};

}  // namespace platform
