// The default dialog procedure (DefDlgProcW) and the state behind a dialog window.
//
// DefDlgProcW calls the dialog procedure (DWL_DLGPROC) first. When it answers TRUE, the
// message's result is DWL_MSGRESULT (reset to 0 before the call), except for WM_INITDIALOG,
// WM_CTLCOLOR*, WM_COMPAREITEM, WM_VKEYTOITEM and WM_CHARTOITEM, whose result is the
// procedure's answer itself. Otherwise the default handling: the background is filled with
// the WM_CTLCOLORDLG brush; the focus is kept when the dialog loses the activation and given
// back when it regains it (or when the dialog gets the focus): the control that had it, else
// the first tab stop; WM_CLOSE posts WM_COMMAND IDCANCEL; DM_GETDEFID, DM_SETDEFID and
// WM_NEXTDLGCTL as the platform defines them. The rest goes to DefWindowProcW.
//
// Not supported: DM_REPOSITION, WM_QUERYDRAGICON, context help (DS_CONTEXTHELP), menus of
// dialog templates, DS_SYSMODAL (every dialog is application-modal).
#include "user/Dialog.h"

#include "core/LastError.h"
#include "user/ControlState.h"
#include "user/DialogBuilder.h"
#include "user/DialogNavigation.h"
#include "user/InputApi.h"
#include "user/PaintApi.h"
#include "user/Window.h"
#include "user/WindowClass.h"

#include <unordered_set>

namespace platform {

namespace {

// The state pointer follows the three DWL_* slots.
constexpr int kStateOffset = 16;
static_assert(kStateOffset + sizeof(void*) <= DLGWINDOWEXTRA);
using Slot = ControlState<DialogState, kStateOffset>;

std::unordered_set<DialogState*>& LiveStates()
{
    static auto* states = new std::unordered_set<DialogState*>;
    return *states;
}

// Messages whose result is the dialog procedure's answer rather than DWL_MSGRESULT.
bool AnswersDirectly(UINT message)
{
    switch (message) {
    case WM_INITDIALOG:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

LRESULT OnEraseBackground(HWND hwnd, HDC hdc)
{
    auto brush = static_cast<DWORD>(SendMessageW(hwnd, WM_CTLCOLORDLG, static_cast<WPARAM>(hdc.value),
                                                 static_cast<LPARAM>(hwnd.value)));
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, brush ? HBRUSH(brush) : GetSysColorBrush(COLOR_BTNFACE));
    return 1;
}

// The Cancel button, when the dialog has one that is disabled, refuses the close.
LRESULT OnClose(HWND hwnd)
{
    HWND cancel = GetDlgItem(hwnd, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel))
        return 0;
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(cancel.value));
    return 0;
}

LRESULT OnNcDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (DialogState* state = Dialog::Get(hwnd)) {
        if (state->ownsFont && state->font)
            DeleteObject(state->font);
        Dialog::Detach(hwnd);
    }
    return DefWindowProcW(hwnd, WM_NCDESTROY, wParam, lParam);
}

LRESULT DefaultHandling(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        if (!Dialog::Get(hwnd))
            Dialog::Attach(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_NCDESTROY:
        return OnNcDestroy(hwnd, wParam, lParam);
    case WM_ERASEBKGND:
        return OnEraseBackground(hwnd, HDC(static_cast<DWORD>(wParam)));
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            DialogNavigation::SaveFocus(hwnd);
        else
            DialogNavigation::RestoreFocus(hwnd);
        return 0;
    case WM_SETFOCUS:
        DialogNavigation::RestoreFocus(hwnd);
        return 0;
    case WM_SHOWWINDOW:
        if (!wParam)
            DialogNavigation::SaveFocus(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_CLOSE:
        return OnClose(hwnd);
    case DM_GETDEFID:
        return DialogNavigation::DefaultId(hwnd);
    case DM_SETDEFID:
        DialogNavigation::SetDefaultId(hwnd, static_cast<WORD>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL:
        DialogNavigation::OnNextControl(hwnd, wParam, lParam);
        return 0;
    case WM_INITDIALOG:
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

DialogState* Dialog::Get(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    if (!window || !window->isDialog)
        return nullptr;
    DialogState* state = Slot::Get(hwnd);
    if (!state || !LiveStates().count(state) || state->hwnd != hwnd)
        return nullptr;
    return state;
}

DialogState* Dialog::Attach(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    if (!window || !window->isDialog)
        return nullptr;
    DialogState* state = Slot::Attach(hwnd, hwnd);
    LiveStates().insert(state);
    return state;
}

void Dialog::Detach(HWND hwnd)
{
    DialogState* state = Get(hwnd);
    if (!state)
        return;
    LiveStates().erase(state);
    Slot::Detach(hwnd);
}

void Dialog::RegisterClass()
{
    WindowClass::System(WC_DIALOG, DefDlgProcW, 0, DLGWINDOWEXTRA);
}

SIZE Dialog::BaseUnitsOf(HFONT font)
{
    HDC hdc = CreateCompatibleDC(HDC());
    HGDIOBJ old = SelectObject(hdc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(hdc, &metrics);
    SIZE letters{0, 0};
    const WCHAR* alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32W(hdc, alphabet, 52, &letters);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    // The average of the 52 letters, rounded to the nearest pixel.
    LONG width = (letters.cx / 26 + 1) / 2;
    return SIZE{width > 0 ? width : 1, metrics.tmHeight > 0 ? metrics.tmHeight : 1};
}

void Dialog::End(DialogState& state, INT_PTR result)
{
    if (state.run) {
        state.run->ended = true;
        state.run->result = result;
        return;
    }
    state.ended = true;
    state.result = result;
    ShowWindow(state.hwnd, SW_HIDE);
}

}  // namespace platform

using platform::Dialog;

LRESULT DefDlgProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hwnd))
        return 0;
    auto proc = reinterpret_cast<DLGPROC>(Dialog::Get(hwnd) ? GetWindowLongPtrW(hwnd, DWL_DLGPROC) : 0);
    if (proc) {
        bool direct = platform::AnswersDirectly(message);
        if (!direct)
            SetWindowLongPtrW(hwnd, DWL_MSGRESULT, 0);
        INT_PTR answer = proc(hwnd, message, wParam, lParam);
        if (answer)
            return direct ? answer : (IsWindow(hwnd) ? GetWindowLongPtrW(hwnd, DWL_MSGRESULT) : 0);
        if (!IsWindow(hwnd))
            return 0;
    }
    return platform::DefaultHandling(hwnd, message, wParam, lParam);
}

BOOL EndDialog(HWND hwnd, INT_PTR result)
{
    platform::DialogState* state = Dialog::Get(hwnd);
    if (!state) {
        SetLastError(IsWindow(hwnd) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Dialog::End(*state, result);
    return TRUE;
}

BOOL MapDialogRect(HWND hwnd, LPRECT rect)
{
    platform::DialogState* state = Dialog::Get(hwnd);
    if (!state || !rect) {
        SetLastError(state ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = platform::DialogUnitsToPixels(*rect, state->baseUnits);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    static SIZE units = Dialog::BaseUnitsOf(HFONT());
    return MAKELONG(units.cx, units.cy);
}
