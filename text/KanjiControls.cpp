/*
 * Binds optionally to KCTRL.DLL by resolving all 32 export names into a table indexed in the same
 * order, of which only a few indices are ever called. The constructor probes with Load then
 * Unload, so available_ remembers whether the library was found while loaded_ is false and every
 * entry is null. Drawing goes through the library only after Activate while entries are present,
 * and the metric calls only while loaded; every call falls back to the platform otherwise.
 * gCurrent holds the single process-wide binding that callers reach through Current.
 */
#include "text/KanjiControls.h"

#include "gdi/Gdi.h"
#include "loader/Loader.h"
#include "user/User.h"

namespace {

KanjiControls* gCurrent = nullptr;

using InitFunction = int (*)();
using ReleaseFunction = void (*)();
using DrawTextFunction = int (*)(HDC, const WCHAR*, int, RECT*, UINT);
using MetricFunction = int (*)();

}  // namespace

// Positions must match the Export indices: 0 init, 1 release, 2 KDrawText, 11 GetFontHW, 12
// GetFontH, 14 GetTabWidth.
const char* const KanjiControls::kExportNames[kExportCount] = {
    "InitKanjiControls", "ReleaseKanjiControls", "KDrawText",        "KDrawTextW",        "KDrawTextI",
    "han2zen_kanastr",   "unicode2sjis",         "sjis2unicode",      "error_dialog",      "debug_dialog",
    "GetFontZW",         "GetFontHW",            "GetFontH",          "SetTabWidth",       "GetTabWidth",
    "GetKVersion",       "unicode_jis_char",     "jis_unicode_char",  "setup_codeconv",    "getcount_codeconv",
    "putchar_codeconv",  "puts_codeconv",        "set_convmode",      "sjis2jis_char",     "jis2sjis_char",
    "sjis2unicode_char", "unicode2sjis_char",    "is_hankaku",        "GetKLocale",        "GetNumFont",
    "SetCurFont",        "GetCurFont",
};

// After this, IsAvailable reports the probe result, but the metric functions fall back until Load
// is called again.
KanjiControls::KanjiControls()
{
    Load();
    Unload();
}

KanjiControls::~KanjiControls()
{
    Unload();
}

void KanjiControls::ClearEntries()
{
    for (Entry& entry : entries_)
        entry = nullptr;
}

bool KanjiControls::Load()
{
    // Reloading frees the earlier handle first, so only one is ever held.
    if (loaded_)
        Unload();
    ClearEntries();
    // A failed load also clears available_, even if an earlier probe succeeded.
    library_ = LoadLibraryW(u"KCTRL.DLL");
    if (!library_) {
        available_ = loaded_ = false;
        return false;
    }
    // An export that is missing stays null; each caller checks its own entry before casting.
    for (int i = 0; i < kExportCount; ++i)
        entries_[i] = reinterpret_cast<Entry>(GetProcAddress(library_, kExportNames[i]));
    available_ = loaded_ = true;
    return true;
}

void KanjiControls::Unload()
{
    if (library_)
        FreeLibrary(library_);
    library_ = nullptr;
    loaded_ = false;
    ClearEntries();
}

int KanjiControls::Initialize()
{
    // 0 is returned when the library gave no init entry.
    if (!entries_[kInit])
        return 0;
    return reinterpret_cast<InitFunction>(entries_[kInit])();
}

void KanjiControls::Release()
{
    if (entries_[kReleaseExport])
        reinterpret_cast<ReleaseFunction>(entries_[kReleaseExport])();
}

bool KanjiControls::Activate()
{
    // Activation succeeds only when the last probe or load found the library.
    active_ = available_;
    return active_;
}

bool KanjiControls::Deactivate()
{
    active_ = false;
    return true;
}

int KanjiControls::DrawLine(HDC dc, const WCHAR* text, int count, RECT* rect, UINT format)
{
    if (active_ && entries_[kDrawText])
        return reinterpret_cast<DrawTextFunction>(entries_[kDrawText])(dc, text, count, rect, format);
    return DrawTextW(dc, text, count, rect, format);
}

bool KanjiControls::IsHalfWidth(WCHAR ch)
{
    // ASCII, tab included, and the half-width forms U+FF60 to U+FF9F count as one column;
    // everything else counts as two.
    return ch < 128 || (ch >= 0xFF60 && ch <= 0xFF9F);
}

int KanjiControls::TextColumns(const WCHAR* text)
{
    int columns = 0;
    // Example: "a", a kana, then a tab gives 1 + 2 + TabColumns(), which is 11 with the fallback
    // of 8.
    for (const WCHAR* p = text; *p; ++p) {
        if (!IsHalfWidth(*p))
            columns += 2;
        else if (*p == u'\t')
            columns += TabColumns();
        else
            columns += 1;
    }
    return columns;
}

int KanjiControls::TabColumns()
{
    if (loaded_ && entries_[kGetTabWidth])
        return reinterpret_cast<MetricFunction>(entries_[kGetTabWidth])();
    return 8;
}

// The platform's fallback: the metrics of a screen device context with its default font.
int KanjiControls::ScreenMetric(bool height)
{
    HDC dc = GetDC(nullptr);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(nullptr, dc);
    // The same screen query serves both metrics; the flag picks line height or average character
    // width.
    return height ? metrics.tmHeight : metrics.tmAveCharWidth;
}

int KanjiControls::FontHeight()
{
    if (loaded_ && entries_[kGetFontH])
        return reinterpret_cast<MetricFunction>(entries_[kGetFontH])();
    return ScreenMetric(true);
}

int KanjiControls::HalfWidthCharWidth()
{
    if (loaded_ && entries_[kGetFontHW])
        return reinterpret_cast<MetricFunction>(entries_[kGetFontHW])();
    return ScreenMetric(false);
}

KanjiControls* KanjiControls::Current()
{
    return gCurrent;
}

void KanjiControls::SetCurrent(KanjiControls* binding)
{
    gCurrent = binding;
}
