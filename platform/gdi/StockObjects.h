// The stock objects (brushes, pens, fonts, the default bitmap of memory contexts) and the
// system colours with their brushes. Made once; DeleteObject leaves them alone.
#pragma once

#include "gdi/Gdi.h"

#include <array>
#include <mutex>
#include <set>

namespace platform {

class StockObjects {
public:
    static StockObjects& Instance();
    // What the stock proportional font (SYSTEM_FONT, DEFAULT_GUI_FONT...) is made from.
    static LOGFONTW SystemFontDescription();

    HGDIOBJ Get(int index) const;
    bool IsStock(HGDIOBJ object) const;
    HBITMAP DefaultBitmap() const { return defaultBitmap_; }
    HFONT SystemFont() const { return HFONT(objects_[SYSTEM_FONT].value); }
    HBRUSH WhiteBrush() const { return HBRUSH(objects_[WHITE_BRUSH].value); }
    HPEN BlackPen() const { return HPEN(objects_[BLACK_PEN].value); }

    // Indices may carry SYS_COLOR_INDEX_FLAG; an unknown index gives black and a null brush.
    static COLORREF SystemColor(int index);
    HBRUSH SystemColorBrush(int index) const;

private:
    StockObjects();
    void Keep(int index, HGDIOBJ object);
    static LOGFONTW FontDescription(LONG height, BYTE pitchAndFamily);
    static HFONT MakeFont(LONG height, BYTE pitchAndFamily);
    HFONT FixedFont() const;

    std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> objects_{};
    std::array<HBRUSH, kSystemColorCount> colorBrushes_{};
    HBITMAP defaultBitmap_;
    mutable std::mutex stockMutex_;  // the fixed font joins the set when first asked for
    mutable std::set<DWORD> stock_;
    mutable std::once_flag fixedFontMade_;
    mutable HFONT fixedFont_;
};

}  // namespace platform
