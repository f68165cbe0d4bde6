#include "gdi/FontCache.h"

#include "core/WideText.h"
#include "gdi/StockObjects.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

std::string Utf8(const FcChar8* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

const char* GenericFamily(const LOGFONTW& logFont)
{
    BYTE family = logFont.lfPitchAndFamily & 0xF0;
    if (family == FF_ROMAN)
        return "serif";
    if (family == FF_MODERN || (logFont.lfPitchAndFamily & 0x03) == FIXED_PITCH)
        return "monospace";
    return "sans-serif";
}

int RequestedWeight(const LOGFONTW& logFont)
{
    return logFont.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(logFont.lfWeight, 1000);
}

// Builds with AddressSanitizer or LeakSanitizer check for leaks at exit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kChecksLeaks = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool kChecksLeaks = true;
#else
constexpr bool kChecksLeaks = false;
#endif
#else
constexpr bool kChecksLeaks = false;
#endif

std::mutex gLoaderMutex;
pthread_t gLoader;
bool gLoaderRunning = false;
bool gLoaderStarted = false;
std::atomic<bool> gCacheMade = false;

// Making the cache loads the configuration; then the face of the stock font, which every
// device context starts with, is resolved while the program goes on starting.
void* LoadConfiguration(void*)
{
    FontCache::Instance().Resolve(StockObjects::SystemFontDescription());
    return nullptr;
}

// The loader may be making the cache, so it is joined without holding the loader's lock.
void WaitForConfigurationLoader()
{
    bool running = false;
    pthread_t loader{};
    {
        std::lock_guard lock(gLoaderMutex);
        std::swap(running, gLoaderRunning);
        loader = gLoader;
    }
    if (running)
        pthread_join(loader, nullptr);
}

// At exit of a program that started the loader: without a font cache, nothing else shuts
// fontconfig down in a build that checks for leaks.
void FinishConfigurationLoader()
{
    WaitForConfigurationLoader();
    if (kChecksLeaks && !gCacheMade)
        FcFini();
}

}  // namespace

// Reading the configuration (some fifty XML files) is most of what an empty run of a program
// spends on fonts. Without a thread the cache loads it when first used, as before.
void LoadFontConfigurationInBackground()
{
    std::lock_guard lock(gLoaderMutex);
    if (gLoaderStarted)
        return;
    gLoaderStarted = true;
    gLoaderRunning = pthread_create(&gLoader, nullptr, LoadConfiguration, nullptr) == 0;
    if (gLoaderRunning)
        std::atexit(FinishConfigurationLoader);  // a program that ends without drawing
}

std::u16string FamilyOfPattern(FcPattern* font, const std::u16string& asked)
{
    FcChar8* name = nullptr;
    std::u16string english;
    std::u16string first;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        std::u16string family = Utf8ToUtf16(Utf8(name));
        if (!asked.empty() && EqualsIgnoreCase(family, asked))
            return family;
        if (i == 0)
            first = family;
        FcChar8* language = nullptr;
        if (english.empty() && FcPatternGetString(font, FC_FAMILYLANG, i, &language) == FcResultMatch &&
            Utf8(language) == "en")
            english = family;
    }
    return english.empty() ? first : english;
}

namespace {

std::string CacheKey(const FaceRequest& request)
{
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "|%d|%d|%d|%d|%d", request.index, static_cast<int>(request.height),
                  static_cast<int>(request.width), request.syntheticBold ? 1 : 0, request.syntheticItalic ? 1 : 0);
    return request.file + numbers;
}

}  // namespace

std::u16string FaceNameOf(const LOGFONTW& logFont)
{
    size_t length = 0;
    while (length < static_cast<size_t>(LF_FACESIZE) && logFont.lfFaceName[length] != 0)
        ++length;
    return std::u16string(logFont.lfFaceName, length);
}

FontCache& FontCache::Instance()
{
    static FontCache* cache = new FontCache;  // faces may be released late at exit
    return *cache;
}

// Whichever thread asks first makes the cache; another that asks meanwhile waits for it. So
// the configuration is loaded once: fontconfig would let a second loader parse it all again.
FontCache::FontCache()
{
    gCacheMade = true;
    if (FT_Init_FreeType(&library_) != 0)
        library_ = nullptr;
    // The process's one configuration, which other fontconfig users in the process (the
    // Japanese text library) share: loading the configuration and the font caches is most of
    // what an empty run of a program spends on fonts, so it is done once.
    if (FcInit())
        config_ = FcConfigReference(nullptr);
    // fontconfig keeps memory that only its own shutdown frees; in a build that checks for
    // leaks it is given back at exit, so the checker sees a clean process. Elsewhere the
    // process's end frees it: the shutdown cost a headless run 2% of its instructions.
    // Nothing looks fonts up after exit begins.
    if (kChecksLeaks)
        std::atexit(ShutDownFontconfig);
}

void FontCache::ShutDownFontconfig()
{
    WaitForConfigurationLoader();
    FontCache& cache = Instance();
    std::lock_guard lock(cache.cacheMutex_);
    if (cache.config_)
        FcConfigDestroy(cache.config_);
    cache.config_ = nullptr;
    FcFini();
}

std::shared_ptr<FontFace> FontCache::Resolve(const LOGFONTW& logFont)
{
    FaceRequest request;
    if (!Match(logFont, request))
        return nullptr;
    request.height = logFont.lfHeight;
    request.width = logFont.lfWidth;
    return Cached(request);
}

// Asks fontconfig for the best font of the face, weight, slant and character set, and decides
// what to synthesize when the file found lacks the weight or slant.
bool FontCache::Match(const LOGFONTW& logFont, FaceRequest& request)
{
    std::u16string face = FaceNameOf(logFont);
    int weight = RequestedWeight(logFont);
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "|%d|%d|%d|%d", weight, logFont.lfItalic ? 1 : 0,
                  logFont.lfPitchAndFamily, logFont.lfCharSet);
    std::string key = Utf16ToUtf8(face) + numbers;
    std::lock_guard lock(cacheMutex_);
    auto known = matches_.find(key);
    if (known != matches_.end()) {
        request = known->second;
        return true;
    }
    if (!config_)
        return false;
    FcPattern* pattern = FcPatternCreate();
    std::string family = face.empty() ? GenericFamily(logFont) : Utf16ToUtf8(face);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, logFont.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (logFont.lfCharSet == SHIFTJIS_CHARSET)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font)
        return false;
    FcChar8* file = nullptr;
    int index = 0;
    int matchedWeight = FC_WEIGHT_REGULAR;
    int matchedSlant = FC_SLANT_ROMAN;
    bool found = FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &matchedWeight);
    FcPatternGetInteger(font, FC_SLANT, 0, &matchedSlant);
    request.file = Utf8(file);
    request.index = index;
    request.syntheticBold = weight >= FW_SEMIBOLD && FcWeightToOpenType(matchedWeight) < FW_SEMIBOLD;
    request.syntheticItalic = logFont.lfItalic && matchedSlant == FC_SLANT_ROMAN;
    request.family = FamilyOfPattern(font, face);
    FcPatternDestroy(font);
    if (!found)
        return false;
    matches_.emplace(key, request);
    return true;
}

// Faces are opened outside the cache lock, since opening one measures glyphs, which may
// look for fallback faces through this cache.
std::shared_ptr<FontFace> FontCache::Cached(const FaceRequest& request)
{
    std::string key = CacheKey(request);
    {
        std::lock_guard lock(cacheMutex_);
        auto found = faces_.find(key);
        if (found != faces_.end())
            return found->second;
    }
    std::shared_ptr<FontFace> face = FontFace::Open(request);
    if (!face)
        return nullptr;
    std::lock_guard lock(cacheMutex_);
    return faces_.emplace(key, face).first->second;
}

// Fallback files already found are tried first, so a run of, say, Japanese text asks
// fontconfig only once.
std::shared_ptr<FontFace> FontCache::FallbackFace(char32_t ch, const FontFace& like)
{
    FaceRequest sized;
    sized.height = -like.EmPixels();
    sized.syntheticBold = like.Request().syntheticBold;
    sized.syntheticItalic = like.Request().syntheticItalic;
    std::vector<FaceRequest> known;
    {
        std::lock_guard lock(cacheMutex_);
        for (const auto& entry : fallbacks_)
            known.push_back(entry.second->Request());
    }
    for (FaceRequest candidate : known) {
        candidate.height = sized.height;
        candidate.width = 0;
        candidate.syntheticBold = sized.syntheticBold;
        candidate.syntheticItalic = sized.syntheticItalic;
        std::shared_ptr<FontFace> face = Cached(candidate);
        if (face && face->HasGlyph(ch))
            return face;
    }
    if (!config_)
        return nullptr;
    FaceRequest request = sized;
    {
        std::lock_guard lock(cacheMutex_);
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* characters = FcCharSetCreate();
        FcCharSetAddChar(characters, ch);
        FcPatternAddCharSet(pattern, FC_CHARSET, characters);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
        FcConfigSubstitute(config_, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* font = FcFontMatch(config_, pattern, &result);
        FcPatternDestroy(pattern);
        FcCharSetDestroy(characters);
        if (!font)
            return nullptr;
        FcChar8* file = nullptr;
        FcCharSet* covered = nullptr;
        bool usable = FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
                      FcPatternGetCharSet(font, FC_CHARSET, 0, &covered) == FcResultMatch &&
                      FcCharSetHasChar(covered, ch);
        FcPatternGetInteger(font, FC_INDEX, 0, &request.index);
        request.file = Utf8(file);
        request.family = FamilyOfPattern(font, u"");
        FcPatternDestroy(font);
        if (!usable || request.file == like.Request().file)
            return nullptr;
    }
    std::shared_ptr<FontFace> face = Cached(request);
    if (face) {
        std::lock_guard lock(cacheMutex_);
        fallbacks_.emplace(request.file + "|" + std::to_string(request.index), face);
    }
    return face;
}

}  // namespace platform
