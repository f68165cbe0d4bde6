// The pages of a property sheet and what they are told.
//
// A page is made the first time it is shown: its template becomes a child dialog of the
// sheet (DS_CONTROL, so its controls take part in the sheet's Tab order), WM_INITDIALOG
// bringing the sheet's copy of its description. Changing pages sends PSN_KILLACTIVE to the
// current page (a non-zero DWL_MSGRESULT keeps it), then PSN_SETACTIVE to the next before it
// is shown and the other hidden. OK sends PSN_KILLACTIVE to the current page, then
// PSN_APPLY to every page made so far in page order, and closes the sheet unless one
// answers PSNRET_INVALID (the sheet shows that page) or PSNRET_INVALID_NOCHANGEPAGE.
// Cancel sends PSN_QUERYCANCEL to the current page (a non-zero answer keeps the sheet
// open), then PSN_RESET to every page made so far. PSN_SETACTIVE's answer is not used
// (it picks pages in wizards only).
#include "commctrl/PropertySheetState.h"

#include "commctrl/TabControl.h"
#include "user/DialogRun.h"

namespace platform {

namespace {

// A page's template made into a child of the sheet: no caption or frame of its own, hidden
// until shown.
void MakeChildTemplate(DialogTemplate& page)
{
    constexpr DWORD kDropped = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME |
                               DS_MODALFRAME | WS_VISIBLE | WS_DISABLED | DS_CENTER | DS_ABSALIGN;
    page.style = (page.style & ~kDropped) | WS_CHILD | DS_CONTROL | DS_3DLOOK;
    page.exStyle |= WS_EX_CONTROLPARENT;
    page.x = 0;
    page.y = 0;
}

}  // namespace

LRESULT PropertySheetState::NotifyPage(int index, UINT code, LPARAM lParam)
{
    if (index < 0 || index >= static_cast<int>(pages.size()) || !IsWindow(pages[static_cast<size_t>(index)].hwnd))
        return 0;
    PSHNOTIFY notify{};
    notify.hdr.hwndFrom = hwnd;
    notify.hdr.idFrom = 0;
    notify.hdr.code = code;
    notify.lParam = lParam;
    return SendMessageW(pages[static_cast<size_t>(index)].hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

bool PropertySheetState::CreatePage(int index)
{
    Page& page = pages[static_cast<size_t>(index)];
    if (IsWindow(page.hwnd))
        return true;
    DialogTemplate pageTemplate;
    if (!page.page->LoadTemplate(pageTemplate) || !page.page->MayCreate(hwnd))
        return false;
    MakeChildTemplate(pageTemplate);
    PROPSHEETPAGEW* description = page.page->Description();
    HWND created = CreateDialogFromTemplate(pageTemplate, description->hInstance, hwnd, description->pfnDlgProc,
                                            reinterpret_cast<LPARAM>(description));
    if (!created || !IsWindow(hwnd))
        return false;
    pages[static_cast<size_t>(index)].hwnd = created;
    RECT display{};
    GetWindowRect(tab, &display);
    MapWindowPoints(HWND(), hwnd, reinterpret_cast<POINT*>(&display), 2);
    TabCtrl_AdjustRect(tab, FALSE, &display);
    SetWindowPos(created, HWND_TOP, display.left, display.top, display.right - display.left,
                 display.bottom - display.top, SWP_NOACTIVATE);
    return true;
}

bool PropertySheetState::LeavePage()
{
    return NotifyPage(current, PSN_KILLACTIVE, 0) == 0;
}

// The focus follows into the new page when it was in the page that went away (or nowhere
// in the sheet): to the control the page's WM_INITDIALOG chose when the page was just made,
// else to its first control. On the tab control or a button it stays, even when the new
// page's WM_INITDIALOG took it. Before the sheet is shown, the choice is kept for the
// sheet's own WM_INITDIALOG.
void PropertySheetState::FocusPage(int index, HWND previousFocus, int previousPage, HWND chosen)
{
    if (GetActiveWindow() != hwnd || !IsWindowVisible(hwnd)) {
        initialFocus = chosen;
        return;
    }
    HWND old = previousPage >= 0 ? pages[static_cast<size_t>(previousPage)].hwnd : HWND();
    bool wasInPage = previousFocus && old && (previousFocus == old || IsChild(old, previousFocus));
    if (!wasInPage && previousFocus && IsChild(hwnd, previousFocus)) {
        if (GetFocus() != previousFocus)
            SetFocus(previousFocus);
        return;
    }
    HWND page = pages[static_cast<size_t>(index)].hwnd;
    HWND target = chosen ? chosen : GetNextDlgTabItem(page, HWND(), FALSE);
    SendMessageW(hwnd, WM_NEXTDLGCTL, static_cast<WPARAM>((target ? target : tab).value), TRUE);
}

bool PropertySheetState::EnterPage(int index)
{
    HWND focus = GetFocus();
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return false;
    bool made = !IsWindow(pages[static_cast<size_t>(index)].hwnd);
    if (!CreatePage(index))
        return false;
    HWND page = pages[static_cast<size_t>(index)].hwnd;
    HWND chosen = made && IsChild(page, GetFocus()) ? GetFocus() : HWND();
    int previous = current;
    NotifyPage(index, PSN_SETACTIVE, 0);
    if (!IsWindow(hwnd) || !IsWindow(pages[static_cast<size_t>(index)].hwnd))
        return false;
    current = index;
    ShowWindow(pages[static_cast<size_t>(index)].hwnd, SW_SHOW);
    if (previous >= 0 && previous != index)
        ShowWindow(pages[static_cast<size_t>(previous)].hwnd, SW_HIDE);
    TabCtrl_SetCurSel(tab, index);
    FocusPage(index, focus, previous, chosen);
    return true;
}

bool PropertySheetState::SelectPage(int index)
{
    if (index == current)
        return true;
    if (!LeavePage())
        return false;
    if (EnterPage(index))
        return true;
    NotifyPage(current, PSN_SETACTIVE, 0);
    return false;
}

// PSN_APPLY to every page made so far; false when one refuses, after showing the page
// that asks for it.
bool PropertySheetState::Apply(bool closing)
{
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].hwnd)
            continue;
        LRESULT answer = NotifyPage(static_cast<int>(i), PSN_APPLY, closing ? TRUE : FALSE);
        if (answer == PSNRET_INVALID || answer == PSNRET_INVALID_NOCHANGEPAGE) {
            int show = answer == PSNRET_INVALID ? static_cast<int>(i) : current;
            if (show == current || !EnterPage(show))
                NotifyPage(current, PSN_SETACTIVE, 0);
            return false;
        }
    }
    applied = true;
    for (Page& page : pages)
        page.changed = false;
    return true;
}

void PropertySheetState::PressOk()
{
    if (!LeavePage() || !Apply(true))
        return;
    EndDialog(hwnd, 1);
}

void PropertySheetState::PressCancel(bool closeBox)
{
    HWND cancel = GetDlgItem(hwnd, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel))
        return;
    if (NotifyPage(current, PSN_QUERYCANCEL, 0))
        return;
    for (size_t i = 0; i < pages.size(); ++i)
        NotifyPage(static_cast<int>(i), PSN_RESET, closeBox ? TRUE : FALSE);
    EndDialog(hwnd, 0);
}

// Apply Now: only when a page has told the sheet of a change.
bool PropertySheetState::ApplyNow()
{
    bool changed = false;
    for (const Page& page : pages)
        changed = changed || page.changed;
    if (!changed || !LeavePage())
        return false;
    bool done = Apply(false);
    if (done)
        NotifyPage(current, PSN_SETACTIVE, 0);
    return done;
}

int PropertySheetState::IndexOf(HWND page) const
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (page && pages[i].hwnd == page)
            return static_cast<int>(i);
    return -1;
}

int PropertySheetState::IndexOf(HPROPSHEETPAGE handle) const
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (handle && pages[i].handle == handle)
            return static_cast<int>(i);
    return -1;
}

}  // namespace platform
