/*
 * Implements the TestButton and TestEdit window classes: each procedure attaches a
 * platform::ControlState block at WM_NCCREATE, detaches it at WM_NCDESTROY, and reads it for the
 * messages that need state. Button taps, Space and BM_CLICK all go through Click, which updates
 * auto check boxes or the radio group before sending BN_CLICKED to the parent.
 * RegisterTestControls must run before either class is created.
 */
#include "testing/TestControls.h"

#include "user/ControlState.h"

#include <string>

namespace usertest {

namespace {

// Holds the BST_ value that BM_SETCHECK stores and BM_GETCHECK returns.
struct ButtonState {
    UINT check = BST_UNCHECKED;
    bool pressed = false;
};
using Button = platform::ControlState<ButtonState>;

// Set only by kEditSetSelection; typing does not move it.
struct EditState {
    int selectionStart = 0;
    int selectionEnd = 0;
};
using Edit = platform::ControlState<EditState>;

// Keeps only the low style bits that pick the button kind, so flags such as WS_GROUP do not affect
// the comparisons made with it.
DWORD TypeOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

// Check boxes and any kind not listed get plain DLGC_BUTTON.
LRESULT ButtonCode(HWND hwnd)
{
    switch (TypeOf(hwnd)) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    default:
        return DLGC_BUTTON;
    }
}

// An auto radio button checks itself and clears the other auto radio buttons of its group.
void CheckAutoRadio(HWND hwnd)
{
    HWND parent = GetParent(hwnd);
    HWND first = hwnd;
    // Steps back to the nearest earlier sibling with WS_GROUP, or to the first sibling if none has
    // it; e.g. siblings A (WS_GROUP), B, C with hwnd C give A.
    while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP) && GetWindow(first, GW_HWNDPREV))
        first = GetWindow(first, GW_HWNDPREV);
    // Stops at the next WS_GROUP window, with the first one exempt because it carries WS_GROUP
    // itself; only auto radio buttons with the same parent change.
    for (HWND each = first; each; each = GetWindow(each, GW_HWNDNEXT)) {
        if (each != first && (GetWindowLongW(each, GWL_STYLE) & WS_GROUP))
            break;
        if (GetParent(each) == parent && TypeOf(each) == BS_AUTORADIOBUTTON)
            SendMessageW(each, BM_SETCHECK, each == hwnd ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

// Plain check boxes and radio buttons keep their check; the parent gets BN_CLICKED after any auto
// change, so BM_GETCHECK then returns the new value.
void Click(HWND hwnd)
{
    DWORD type = TypeOf(hwnd);
    if (type == BS_AUTOCHECKBOX)
        SendMessageW(hwnd, BM_SETCHECK, SendMessageW(hwnd, BM_GETCHECK, 0, 0) ? BST_UNCHECKED : BST_CHECKED, 0);
    else if (type == BS_AUTORADIOBUTTON)
        CheckAutoRadio(hwnd);
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                 static_cast<LPARAM>(hwnd.value));
}

// Any nonzero check value draws the "[x] " prefix, and only BS_DEFPUSHBUTTON gets a frame.
void PaintButton(HWND hwnd, const ButtonState& state)
{
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (TypeOf(hwnd) == BS_DEFPUSHBUTTON)
        FrameRect(hdc, &client, GetSysColorBrush(COLOR_WINDOWTEXT));
    WCHAR text[64] = {0};
    GetWindowTextW(hwnd, text, 64);
    std::u16string label = (state.check ? u"[x] " : u"") + std::u16string(text);
    SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(hdc, label.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, old);
    EndPaint(hwnd, &paint);
}

// state is null before WM_NCCREATE attaches it, so each message that reads it checks first.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ButtonState* state = Button::Get(hwnd);
    switch (message) {
    case WM_NCCREATE:
        Button::Attach(hwnd);
        break;
    case WM_NCDESTROY:
        Button::Detach(hwnd);
        break;
    case WM_GETDLGCODE:
        return ButtonCode(hwnd);
    case BM_GETCHECK:
        return state ? state->check : 0;
    case BM_SETCHECK:
        if (state)
            state->check = static_cast<UINT>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
        // Replaces only the type bits, so BM_SETSTYLE can switch between push and default push
        // without touching other flags.
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        Click(hwnd);
        return 0;
    case WM_CHAR:
        if (wParam == u' ')
            Click(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        // Capture sends the release here even if it happens outside the button; only a release
        // while captured clicks.
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) {
            ReleaseCapture();
            Click(hwnd);
        }
        return 0;
    case WM_PAINT:
        if (state) {
            PaintButton(hwnd, *state);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT EditCode(HWND hwnd, WPARAM key)
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (key == VK_RETURN && (GetWindowLongW(hwnd, GWL_STYLE) & kEditWantReturn))
        code |= DLGC_WANTALLKEYS;
    return code;
}

void Type(HWND hwnd, WCHAR ch)
{
    // Control characters such as Backspace, Tab and Enter are dropped.
    if (ch < u' ')
        return;
    WCHAR text[256] = {0};
    // At most 254 characters are read, so the writes at length and length+1 stay inside the
    // buffer.
    int length = GetWindowTextW(hwnd, text, 255);
    text[length] = ch;
    text[length + 1] = 0;
    SetWindowTextW(hwnd, text);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void PaintEdit(HWND hwnd)
{
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(hdc, &client, GetSysColorBrush(COLOR_WINDOWTEXT));
    WCHAR text[256] = {0};
    GetWindowTextW(hwnd, text, 256);
    InflateRect(&client, -2, 0);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    DrawTextW(hdc, text, -1, &client, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, old);
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    EditState* state = Edit::Get(hwnd);
    switch (message) {
    case WM_NCCREATE:
        Edit::Attach(hwnd);
        break;
    case WM_NCDESTROY:
        Edit::Detach(hwnd);
        break;
    case WM_GETDLGCODE:
        return EditCode(hwnd, wParam);
    case WM_CHAR:
        Type(hwnd, static_cast<WCHAR>(wParam));
        return 0;
    // A negative end means the end of the text: wParam 2 and lParam -1 on "hello" store 2 to 5.
    case kEditSetSelection:
        if (state) {
            int length = GetWindowTextLengthW(hwnd);
            state->selectionStart = static_cast<int>(wParam);
            state->selectionEnd = lParam < 0 ? length : static_cast<int>(lParam);
        }
        return 0;
    case kEditGetSelection:
        return state ? MAKELRESULT(state->selectionStart, state->selectionEnd) : 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    case WM_PAINT:
        PaintEdit(hwnd);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterTestControls()
{
    // Registers the classes once, however many tests call it.
    static bool done = false;
    if (done)
        return;
    done = true;
    // kExtraBytes reserves the per-window room each ControlState needs.
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ButtonProc;
    windowClass.cbWndExtra = Button::kExtraBytes;
    windowClass.lpszClassName = u"TestButton";
    RegisterClassW(&windowClass);
    windowClass.lpfnWndProc = EditProc;
    windowClass.cbWndExtra = Edit::kExtraBytes;
    windowClass.lpszClassName = u"TestEdit";
    RegisterClassW(&windowClass);
}

}  // namespace usertest
