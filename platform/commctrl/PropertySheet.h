// Property sheets: a modal window with a tab for each page, the pages (child dialogs made
// from templates when first shown), and OK and Cancel; PropertySheetW,
// CreatePropertySheetPageW and DestroyPropertySheetPage.
#pragma once

#include "commctrl/Notify.h"
#include "user/DialogApi.h"

struct PROPSHEETPAGEW;
using LPPROPSHEETPAGEW = PROPSHEETPAGEW*;
using LPCPROPSHEETPAGEW = const PROPSHEETPAGEW*;
// A page's callback: PSPCB_ADDREF when the page is made, PSPCB_CREATE before its dialog is
// created (0 refuses), PSPCB_RELEASE when the page is destroyed.
using LPFNPSPCALLBACKW = UINT (*)(HWND hwnd, UINT message, LPPROPSHEETPAGEW page);
// The sheet's callback: PSCB_PRECREATE with the sheet's DLGTEMPLATE (which it may change),
// PSCB_INITIALIZED once the sheet and its first page exist.
using PFNPROPSHEETCALLBACK = int (*)(HWND sheet, UINT message, LPARAM lParam);

// The icon's handle and resource name are two fields rather than one (a handle is no
// pointer here); pages and sheets show no icons.
struct PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    union {
        LPCWSTR pszTemplate;
        LPCDLGTEMPLATEW pResource;
    };
    HICON hIcon;
    LPCWSTR pszIcon;
    LPCWSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKW pfnCallback;
    UINT* pcRefParent;
};

struct PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    HICON hIcon;
    LPCWSTR pszIcon;
    LPCWSTR pszCaption;
    UINT nPages;
    union {
        UINT nStartPage;
        LPCWSTR pStartPage;
    };
    union {
        LPCPROPSHEETPAGEW ppsp;
        HPROPSHEETPAGE* phpage;
    };
    PFNPROPSHEETCALLBACK pfnCallback;
};
using LPPROPSHEETHEADERW = PROPSHEETHEADERW*;
using LPCPROPSHEETHEADERW = const PROPSHEETHEADERW*;

// The size of the page description up to pcRefParent: the least PropertySheetW and
// CreatePropertySheetPageW accept.
constexpr DWORD PROPSHEETPAGEW_V1_SIZE = sizeof(PROPSHEETPAGEW);

// PROPSHEETPAGEW flags.
constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_DLGINDIRECT = 0x0001;
constexpr DWORD PSP_USEHICON = 0x0002;
constexpr DWORD PSP_USEICONID = 0x0004;
constexpr DWORD PSP_USETITLE = 0x0008;
constexpr DWORD PSP_RTLREADING = 0x0010;
constexpr DWORD PSP_HASHELP = 0x0020;
constexpr DWORD PSP_USEREFPARENT = 0x0040;
constexpr DWORD PSP_USECALLBACK = 0x0080;
constexpr DWORD PSP_PREMATURE = 0x0400;

// Page callback messages.
constexpr UINT PSPCB_ADDREF = 0;
constexpr UINT PSPCB_RELEASE = 1;
constexpr UINT PSPCB_CREATE = 2;

// PROPSHEETHEADERW flags.
constexpr DWORD PSH_DEFAULT = 0x0000;
constexpr DWORD PSH_PROPTITLE = 0x0001;
constexpr DWORD PSH_USEHICON = 0x0002;
constexpr DWORD PSH_USEICONID = 0x0004;
constexpr DWORD PSH_PROPSHEETPAGE = 0x0008;
constexpr DWORD PSH_WIZARD = 0x0020;
constexpr DWORD PSH_USEPSTARTPAGE = 0x0040;
constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
constexpr DWORD PSH_USECALLBACK = 0x0100;
constexpr DWORD PSH_HASHELP = 0x0200;
constexpr DWORD PSH_MODELESS = 0x0400;
constexpr DWORD PSH_RTLREADING = 0x0800;

// Sheet callback messages.
constexpr UINT PSCB_INITIALIZED = 1;
constexpr UINT PSCB_PRECREATE = 2;

// The notifications a page gets (WM_NOTIFY with a PSHNOTIFY); the page answers through
// DWL_MSGRESULT.
constexpr UINT PSN_FIRST = 0u - 200u;
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
constexpr UINT PSN_APPLY = PSN_FIRST - 2;
constexpr UINT PSN_RESET = PSN_FIRST - 3;
constexpr UINT PSN_HELP = PSN_FIRST - 5;
constexpr UINT PSN_WIZBACK = PSN_FIRST - 6;
constexpr UINT PSN_WIZNEXT = PSN_FIRST - 7;
constexpr UINT PSN_WIZFINISH = PSN_FIRST - 8;
constexpr UINT PSN_QUERYCANCEL = PSN_FIRST - 9;

// PSN_APPLY's answers.
constexpr LRESULT PSNRET_NOERROR = 0;
constexpr LRESULT PSNRET_INVALID = 1;
constexpr LRESULT PSNRET_INVALID_NOCHANGEPAGE = 2;

// lParam is TRUE with PSN_APPLY when the sheet closes (OK), FALSE for Apply Now; TRUE with
// PSN_RESET when the caption's close button cancelled.
struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};
using LPPSHNOTIFY = PSHNOTIFY*;

// Messages to the sheet (a page's parent).
constexpr UINT PSM_SETCURSEL = WM_USER + 101;
constexpr UINT PSM_REMOVEPAGE = WM_USER + 102;
constexpr UINT PSM_ADDPAGE = WM_USER + 103;
constexpr UINT PSM_CHANGED = WM_USER + 104;
constexpr UINT PSM_RESTARTWINDOWS = WM_USER + 105;
constexpr UINT PSM_REBOOTSYSTEM = WM_USER + 106;
constexpr UINT PSM_CANCELTOCLOSE = WM_USER + 107;
constexpr UINT PSM_QUERYSIBLINGS = WM_USER + 108;
constexpr UINT PSM_UNCHANGED = WM_USER + 109;
constexpr UINT PSM_APPLY = WM_USER + 110;
constexpr UINT PSM_SETWIZBUTTONS = WM_USER + 112;
constexpr UINT PSM_PRESSBUTTON = WM_USER + 113;
constexpr UINT PSM_SETCURSELID = WM_USER + 114;
constexpr UINT PSM_GETTABCONTROL = WM_USER + 116;
constexpr UINT PSM_ISDIALOGMESSAGE = WM_USER + 117;
constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118;
constexpr UINT PSM_SETTITLEW = WM_USER + 120;

// PSM_PRESSBUTTON's buttons.
constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;
constexpr int PSBTN_HELP = 6;

// The sheet's own controls.
constexpr int IDC_PROPSHEET_TABCONTROL = 0x3020;

// Modal: returns 1 when the user confirmed the sheet (or applied it with Apply Now), 0
// when it was cancelled, -1 when it could not be shown (a null or too small header, no
// pages, a bad page description or handle, a sheet that could not be created). On a
// headless screen that nothing drives it is answered as Enter would answer it (OK).
INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header);
// A page for a sheet's phpage array; the sheet destroys the pages it was given when it
// closes. Null for a null or too small description.
HPROPSHEETPAGE CreatePropertySheetPageW(LPCPROPSHEETPAGEW page);
// For a page that was never given to a sheet.
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);

inline BOOL PropSheet_SetCurSel(HWND sheet, HPROPSHEETPAGE page, int index)
{
    return static_cast<BOOL>(
        SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), static_cast<LPARAM>(page.value)));
}
inline void PropSheet_Changed(HWND sheet, HWND page)
{
    SendMessageW(sheet, PSM_CHANGED, static_cast<WPARAM>(page.value), 0);
}
inline void PropSheet_UnChanged(HWND sheet, HWND page)
{
    SendMessageW(sheet, PSM_UNCHANGED, static_cast<WPARAM>(page.value), 0);
}
inline BOOL PropSheet_PressButton(HWND sheet, int button)
{
    return PostMessageW(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
}
inline HWND PropSheet_GetCurrentPageHwnd(HWND sheet)
{
    return HWND(static_cast<DWORD>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)));
}
inline HWND PropSheet_GetTabControl(HWND sheet)
{
    return HWND(static_cast<DWORD>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0)));
}
inline void PropSheet_SetTitle(HWND sheet, DWORD style, LPCWSTR title)
{
    SendMessageW(sheet, PSM_SETTITLEW, static_cast<WPARAM>(style), reinterpret_cast<LPARAM>(title));
}
inline void PropSheet_CancelToClose(HWND sheet)
{
    PostMessageW(sheet, PSM_CANCELTOCLOSE, 0, 0);
}
inline LRESULT PropSheet_QuerySiblings(HWND sheet, WPARAM wParam, LPARAM lParam)
{
    return SendMessageW(sheet, PSM_QUERYSIBLINGS, wParam, lParam);
}
inline BOOL PropSheet_IsDialogMessage(HWND sheet, MSG* msg)
{
    return static_cast<BOOL>(SendMessageW(sheet, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg)));
}
