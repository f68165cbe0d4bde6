#include "options/FontPage.h"

#include "commctrl/ColorDialog.h"
#include "frame/FrameSettings.h"
#include "resources/vkres/ResourceIds.h"

#include <cstring>

namespace {

FontPage* gCurrent = nullptr;
COLORREF gCustomColours[FontPage::kCustomColourCount] = {};

// The sizes offered for a scalable face, in pixels.
constexpr int kScalableSizes[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 24, 28, 30, 32, 34};
constexpr int kSizeChars = 16;
// Everything of a FontSpec but its colour.
constexpr size_t kFaceBytes = offsetof(FontSpec, colour);

// The face, size and style of a font, keeping the target's colour.
void CopyFace(FontSpec& to, const FontSpec& from)
{
    to.logFont = from.logFont;
    to.textMetric = from.textMetric;
    to.fontType = from.fontType;
    to.referenceWindow = from.referenceWindow;
}

}  // namespace

FontPage::FontPage(HMODULE resourceLibrary, const WCHAR* title, FrameSettings& frameSettings, Settings& settings,
                   int& fontsChanged)
    : resourceLibrary(resourceLibrary), title(title), frameSettings(frameSettings), settings(settings),
      fontsChanged(fontsChanged), baselineFrameFont(frameSettings.frameFont), workingFrameFont(frameSettings.frameFont)
{
    for (int k = 0; k < kRowClassCount; ++k)
        baselineRowFonts[k] = workingRowFonts[k] = settings.viewFonts[k];
    gCurrent = this;
}

FontPage::~FontPage()
{
    delete families;
    if (gCurrent == this)
        gCurrent = nullptr;
}

const COLORREF* FontPage::CustomColours()
{
    return gCustomColours;
}

INT_PTR FontPage::DialogProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return options::PageProtocol::Dispatch(gCurrent, page, message, wParam, lParam);
}

INT_PTR FontPage::OnCommand(HWND page, WPARAM wParam)
{
    int control = LOWORD(wParam);
    if (control == IDC_FONT_FACE && HIWORD(wParam) == CBN_SELCHANGE) {
        FillSizes(page);
        return FALSE;
    }
    int first = static_cast<int>(IDC_FONT_COLOUR_FIRST);
    if (control >= first && control < first + kRowClassCount)
        return ChooseColour(control - first);
    return FALSE;
}

// The controls are read only on apply and for the cancel question.
bool FontPage::OnKillActive(HWND)
{
    return true;
}

// The page writes and flags on every apply, changed or not; the list then remakes its fonts.
void FontPage::OnApply(HWND page)
{
    Read(page);
    CopyFace(frameSettings.frameFont, workingFrameFont);
    for (int k = 0; k < kRowClassCount; ++k)
        settings.viewFonts[k] = workingRowFonts[k];
    fontsChanged = 1;
}

void FontPage::OnReset()
{
    workingFrameFont = baselineFrameFont;
    for (int k = 0; k < kRowClassCount; ++k)
        workingRowFonts[k] = baselineRowFonts[k];
    fontsChanged = 0;
}

// No keeps the sheet and flags the fonts as changed; Yes lets the cancel go ahead with the
// page's answer left to the sheet's default.
INT_PTR FontPage::OnQueryCancel(HWND page)
{
    Read(page);
    if (Changed() && options::ShowString(page, resourceLibrary, IDS_ASK_DISCARD_CHANGES, title.Text(),
                                         MB_YESNO | MB_ICONQUESTION, message) != IDYES) {
        fontsChanged = 1;
        return options::Answer(page, PSNRET_INVALID_NOCHANGEPAGE);
    }
    fontsChanged = 0;
    options::Answer(page, PSNRET_NOERROR);
    return FALSE;
}

// The last face line equal to the frame font's face is selected; a size line is selected
// when it equals the frame font's pixel height.
void FontPage::Fill(HWND page)
{
    families = new FontFamilyList(page);
    for (int i = 0; i < families->count; ++i)
        SendDlgItemMessageW(page, IDC_FONT_FACE, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(families->Family(i)->name.Text()));
    SendDlgItemMessageW(page, IDC_FONT_FACE, CB_SETCURSEL, 0, 0);
    for (int i = 0; i < families->count; ++i)
        if (families->Family(i)->name == WString(workingFrameFont.logFont.lfFaceName))
            SendDlgItemMessageW(page, IDC_FONT_FACE, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    FillSizes(page);
    int lines = static_cast<int>(SendDlgItemMessageW(page, IDC_FONT_SIZE, CB_GETCOUNT, 0, 0));
    WCHAR text[kSizeChars];
    for (int line = 0; line < lines; ++line) {
        options::ComboLine(page, IDC_FONT_SIZE, line, text, kSizeChars);
        if (options::DecimalValue(text) == workingFrameFont.PixelHeight())
            SendDlgItemMessageW(page, IDC_FONT_SIZE, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
    }
    for (int k = 0; k < kRowClassCount; ++k) {
        options::SetCheck(page, IDC_FONT_BOLD_FIRST + k, workingRowFonts[k].logFont.lfWeight == FW_BOLD);
        options::SetCheck(page, IDC_FONT_ITALIC_FIRST + k, workingRowFonts[k].logFont.lfItalic != 0);
    }
}

// A scalable face offers fixed pixel sizes; any other its fonts' point sizes.
void FontPage::FillSizes(HWND page)
{
    SendDlgItemMessageW(page, IDC_FONT_SIZE, CB_RESETCONTENT, 0, 0);
    int face = static_cast<int>(SendDlgItemMessageW(page, IDC_FONT_FACE, CB_GETCURSEL, 0, 0));
    const FontFamily* family = families ? families->Family(face) : nullptr;
    if (!family)
        return;
    WCHAR text[kSizeChars];
    if (family->description.fontType == TRUETYPE_FONTTYPE) {
        for (int size : kScalableSizes) {
            wsprintfW(text, u"%d", size);
            SendDlgItemMessageW(page, IDC_FONT_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        return;
    }
    for (int i = 0; i < family->count; ++i) {
        wsprintfW(text, u"%d", family->Font(i)->PointSize());
        SendDlgItemMessageW(page, IDC_FONT_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
}

// Without a face and a size selected the working fonts stay as they are.
void FontPage::Read(HWND page)
{
    int face = static_cast<int>(SendDlgItemMessageW(page, IDC_FONT_FACE, CB_GETCURSEL, 0, 0));
    int size = static_cast<int>(SendDlgItemMessageW(page, IDC_FONT_SIZE, CB_GETCURSEL, 0, 0));
    const FontFamily* family = families ? families->Family(face) : nullptr;
    if (size < 0 || !family)
        return;
    if (family->description.fontType == TRUETYPE_FONTTYPE) {
        if (const FontSpec* first = family->Font(0)) {
            WCHAR text[kSizeChars];
            options::ComboLine(page, IDC_FONT_SIZE, size, text, kSizeChars);
            CopyFace(workingFrameFont, *first);
            workingFrameFont.logFont.lfHeight = -options::DecimalValue(text);
            workingFrameFont.logFont.lfWidth = workingFrameFont.PixelHeight() / 2;
        }
    } else if (const FontSpec* font = family->Font(size)) {
        CopyFace(workingFrameFont, *font);
    }
    for (int k = 0; k < kRowClassCount; ++k) {
        CopyFace(workingRowFonts[k], workingFrameFont);
        LOGFONTW& logFont = workingRowFonts[k].logFont;
        logFont.lfWeight = options::IsChecked(page, IDC_FONT_BOLD_FIRST + k) ? FW_BOLD : FW_NORMAL;
        logFont.lfItalic = options::IsChecked(page, IDC_FONT_ITALIC_FIRST + k) ? 1 : 0;
    }
}

bool FontPage::Changed() const
{
    return std::memcmp(&workingFrameFont, &baselineFrameFont, kFaceBytes) != 0 ||
           std::memcmp(workingRowFonts, baselineRowFonts, sizeof workingRowFonts) != 0;
}

// The custom colours start white each time.
BOOL FontPage::ChooseColour(int rowClass)
{
    for (COLORREF& colour : gCustomColours)
        colour = RGB(255, 255, 255);
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof(CHOOSECOLORW);
    choose.rgbResult = workingRowFonts[rowClass].colour;
    choose.lpCustColors = gCustomColours;
    choose.Flags = CC_RGBINIT | CC_ANYCOLOR;
    BOOL chosen = ChooseColorW(&choose);
    if (chosen)
        workingRowFonts[rowClass].colour = choose.rgbResult;
    return chosen;
}
