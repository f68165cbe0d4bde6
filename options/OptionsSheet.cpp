/*
 * Runs the Options sheet modally over the caller's live records. The four pages are built on the
 * stack and handed to PropertySheetW as page records. The view and sort pages register themselves
 * for their static dialog procedures in their constructors, so they must exist before the sheet is
 * shown. Once the sheet returns, the library choice, frame settings, settings and columns are
 * written to the registry, whichever button closed it.
 */
#include "options/OptionsSheet.h"

#include "app/RegKey.h"
#include "app/Screen.h"
#include "registry/Registry.h"
#include "frame/FrameSettings.h"
#include "options/FontPage.h"
#include "options/GeneralPage.h"
#include "options/OptionsPage.h"
#include "options/Settings.h"
#include "options/SortOrderPage.h"
#include "options/ViewOptionsPage.h"
#include "resources/vkres/ResourceIds.h"
#include "tasklist/ColumnSet.h"


namespace {

int CenterOnInitialise(HWND sheet, UINT message, LPARAM)
{
    // PSCB_INITIALIZED arrives once the sheet window exists, and only then is it centred. Every
    // callback message gets 0.
    if (message == PSCB_INITIALIZED)
        CentreWindow(sheet);
    return 0;
}

void SaveUseKctrl(int useKctrl)
{
    RegKey key;
    // Opens or creates the same key that Settings uses, and writes the value whatever the sheet's
    // outcome.
    key.Create(HKEY_CURRENT_USER, kSettingsKeyPath);
    DWORD value = static_cast<DWORD>(useKctrl);
    key.WriteValue(u"UseKCTRL", REG_DWORD, &value, 0);
    key.Close();
}

}  // namespace

// The pages live for the sheet's one run; the records are saved even after Cancel, when
// they hold their unchanged live values.
INT_PTR RunOptionsSheet(OptionsSheetArgs& args)
{
    HMODULE resources = args.resourceLibrary;
    ViewOptionsPage viewPage(resources, args.title, args.useKctrl, args.frameSettings, args.settings);
    GeneralPage generalPage(resources, args.title, args.settings, args.columns, args.refill);
    SortOrderPage sortPage(resources, args.title, args.columns, args.resort);
    FontPage fontPage(resources, args.title, args.frameSettings, args.settings, args.fontsChanged);
    // The fonts page comes last, so cutting nPages to three drops only that page.
    PROPSHEETPAGEW pages[4] = {
        options::Describe(resources, IDD_OPTIONS_VIEW, IDS_OPT_PAGE_VIEW, ViewOptionsPage::DialogProc),
        options::Describe(resources, IDD_OPTIONS_GENERAL, IDS_OPT_PAGE_GENERAL, GeneralPage::DialogProc),
        options::Describe(resources, IDD_OPTIONS_SORT, IDS_OPT_PAGE_SORT, SortOrderPage::DialogProc),
        options::Describe(resources, IDD_OPTIONS_FONTS, IDS_OPT_PAGE_FONTS, FontPage::DialogProc),
    };
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof(PROPSHEETHEADERW);
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    header.hwndParent = args.parent;
    header.hInstance = resources;
    // The caption is a string resource id, loaded from hInstance like the page titles.
    header.pszCaption = MAKEINTRESOURCEW(IDS_OPT_SHEET);
    // With the Japanese text library every list draws in its own fonts: no fonts page.
    header.nPages = args.useKctrl ? 3 : 4;
    header.nStartPage = 0;
    header.ppsp = pages;
    header.pfnCallback = CenterOnInitialise;
    INT_PTR result = PropertySheetW(&header);
    // Runs after the sheet has returned, by which time any OnApply has already written its values
    // into these records.
    SaveUseKctrl(args.useKctrl);
    args.frameSettings.Save();
    args.settings.Save();
    args.columns.SaveToRegistry();
    return result;
}
