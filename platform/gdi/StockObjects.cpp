/*
 * Builds the process-wide stock objects once, on the first call to Instance. These are the solid
 * and hollow brushes, the pens, the proportional stock font, a one-pixel default bitmap and one
 * solid brush per system colour. Each is added to the handle tables, and each non-null handle
 * value is recorded in stock_ so that IsStock can recognise it. Get answers by index from
 * objects_, except that the three fixed-font indices go to FixedFont, which makes that font only
 * on first request under call_once. stock_ is read and extended under stockMutex_ because the
 * fixed font can join it after construction.
 */
#include "gdi/StockObjects.h"

#include "core/WideText.h"
#include "gdi/GdiHandles.h"

namespace platform {

namespace {

// The handheld's fixed colour scheme, by COLOR_ index.
constexpr std::array<COLORREF, kSystemColorCount> kSystemColors = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(192, 192, 192),  // COLOR_STATIC
    RGB(0, 0, 0),        // COLOR_STATICTEXT
    RGB(0, 0, 128),      // COLOR_GRADIENTACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_GRADIENTINACTIVECAPTION
};

// Drops SYS_COLOR_INDEX_FLAG, so a flagged index and its plain form select the same colour.
int PlainIndex(int index)
{
    return index & ~SYS_COLOR_INDEX_FLAG;
}

HBRUSH AddSolidBrush(COLORREF color)
{
    auto brush = std::make_shared<Brush>();
    brush->style = BS_SOLID;
    brush->color = color;
    return kBrushHandles.Add(brush);
}

HPEN AddPen(int style, COLORREF color)
{
    auto pen = std::make_shared<Pen>();
    pen->style = style;
    pen->color = color;
    return kPenHandles.Add(pen);
}

}  // namespace

StockObjects& StockObjects::Instance()
{
    // The object is built on the first call; C++ runs a local static's initialiser only once, even
    // when first calls come from several threads at the same time.
    static StockObjects* objects = new StockObjects;  // stock objects live as long as the process
    return *objects;
}

StockObjects::StockObjects()
{
    Keep(WHITE_BRUSH, AddSolidBrush(RGB(255, 255, 255)));
    Keep(LTGRAY_BRUSH, AddSolidBrush(RGB(192, 192, 192)));
    Keep(GRAY_BRUSH, AddSolidBrush(RGB(128, 128, 128)));
    Keep(DKGRAY_BRUSH, AddSolidBrush(RGB(64, 64, 64)));
    Keep(BLACK_BRUSH, AddSolidBrush(RGB(0, 0, 0)));
    auto hollow = std::make_shared<Brush>();
    hollow->style = BS_NULL;
    Keep(NULL_BRUSH, kBrushHandles.Add(hollow));
    Keep(WHITE_PEN, AddPen(PS_SOLID, RGB(255, 255, 255)));
    Keep(BLACK_PEN, AddPen(PS_SOLID, RGB(0, 0, 0)));
    Keep(NULL_PEN, AddPen(PS_NULL, RGB(0, 0, 0)));
    std::shared_ptr<Font> system = Font::Create(SystemFontDescription());
    // One handle serves all four proportional indices. If the font cannot be made, they all hold a
    // null handle, which Keep leaves out of stock_.
    HFONT proportional = system ? kFontHandles.Add(system) : HFONT();
    for (int index : {SYSTEM_FONT, DEVICE_DEFAULT_FONT, ANSI_VAR_FONT, DEFAULT_GUI_FONT})
        Keep(index, proportional);
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->surface = std::make_shared<Surface>(1, 1, 0);
    bitmap->bitsPerPixel = 1;
    defaultBitmap_ = kBitmapHandles.Add(bitmap);
    stock_.insert(defaultBitmap_.value);
    // Brush i is made from kSystemColors[i], so SystemColorBrush and SystemColor agree for every
    // index.
    for (int index = 0; index < kSystemColorCount; ++index) {
        colorBrushes_[index] = AddSolidBrush(kSystemColors[index]);
        stock_.insert(colorBrushes_[index].value);
    }
}

// The stock fonts use the handheld's interface face; fontconfig substitutes when it is absent.
LOGFONTW StockObjects::FontDescription(LONG height, BYTE pitchAndFamily)
{
    LOGFONTW logFont{};
    // By the LOGFONT convention, a negative height asks for a character height of 12 rather than a
    // cell height.
    logFont.lfHeight = height;
    logFont.lfWeight = FW_NORMAL;
    logFont.lfPitchAndFamily = pitchAndFamily;
    // Only the low two pitch bits are compared, and a fixed-pitch description keeps its face name
    // zeroed.
    if ((pitchAndFamily & 0x03) != FIXED_PITCH)
        CopyText(logFont.lfFaceName, LF_FACESIZE, u"Tahoma");
    return logFont;
}

LOGFONTW StockObjects::SystemFontDescription()
{
    return FontDescription(-12, VARIABLE_PITCH | FF_SWISS);
}

HFONT StockObjects::MakeFont(LONG height, BYTE pitchAndFamily)
{
    std::shared_ptr<Font> font = Font::Create(FontDescription(height, pitchAndFamily));
    return font ? kFontHandles.Add(font) : HFONT();
}

void StockObjects::Keep(int index, HGDIOBJ object)
{
    // objects_ is written outside the lock because Keep runs only in the constructor, before
    // Instance hands the object out.
    objects_[index] = object;
    std::lock_guard lock(stockMutex_);
    if (object)
        stock_.insert(object.value);
}

HGDIOBJ StockObjects::Get(int index) const
{
    if (index < 0 || index >= static_cast<int>(objects_.size()))
        return HGDIOBJ();
    // These three indices never have their slots in objects_ filled; FixedFont answers for them.
    if (index == OEM_FIXED_FONT || index == ANSI_FIXED_FONT || index == SYSTEM_FIXED_FONT)
        return FixedFont();
    return objects_[index];
}

// The fixed-pitch font is made when first asked for: a program seldom draws with it, and
// making it matches a face and opens its file (3% of a headless run's instructions).
HFONT StockObjects::FixedFont() const
{
    // call_once builds the font only once even with concurrent callers, and makes fixedFont_
    // visible to them; a null result is kept and returned from then on.
    std::call_once(fixedFontMade_, [this] {
        HFONT font = MakeFont(-12, FIXED_PITCH | FF_MODERN);
        std::lock_guard lock(stockMutex_);
        fixedFont_ = font;
        if (font)
            stock_.insert(font.value);
    });
    return fixedFont_;
}

bool StockObjects::IsStock(HGDIOBJ object) const
{
    std::lock_guard lock(stockMutex_);
    return stock_.count(object.value) != 0;
}

COLORREF StockObjects::SystemColor(int index)
{
    int plain = PlainIndex(index);
    if (plain < 0 || plain >= kSystemColorCount)
        return 0;
    return kSystemColors[plain];
}

HBRUSH StockObjects::SystemColorBrush(int index) const
{
    int plain = PlainIndex(index);
    if (plain < 0 || plain >= kSystemColorCount)
        return HBRUSH();
    return colorBrushes_[plain];
}

}  // namespace platform
