// The pages of the tab control and the common dialogs: a tab control of its own, a
// property sheet of three pages from the gallery's resources, and the colour dialog.
#include "GalleryPage.h"

#include "commctrl/ColorDialog.h"
#include "commctrl/PropertySheet.h"
#include "commctrl/TabControl.h"
#include "user/controls/ComboBox.h"

#include <cstdio>
#include <string>

namespace gallery {

namespace {

constexpr int kMargin = 6;
constexpr int kTabs = 1400;
constexpr int kTabLabel = 1401;
constexpr int kOpenSheet = 1402;
constexpr int kSheetLabel = 1403;
constexpr int kChooseColour = 1500;
constexpr int kColourLabel = 1501;
constexpr int kSwatch = 1502;
// The sheet's pages' controls (Gallery.vkrc).
constexpr int kSubject = 1101;
constexpr int kPriority = 1103;
constexpr int kCategories = 1201;

const char16_t* const kTabNames[] = {u"General", u"Categories", u"Notes", u"Alarms"};

void ShowTab(HWND page)
{
    // TCM_GETCURSEL gives −1 when no tab is selected. The range check maps that, and any index
    // past the four names, to "none".
    int selected = static_cast<int>(SendDlgItemMessageW(page, kTabs, TCM_GETCURSEL, 0, 0));
    std::u16string text = u"Tab: ";
    text += selected >= 0 && selected < 4 ? kTabNames[selected] : u"none";
    SetDlgItemTextW(page, kTabLabel, text.c_str());
}

// The first page fills its priority list; the second its categories.
INT_PTR CALLBACK SheetPageProc(HWND hwnd, UINT message, WPARAM, LPARAM)
{
    // The same procedure serves all three sheet pages. Each page's WM_INITDIALOG tries every fill,
    // and a fill only lands where the page has that control.
    if (message != WM_INITDIALOG)
        return FALSE;
    for (const char16_t* priority : {u"High", u"Normal", u"Low"})
        SendDlgItemMessageW(hwnd, kPriority, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(priority));
    // Index 1 selects "Normal", the second priority added.
    SendDlgItemMessageW(hwnd, kPriority, CB_SETCURSEL, 1, 0);
    for (const char16_t* category : {u"Business", u"Holiday", u"Personal", u"Shopping"})
        SendDlgItemMessageW(hwnd, kCategories, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(category));
    SetDlgItemTextW(hwnd, kSubject, u"Buy milk");
    // TRUE lets the dialog manager set the initial focus.
    return TRUE;
}

// Runs a modal property sheet whose three pages are dialog templates 201 to 203 in the gallery's
// module. It records OK (positive result), Cancel (0) or failure (negative) in the sheet label.
LRESULT OpenSheet(HWND page)
{
    PROPSHEETPAGEW pages[3]{};
    for (int i = 0; i < 3; ++i) {
        pages[i].dwSize = sizeof(PROPSHEETPAGEW);
        pages[i].dwFlags = PSP_DEFAULT;
        pages[i].hInstance = Instance();
        pages[i].pszTemplate = MAKEINTRESOURCEW(201 + i);
        pages[i].pfnDlgProc = SheetPageProc;
    }
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE;
    // The page's parent is the gallery's main window, which owns the sheet.
    header.hwndParent = GetParent(page);
    header.hInstance = Instance();
    header.pszCaption = u"Task";
    header.nPages = 3;
    header.ppsp = pages;
    INT_PTR result = PropertySheetW(&header);
    SetDlgItemTextW(page, kSheetLabel, result > 0 ? u"Sheet: OK" : result == 0 ? u"Sheet: Cancel" : u"Sheet: failed");
    return 0;
}

void BuildTabs(PageBuilder& page)
{
    int right = page.Width() - kMargin;
    int tabsHeight = FieldHeight() * 3;
    HWND tabs = page.Make(WC_TABCONTROLW, u"", WS_TABSTOP, RECT{kMargin, kMargin, right, kMargin + tabsHeight}, kTabs);
    for (int i = 0; i < 4; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(kTabNames[i]);
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    // ShowTab below runs only after the label exists, because it writes its text through the
    // label's id.
    int y = kMargin + tabsHeight + 8;
    page.Label(u"", kMargin, y, right, kTabLabel);
    ShowTab(page.Page());
    y += LineHeight() + 10;
    page.Make(u"BUTTON", u"Task properties", BS_PUSHBUTTON | WS_TABSTOP,
              RECT{kMargin, y, kMargin + 120, y + FieldHeight() + 4}, kOpenSheet);
    y += FieldHeight() + 12;
    page.Label(u"Sheet: none", kMargin, y, right, kSheetLabel);
    // Only TCN_SELCHANGE, after the new tab is current, refreshes the label.
    page.OnNotify(kTabs, [](HWND window, WPARAM, LPARAM lParam) -> LRESULT {
        if (reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE)
            ShowTab(window);
        return 0;
    });
    page.OnCommand(kOpenSheet, [](HWND window, WPARAM, LPARAM) { return OpenSheet(window); });
}

// The colour last chosen, shown on the swatch through WM_CTLCOLORSTATIC.
struct Colours {
    // Starts as green, so the label first reads "Colour: 0, 128, 0".
    COLORREF chosen = RGB(0, 128, 0);
    // The dialog's sixteen custom colours live here. They persist across dialog openings and page
    // rebuilds because the struct is a function static.
    COLORREF custom[16]{};
    HBRUSH brush;
};

Colours& PageColours()
{
    static Colours colours;
    return colours;
}

// Shows the chosen colour's components and replaces the swatch brush, deleting the old one first.
// It then invalidates the swatch so WM_CTLCOLORSTATIC paints it with the new brush.
void ShowColour(HWND page)
{
    Colours& colours = PageColours();
    char text[48];
    std::snprintf(text, sizeof text, "Colour: %u, %u, %u", GetRValue(colours.chosen), GetGValue(colours.chosen),
                  GetBValue(colours.chosen));
    std::u16string wide(text, text + std::char_traits<char>::length(text));
    SetDlgItemTextW(page, kColourLabel, wide.c_str());
    if (colours.brush)
        DeleteObject(colours.brush);
    colours.brush = CreateSolidBrush(colours.chosen);
    InvalidateRect(GetDlgItem(page, kSwatch), nullptr, TRUE);
}

// CC_RGBINIT opens the dialog on the current colour. A cancelled dialog returns zero and leaves
// the colour and brush unchanged.
LRESULT ChooseColour(HWND page)
{
    Colours& colours = PageColours();
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = GetParent(page);
    choose.rgbResult = colours.chosen;
    choose.lpCustColors = colours.custom;
    choose.Flags = CC_RGBINIT;
    if (ChooseColorW(&choose)) {
        colours.chosen = choose.rgbResult;
        ShowColour(page);
    }
    return 0;
}

void BuildColourDialog(PageBuilder& page)
{
    int right = page.Width() - kMargin;
    int y = kMargin;
    page.Make(u"BUTTON", u"Choose colour", BS_PUSHBUTTON | WS_TABSTOP,
              RECT{kMargin, y, kMargin + 120, y + FieldHeight() + 4}, kChooseColour);
    y += FieldHeight() + 12;
    page.Label(u"", kMargin, y, right, kColourLabel);
    y += LineHeight() + 8;
    page.Make(u"STATIC", u"", SS_LEFT | WS_BORDER, RECT{kMargin, y, kMargin + 60, y + 30}, kSwatch);
    // Called after the swatch exists, so the first brush is made and the swatch is invalidated.
    ShowColour(page.Page());
    page.OnCommand(kChooseColour, [](HWND window, WPARAM, LPARAM) { return ChooseColour(window); });
    page.OnMessage(WM_CTLCOLORSTATIC, [](HWND window, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // Statics other than the swatch get default colouring. The swatch returns the chosen
        // colour's brush, which paints its background.
        if (GetDlgCtrlID(HWND(static_cast<DWORD>(lParam))) != kSwatch)
            return DefWindowProcW(window, WM_CTLCOLORSTATIC, wParam, lParam);
        return static_cast<LRESULT>(PageColours().brush.value);
    });
}

}  // namespace

void AddDialogPages(std::vector<PageSpec>& pages)
{
    pages.push_back({u"Tabs and sheet", BuildTabs});
    pages.push_back({u"Colour dialog", BuildColourDialog});
}

}  // namespace gallery
