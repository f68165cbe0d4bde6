/*
 * Runs a one-page property sheet holding a CategoryCheckList over a category list of its own, and
 * hands the ticked names back as a category string. Run records the caller's string and
 * references, opens the list and shows the sheet. The static PageProc reaches the instance through
 * gCurrentFilter, lets the check list take its messages first, builds the list on WM_INITDIALOG
 * and hands other notifications to options::PageProtocol::Notify, a friend that can reach the
 * private handlers. Store copies the ticks into m_working and m_workingNames, which Run gives back
 * only when m_applied is set.
 */
#include "editor/CategoryFilterDialog.h"

#include "app/Screen.h"
#include "commctrl/PropertySheet.h"
#include "editor/CategoryCheckList.h"
#include "editor/CategoryList.h"
#include "editor/PageArea.h"
#include "loader/Resources.h"
#include "options/OptionsPage.h"
#include "resources/vkres/ResourceIds.h"
#include "user/User.h"

#include <new>

namespace {

// Dialog procedures get no object, so PageProc reads this; the destructor clears it only while it
// still points at this dialog.
CategoryFilterDialog* gCurrentFilter = nullptr;

constexpr UINT kStringNoMemory = 40136;
constexpr UINT kStringNoList = 40137;
constexpr UINT kStringDiscard = 40138;
constexpr UINT kStringCannotShow = 40171;
constexpr UINT kStringOneCategory = 40172;
constexpr UINT kStringSeveralCategories = 40173;

}  // namespace

CategoryFilterDialog::CategoryFilterDialog(HINSTANCE instance, HINSTANCE resources, HWND owner, const WCHAR* caption)
    : m_hInstance(instance), m_hResources(resources), m_hwndOwner(owner), m_caption(caption)
{
    gCurrentFilter = this;
}

CategoryFilterDialog::~CategoryFilterDialog()
{
    delete m_checkList;
    m_checkList = nullptr;
    delete m_categories;
    m_categories = nullptr;
    if (gCurrentFilter == this)
        gCurrentFilter = nullptr;
}

int CategoryFilterDialog::Run(WString& categories, int singleTap, const int& useKctrl, const FontSpec& frameFont,
                              const Settings& settings, int singleChoice)
{
    // m_given keeps the string as passed, so cancel and reset can tell whether anything changed.
    m_given = categories;
    m_working = categories;
    m_workingNames.clear();
    m_singleTap = singleTap;
    m_singleChoice = singleChoice;
    // Only addresses are kept; the check list made in OnInitPage reads through them while the
    // sheet is open.
    m_useKctrl = &useKctrl;
    m_frameFont = &frameFont;
    m_settings = &settings;
    // Stays 0 unless OnApply sets it, so a cancel or a failed sheet hands nothing back.
    m_applied = 0;
    UINT title = singleChoice ? kStringOneCategory : kStringSeveralCategories;
    // Both buffers hold the same title; they are members because the sheet keeps only pointers to
    // them.
    LoadStringW(m_hResources, title, m_pageTitle, kBufferChars);
    LoadStringW(m_hResources, title, m_sheetCaption, kBufferChars);

    PROPSHEETPAGEW page = options::Describe(m_hResources, IDD_CATEGORY_FILTER, title, PageProc);
    page.pszTitle = m_pageTitle;
    PROPSHEETHEADERW sheet{};
    sheet.dwSize = sizeof sheet;
    sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    sheet.hwndParent = m_hwndOwner;
    sheet.hInstance = m_hResources;
    sheet.pszCaption = m_sheetCaption;
    sheet.nPages = 1;
    sheet.nStartPage = 0;
    sheet.ppsp = &page;
    sheet.pfnCallback = SheetCallback;

    // A failed allocation leaves m_categories null; OnInitPage then makes no check list and the
    // sheet opens empty.
    m_categories = new (std::nothrow) CategoryList;
    if (m_categories)
        m_categories->Open(m_hwndOwner);
    // PropertySheetW returns only when the sheet closes, or -1 when it cannot be shown.
    if (PropertySheetW(&sheet) == -1)
        Say(m_hwndOwner, kStringCannotShow, MB_ICONEXCLAMATION | MB_OK);
    // Without an apply the caller's string is untouched and ChosenNames comes back empty.
    if (m_applied)
        categories = m_working;
    else
        m_workingNames.clear();
    return m_applied;
}

int CategoryFilterDialog::SheetCallback(HWND sheet, UINT message, LPARAM lParam)
{
    if (message == PSCB_INITIALIZED)
        CentreWindow(sheet);
    return 0;
}

// The check list takes its own messages; in single-choice mode a double tap on a row, or
// a tap on one with the single-tap setting, also confirms the sheet (only a tap on a row,
// so a stray tap below the rows never closes it). The sheet's notifications take the
// shared answers.
INT_PTR CALLBACK CategoryFilterDialog::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    CategoryFilterDialog* filter = gCurrentFilter;
    if (!filter)
        return FALSE;
    int rowTapped = 0;
    if (filter->m_checkList &&
        filter->m_checkList->OnPageMessage(page, message, lParam, filter->m_singleTap, &rowTapped)) {
        if (rowTapped && filter->m_singleChoice)
            filter->Confirm(page);
        // A message the check list took is answered FALSE, as OnPageMessage requires.
        return FALSE;
    }
    switch (message) {
    case WM_INITDIALOG:
        filter->OnInitPage(page);
        return FALSE;
    case WM_NOTIFY:
        return lParam ? options::PageProtocol::Notify(*filter, page, reinterpret_cast<const NMHDR*>(lParam)->code)
                      : FALSE;
    default:
        return FALSE;
    }
}

// Without its check list the page stays empty: the handlers then do nothing and the
// working string stays as given.
void CategoryFilterDialog::OnInitPage(HWND page)
{
    // The page is the check list's parent, so its WM_DRAWITEM and notifications come back through
    // PageProc.
    m_checkList = m_categories ? new (std::nothrow) CategoryCheckList(page, m_hInstance, m_hResources, *m_useKctrl,
                                                                      *m_frameFont, *m_settings, m_categories)
                               : nullptr;
    if (!m_checkList) {
        Say(page, kStringNoMemory, MB_OK);
        return;
    }
    // In single-choice mode the tick column is hidden.
    if (!m_checkList->Create(PageContentRect(page), m_singleChoice)) {
        delete m_checkList;
        m_checkList = nullptr;
        Say(page, kStringNoList, MB_OK);
        return;
    }
    m_checkList->Fill();
    // Only several-choices mode starts from the given string's ticks; sorting descending on the
    // tick column then puts ticked categories first.
    if (!m_singleChoice)
        m_checkList->TickFromString(m_working.Text());
    if (m_singleChoice)
        m_checkList->Sort(kCheckColumnName, kCheckSortAscending);
    else
        m_checkList->Sort(kCheckColumnTick, kCheckSortDescending);
    SetFocus(m_checkList->Window());
}

bool CategoryFilterDialog::OnKillActive(HWND)
{
    // Leaving the page saves the ticks and always allows it.
    Store();
    return true;
}

void CategoryFilterDialog::OnApply(HWND)
{
    // The selected row is ticked on confirm, so in single-choice mode it counts as chosen even
    // though no tick box is shown.
    if (m_singleChoice && m_checkList)
        m_checkList->TickSelected();
    Store();
    m_applied = 1;
}

void CategoryFilterDialog::OnReset()
{
    // Any stored ticks are dropped by going back to the string given to Run.
    m_working = m_given;
    m_applied = 0;
}

// Cancel with changes asks first; No keeps the sheet open with the ticks as they are.
INT_PTR CategoryFilterDialog::OnQueryCancel(HWND page)
{
    static_assert(kBufferChars >= options::kMessageChars);
    // Stored first so the comparison with m_given sees the current ticks.
    Store();
    return options::AnswerCancelQuestion(page, !(m_working == m_given), m_hResources, kStringDiscard, m_caption,
                                         m_message);
}

void CategoryFilterDialog::Confirm(HWND page)
{
    // OK belongs to the sheet, the page's parent; pressing it acts as if the user had.
    PropSheet_PressButton(GetParent(page), PSBTN_OK);
}

void CategoryFilterDialog::Store()
{
    // Without a check list the working string and names keep their values.
    if (!m_checkList)
        return;
    m_working = m_checkList->TickedString();
    m_workingNames = m_checkList->TickedNames();
}

int CategoryFilterDialog::Say(HWND owner, UINT stringId, UINT flags)
{
    // Every box shares m_message, which holds the last string loaded.
    LoadStringW(m_hResources, stringId, m_message, kBufferChars);
    return MessageBoxW(owner, m_message, m_caption, flags);
}
