// The exports of the Japanese text library. The program uses InitKanjiControls,
// ReleaseKanjiControls, KDrawText, GetFontH, GetFontHW and GetTabWidth; the others answer
// with a neutral value.
#include "kctrl/KanjiFont.h"

// Exports unmangled C entry points backed by one process-wide KanjiFont, which InitKanjiControls
// opens at 12 pixels and ReleaseKanjiControls closes; the three drawing entries forward to the
// same DrawText. While the font is closed the height and half-width getters answer defaults, but
// the tab width comes from the object either way.
#define KCTRL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kDefaultPixelHeight = 12;
KanjiFont gFont;

}  // namespace

KCTRL_EXPORT int InitKanjiControls()
{
    // An open font answers 1 without being reopened; otherwise the answer is 1 only if Open finds
    // a face and creates the font.
    return gFont.IsOpen() || gFont.Open(kDefaultPixelHeight) ? 1 : 0;
}

KCTRL_EXPORT void ReleaseKanjiControls()
{
    gFont.Close();
}

KCTRL_EXPORT int KDrawText(HDC dc, const WCHAR* text, int count, RECT* rect, UINT format)
{
    return gFont.DrawText(dc, text, count, rect, format);
}

KCTRL_EXPORT int KDrawTextW(HDC dc, const WCHAR* text, int count, RECT* rect, UINT format)
{
    return gFont.DrawText(dc, text, count, rect, format);
}

KCTRL_EXPORT int KDrawTextI(HDC dc, const WCHAR* text, int count, RECT* rect, UINT format)
{
    return gFont.DrawText(dc, text, count, rect, format);
}

KCTRL_EXPORT int GetFontH()
{
    return gFont.IsOpen() ? gFont.Height() : kDefaultPixelHeight;
}

KCTRL_EXPORT int GetFontHW()
{
    // The default 6 matches what Open computes for 12 pixels: (12 + 1) / 2.
    return gFont.IsOpen() ? gFont.HalfWidth() : kDefaultPixelHeight / 2;
}

KCTRL_EXPORT int GetFontZW()
{
    return 2 * GetFontHW();
}

KCTRL_EXPORT int GetTabWidth()
{
    return gFont.TabWidth();
}

KCTRL_EXPORT void SetTabWidth(int columns)
{
    // A count of zero or less leaves the tab width unchanged.
    gFont.SetTabWidth(columns);
}

KCTRL_EXPORT int GetKVersion()
{
    return 0x0100;
}

KCTRL_EXPORT int is_hankaku(int ch)
{
    // The cast keeps the low 16 bits, so 0x10041 is judged as 0x41 and answers 1.
    return IsHankaku(static_cast<WCHAR>(ch)) ? 1 : 0;
}

// Exports that the program never calls; each answers 0.
#define KCTRL_NEUTRAL(name) \
    KCTRL_EXPORT int name() { return 0; }
KCTRL_NEUTRAL(han2zen_kanastr)
KCTRL_NEUTRAL(unicode2sjis)
KCTRL_NEUTRAL(sjis2unicode)
KCTRL_NEUTRAL(error_dialog)
KCTRL_NEUTRAL(debug_dialog)
KCTRL_NEUTRAL(unicode_jis_char)
KCTRL_NEUTRAL(jis_unicode_char)
KCTRL_NEUTRAL(setup_codeconv)
KCTRL_NEUTRAL(getcount_codeconv)
KCTRL_NEUTRAL(putchar_codeconv)
KCTRL_NEUTRAL(puts_codeconv)
KCTRL_NEUTRAL(set_convmode)
KCTRL_NEUTRAL(sjis2jis_char)
KCTRL_NEUTRAL(jis2sjis_char)
KCTRL_NEUTRAL(sjis2unicode_char)
KCTRL_NEUTRAL(unicode2sjis_char)
KCTRL_NEUTRAL(GetKLocale)
KCTRL_NEUTRAL(GetNumFont)
KCTRL_NEUTRAL(SetCurFont)
KCTRL_NEUTRAL(GetCurFont)
