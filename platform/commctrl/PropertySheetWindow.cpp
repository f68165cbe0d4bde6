// The property sheet's window: a dialog holding the tab control, the pages and the OK and
// Cancel buttons, and the messages pages send it (PSM_*).
//
// The sheet fills the screen's work area at any screen size, as on the handheld. The pages
// are laid into the tab control's display area, resized to fill it. Enter
// and Escape are the dialog keys of OK and Cancel; the caption's close button cancels.
//
// Not supported: the Apply and Help buttons (PSM_CHANGED only marks a page for Apply Now),
// PSM_ADDPAGE, PSM_REMOVEPAGE, PSM_SETCURSELID, PSM_SETWIZBUTTONS, PSM_APPLY.
#include "commctrl/PropertySheetState.h"

#include "commctrl/DialogStates.h"
#include "commctrl/TabControl.h"
#include "loader/Resources.h"
#include "user/controls/Button.h"

#include <algorithm>

namespace platform {

namespace {

// The tab control's size until the sheet lays it out.
constexpr int kHandheldWidth = 240;
constexpr int kHandheldHeight = 320;
// Room left between the client area's edges and the tab control on its left, top and right sides.
constexpr int kMargin = 2;
constexpr int kButtonHeight = 20;
constexpr int kButtonMinWidth = 50;
// Used below and right of the buttons, between OK and Cancel, and between the tab control's bottom
// and the buttons' top.
constexpr int kButtonGap = 4;

// The state Proc attaches on WM_INITDIALOG; null for messages that come before that or after
// WM_DESTROY detaches it.
PropertySheetState* SheetOf(HWND hwnd)
{
    return DialogStates<PropertySheetState>::Get(hwnd);
}

// Made at the smallest width and at the top left; LayOut gives each button its real place and
// width.
HWND MakeButton(HWND sheet, const char16_t* text, int id, DWORD style)
{
    HWND button = CreateWindowExW(WS_EX_NOPARENTNOTIFY, u"BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                                  0, 0, kButtonMinWidth, kButtonHeight, sheet, HMENU(static_cast<DWORD>(id)),
                                  HINSTANCE(), nullptr);
    SendMessageW(button, WM_SETFONT, static_cast<WPARAM>(SendMessageW(sheet, WM_GETFONT, 0, 0)), FALSE);
    return button;
}

// The widest of the three labels plus 16 pixels, and never under kButtonMinWidth, so "Close" (set
// by PSM_CANCELTOCLOSE) fits without a new layout. A label 30 wide gives 50; one 60 wide gives 76.
int ButtonWidth(HWND sheet)
{
    HDC hdc = GetDC(sheet);
    // The sheet's font is selected so the widths match the buttons' text; the old object goes back
    // before the DC is released.
    HGDIOBJ old = SelectObject(hdc, HFONT(static_cast<DWORD>(SendMessageW(sheet, WM_GETFONT, 0, 0))));
    int width = kButtonMinWidth;
    for (const char16_t* label : {u"OK", u"Cancel", u"Close"}) {
        SIZE size{};
        GetTextExtentPoint32W(hdc, label, static_cast<int>(std::char_traits<char16_t>::length(label)), &size);
        width = std::max<int>(width, size.cx + 16);
    }
    SelectObject(hdc, old);
    ReleaseDC(sheet, hdc);
    return width;
}

}  // namespace

// The tab items are inserted in page order, so tab index i is always pages[i]; OnNotify and
// EnterPage rely on this.
void PropertySheetState::CreateControls()
{
    tab = CreateWindowExW(WS_EX_NOPARENTNOTIFY, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
                          0, 0, kHandheldWidth, kHandheldHeight, hwnd, HMENU(static_cast<DWORD>(IDC_PROPSHEET_TABCONTROL)),
                          HINSTANCE(), nullptr);
    SendMessageW(tab, WM_SETFONT, static_cast<WPARAM>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), FALSE);
    for (size_t i = 0; i < pages.size(); ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(pages[i].title.c_str());
        TabCtrl_InsertItem(tab, static_cast<int>(i), &item);
    }
    // Only OK is the default push button, and DM_SETDEFID makes Enter send IDOK.
    MakeButton(hwnd, u"OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP);
    MakeButton(hwnd, u"Cancel", IDCANCEL, BS_PUSHBUTTON);
    SendMessageW(hwnd, DM_SETDEFID, IDOK, 0);
}

// The sheet fills the work area, as on the handheld, whatever the screen's size.
void PropertySheetState::SizeSheet()
{
    RECT work{};
    // Without a work area the whole screen is used.
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    MoveWindow(hwnd, work.left, work.top, work.right - work.left, work.bottom - work.top, FALSE);
}

// The buttons at the bottom right, the tab control above them, the pages in its display
// area.
void PropertySheetState::LayOut()
{
    // With a client area of 240 by 300 and a button width of 50: top is 276, Cancel spans 186 to
    // 236, OK spans 132 to 182, and the tab control spans 2,2 to 238,272.
    RECT client{};
    GetClientRect(hwnd, &client);
    int width = ButtonWidth(hwnd);
    int top = client.bottom - kButtonGap - kButtonHeight;
    int right = client.right - kButtonGap;
    MoveWindow(GetDlgItem(hwnd, IDCANCEL), right - width, top, width, kButtonHeight, TRUE);
    MoveWindow(GetDlgItem(hwnd, IDOK), right - 2 * width - kButtonGap, top, width, kButtonHeight, TRUE);
    RECT tabRect{kMargin, kMargin, client.right - kMargin, top - kButtonGap};
    MoveWindow(tab, tabRect.left, tabRect.top, tabRect.right - tabRect.left, tabRect.bottom - tabRect.top, TRUE);
    RECT display = tabRect;
    // Pages that are not made yet are skipped; CreatePage places each page into the same area when
    // it makes it.
    TabCtrl_AdjustRect(tab, FALSE, &display);
    for (Page& page : pages)
        if (page.hwnd)
            SetWindowPos(page.hwnd, HWND(), display.left, display.top, display.right - display.left,
                         display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The order is needed: hwnd must be set before the controls are made, and the tab control must be
// laid out before EnterPage, because CreatePage places the page from the tab control's rectangle.
// When the start page cannot be made, the sheet ends with -1 and the callback is never called.
void PropertySheetState::OnInitDialog(HWND sheet)
{
    hwnd = sheet;
    CreateControls();
    SizeSheet();
    LayOut();
    TabCtrl_SetCurSel(tab, start);
    if (!EnterPage(start)) {
        EndDialog(hwnd, -1);
        return;
    }
    if (callback)
        callback(hwnd, PSCB_INITIALIZED, 0);
}

// The tab control asks before it changes the page: the current page may refuse to be left.
LRESULT PropertySheetState::OnNotify(const NMHDR& header)
{
    // Only the sheet's own tab control is answered; other WM_NOTIFY senders get 0.
    if (header.hwndFrom != tab)
        return 0;
    if (header.code == TCN_SELCHANGING)
        return LeavePage() ? FALSE : TRUE;
    if (header.code == TCN_SELCHANGE) {
        int chosen = TabCtrl_GetCurSel(tab);
        // The current page has already had PSN_KILLACTIVE, so when the chosen page cannot be made,
        // the tab is put back and the current page is made active again.
        if (!EnterPage(chosen)) {
            TabCtrl_SetCurSel(tab, current);
            NotifyPage(current, PSN_SETACTIVE, 0);
        }
    }
    return 0;
}

void PropertySheetState::SetTitle(DWORD style, LPCWSTR title)
{
    std::u16string text;
    // An integer resource title is loaded from the sheet's instance and cut to 255 characters; a
    // null title gives empty text.
    if (title && IS_INTRESOURCE(title)) {
        WCHAR loaded[256] = {};
        LoadStringW(instance, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(title)), loaded, 256);
        text = loaded;
    } else if (title) {
        text = title;
    }
    if (style & PSH_PROPTITLE)
        text = u"Properties for " + text;
    caption = text;
    SetWindowTextW(hwnd, caption.c_str());
}

bool PropertySheetState::HandleSheetKey(const MSG& msg)
{
    // Only key-downs with Ctrl held, aimed at the sheet or a window inside it, are taken.
    if (msg.message != WM_KEYDOWN || !(GetKeyState(VK_CONTROL) & 0x8000) || pages.empty())
        return false;
    if (!msg.hwnd || (msg.hwnd != hwnd && !IsChild(hwnd, msg.hwnd)))
        return false;
    int step = 0;
    if (msg.wParam == VK_TAB)
        step = (GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1;
    else if (msg.wParam == VK_NEXT)
        step = 1;
    else if (msg.wParam == VK_PRIOR)
        step = -1;
    if (!step)
        return false;
    int count = static_cast<int>(pages.size());
    // The step wraps around both ends: with 3 pages, current 0 and step -1, ((-1 % 3) + 3) % 3 is
    // 2. The key counts as dealt with even when SelectPage refuses.
    SelectPage(((current + step) % count + count) % count);
    return true;
}

// handled is cleared only in the default case, so Proc leaves every other message to the dialog
// manager.
LRESULT PropertySheetState::OnSheetMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    *handled = true;
    switch (message) {
    case PSM_SETCURSEL: {
        // A page handle in lParam wins over the index in wParam; an unknown handle gives -1 and
        // the answer FALSE.
        int index = lParam ? IndexOf(HPROPSHEETPAGE(static_cast<DWORD>(lParam))) : static_cast<int>(wParam);
        return index >= 0 && index < static_cast<int>(pages.size()) && SelectPage(index) ? TRUE : FALSE;
    }
    case PSM_CHANGED:
    case PSM_UNCHANGED:
        // wParam is the page's window; a window that is not a page of this sheet is ignored.
        // ApplyNow reads these marks.
        if (int index = IndexOf(HWND(static_cast<DWORD>(wParam))); index >= 0)
            pages[static_cast<size_t>(index)].changed = message == PSM_CHANGED;
        return 0;
    case PSM_PRESSBUTTON:
        if (wParam == PSBTN_OK)
            PressOk();
        else if (wParam == PSBTN_CANCEL)
            PressCancel(false);
        else if (wParam == PSBTN_APPLYNOW)
            ApplyNow();
        return 0;
    case PSM_GETCURRENTPAGEHWND:
        // 0 before any page has been entered.
        return current >= 0 ? static_cast<LRESULT>(pages[static_cast<size_t>(current)].hwnd.value) : 0;
    case PSM_GETTABCONTROL:
        return static_cast<LRESULT>(tab.value);
    case PSM_SETTITLEW:
        SetTitle(static_cast<DWORD>(wParam), reinterpret_cast<LPCWSTR>(lParam));
        return 0;
    case PSM_CANCELTOCLOSE:
        // With Cancel disabled, PressCancel returns at once, so Escape and the close box no longer
        // end the sheet either.
        EnableWindow(GetDlgItem(hwnd, IDCANCEL), FALSE);
        SetWindowTextW(GetDlgItem(hwnd, IDOK), u"Close");
        return 0;
    case PSM_QUERYSIBLINGS:
        // Only pages made so far are asked, in page order; the first non-zero answer is returned
        // and stops the round.
        for (Page& page : pages)
            if (page.hwnd)
                if (LRESULT answer = SendMessageW(page.hwnd, PSM_QUERYSIBLINGS, wParam, lParam))
                    return answer;
        return 0;
    case PSM_ISDIALOGMESSAGE: {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        // HandleSheetKey goes first so Ctrl+Tab changes pages before IsDialogMessageW can treat
        // Tab as a move between controls.
        return msg && (HandleSheetKey(*msg) || IsDialogMessageW(hwnd, msg)) ? TRUE : FALSE;
    }
    default:
        *handled = false;
        return 0;
    }
}

INT_PTR PropertySheetState::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // lParam carries the state; it is attached before OnInitDialog so messages sent while the
        // start page is made find it through SheetOf.
        auto* sheet = reinterpret_cast<PropertySheetState*>(lParam);
        DialogStates<PropertySheetState>::Attach(hwnd, sheet);
        sheet->OnInitDialog(hwnd);
        // The start page chose its control: the dialog's own first-control rule stays out.
        if (IsWindow(sheet->initialFocus) && IsChild(hwnd, sheet->initialFocus)) {
            SetFocus(sheet->initialFocus);
            return FALSE;
        }
        return TRUE;
    }
    PropertySheetState* sheet = SheetOf(hwnd);
    if (!sheet)
        return FALSE;
    switch (message) {
    case WM_DESTROY:
        DialogStates<PropertySheetState>::Detach(hwnd);
        return FALSE;
    case WM_COMMAND:
        // Enter and Escape arrive here as IDOK and IDCANCEL; any other command is left to the
        // dialog manager.
        if (LOWORD(wParam) == IDOK)
            sheet->PressOk();
        else if (LOWORD(wParam) == IDCANCEL)
            sheet->PressCancel(false);
        else
            return FALSE;
        return TRUE;
    case WM_CLOSE:
        // TRUE tells the pages, through PSN_RESET's lParam, that the close box ended the sheet.
        sheet->PressCancel(true);
        return TRUE;
    case WM_NOTIFY:
        if (!lParam)
            return FALSE;
        // A dialog procedure's return value only says whether it handled the message, so the
        // notification's answer goes through DWL_MSGRESULT.
        SetWindowLongPtrW(hwnd, DWL_MSGRESULT, sheet->OnNotify(*reinterpret_cast<const NMHDR*>(lParam)));
        return TRUE;
    default: {
        bool handled = false;
        LRESULT answer = sheet->OnSheetMessage(message, wParam, lParam, &handled);
        if (handled)
            SetWindowLongPtrW(hwnd, DWL_MSGRESULT, answer);
        return handled ? TRUE : FALSE;
    }
    }
}

}  // namespace platform
