// The button control: push and default push buttons, check boxes (two- and three-state,
// automatic or not), radio buttons (automatic ones clear the others of their group),
// group boxes and owner-drawn buttons.
//
// A stylus press captures the stylus and draws the button pressed while the stylus is on
// it; the release over it clicks. Space pressed and released does the same from the
// keyboard. A click changes an automatic button's check first and then sends BN_CLICKED.
// The focus alone never checks a radio button: the dialog manager's arrow keys click the
// button they move to. BM_SETSTYLE changes the kind only. BM_SETCHECK gives a radio button
// WS_TABSTOP when it checks it and takes it away when it unchecks it, so Tab reaches a
// group at its chosen button.
// Group boxes are transparent to the stylus (WM_NCHITTEST answers HTTRANSPARENT) and to
// painting (WS_EX_TRANSPARENT: they clip neither their parent nor the siblings beneath).
//
// Not supported: BS_ICON, BS_BITMAP (BM_SETIMAGE, BM_GETIMAGE), BS_USERBUTTON's
// notifications, BS_FLAT looks, BN_PAINT, keyboard mnemonics.
#include "user/controls/Button.h"

#include "user/ControlDescription.h"
#include "user/ControlState.h"
#include "user/Focus.h"
#include "user/InputApi.h"
#include "user/PaintApi.h"
#include "user/controls/ButtonState.h"
#include "user/controls/ControlSupport.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

using State = ControlState<ButtonState>;

void Redraw(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, FALSE);
}

void SetPushed(HWND hwnd, ButtonState& state, bool pushed)
{
    if (state.pushed == pushed)
        return;
    state.pushed = pushed;
    Redraw(hwnd);
}

// Radio buttons take part in Tab only while checked.
void SetRadioTabStop(HWND hwnd, bool checked)
{
    DWORD style = StyleOf(hwnd);
    DWORD wanted = checked ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    if (wanted != style)
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
}

LRESULT OnSetCheck(HWND hwnd, ButtonState& state, WPARAM check)
{
    DWORD kind = ButtonKind(hwnd);
    if (!IsCheckKind(kind) && !IsRadioKind(kind))
        return 0;
    LRESULT wanted = static_cast<LRESULT>(check & 3);
    if (wanted == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE)
        wanted = BST_CHECKED;
    if (wanted > BST_INDETERMINATE)
        wanted = BST_UNCHECKED;
    if (IsRadioKind(kind))
        SetRadioTabStop(hwnd, wanted == BST_CHECKED);
    if (state.check != wanted) {
        state.check = wanted;
        Redraw(hwnd);
    }
    return 0;
}

// The siblings of a radio button in its group: from the nearest WS_GROUP control at or
// before it up to the next WS_GROUP control.
std::vector<HWND> GroupOf(HWND hwnd)
{
    std::vector<HWND> siblings;
    for (HWND each = GetWindow(GetParent(hwnd), GW_CHILD); each; each = GetWindow(each, GW_HWNDNEXT))
        siblings.push_back(each);
    size_t self = 0;
    while (self < siblings.size() && siblings[self] != hwnd)
        ++self;
    if (self == siblings.size())
        return {hwnd};
    size_t first = self;
    while (first > 0 && !(StyleOf(siblings[first]) & WS_GROUP))
        --first;
    size_t last = self + 1;
    while (last < siblings.size() && !(StyleOf(siblings[last]) & WS_GROUP))
        ++last;
    return std::vector<HWND>(siblings.begin() + static_cast<std::ptrdiff_t>(first),
                             siblings.begin() + static_cast<std::ptrdiff_t>(last));
}

void CheckWithinGroup(HWND hwnd)
{
    for (HWND each : GroupOf(hwnd)) {
        if (each == hwnd || ButtonKind(each) != BS_AUTORADIOBUTTON)
            continue;
        SendMessageW(each, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

// What a click does: automatic buttons change their check, then the parent hears of it.
void Click(HWND hwnd, ButtonState& state)
{
    switch (ButtonKind(hwnd)) {
    case BS_AUTOCHECKBOX:
        SendMessageW(hwnd, BM_SETCHECK, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        SendMessageW(hwnd, BM_SETCHECK, static_cast<WPARAM>((state.check + 1) % 3), 0);
        break;
    case BS_AUTORADIOBUTTON:
        CheckWithinGroup(hwnd);
        break;
    default:
        break;
    }
    NotifyParent(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, POINT point)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, point) != FALSE;
}

bool SendsDoubleClicks(HWND hwnd)
{
    DWORD kind = ButtonKind(hwnd);
    return (StyleOf(hwnd) & BS_NOTIFY) || kind == BS_RADIOBUTTON || kind == BS_OWNERDRAW || kind == BS_USERBUTTON;
}

LRESULT OnButtonDown(HWND hwnd, ButtonState& state)
{
    if (ButtonKind(hwnd) == BS_GROUPBOX)
        return 0;
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return 0;
    SetCapture(hwnd);
    state.tracking = true;
    SetPushed(hwnd, state, true);
    return 0;
}

LRESULT OnDoubleClick(HWND hwnd, ButtonState& state)
{
    if (SendsDoubleClicks(hwnd)) {
        NotifyParent(hwnd, BN_DBLCLK);
        return 0;
    }
    return OnButtonDown(hwnd, state);
}

LRESULT OnMouseMove(HWND hwnd, ButtonState& state, POINT point)
{
    if (state.tracking && GetCapture() == hwnd)
        SetPushed(hwnd, state, Inside(hwnd, point));
    return 0;
}

LRESULT OnButtonUp(HWND hwnd, ButtonState& state, POINT point)
{
    if (!state.tracking)
        return 0;
    state.tracking = false;
    bool inside = Inside(hwnd, point);
    SetPushed(hwnd, state, false);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (inside && IsWindow(hwnd))
        Click(hwnd, state);
    return 0;
}

LRESULT OnCaptureChanged(HWND hwnd, ButtonState& state)
{
    if (state.tracking) {
        state.tracking = false;
        SetPushed(hwnd, state, false);
    }
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, ButtonState& state, WPARAM key)
{
    if (key != VK_SPACE || ButtonKind(hwnd) == BS_GROUPBOX || state.tracking)
        return 0;
    state.spaceDown = true;
    SetPushed(hwnd, state, true);
    return 0;
}

LRESULT OnKeyUp(HWND hwnd, ButtonState& state, WPARAM key)
{
    if (key != VK_SPACE || !state.spaceDown)
        return 0;
    state.spaceDown = false;
    SetPushed(hwnd, state, false);
    Click(hwnd, state);
    return 0;
}

LRESULT OnSetFocus(HWND hwnd)
{
    Redraw(hwnd);
    if (StyleOf(hwnd) & BS_NOTIFY)
        NotifyParent(hwnd, BN_SETFOCUS);
    return 0;
}

LRESULT OnKillFocus(HWND hwnd, ButtonState& state)
{
    if (state.spaceDown) {
        state.spaceDown = false;
        SetPushed(hwnd, state, false);
    }
    Redraw(hwnd);
    if (StyleOf(hwnd) & BS_NOTIFY)
        NotifyParent(hwnd, BN_KILLFOCUS);
    return 0;
}

LRESULT OnGetDlgCode(HWND hwnd)
{
    switch (ButtonKind(hwnd)) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_OWNERDRAW:
    case BS_USERBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

LRESULT OnGetState(HWND hwnd, const ButtonState& state)
{
    LRESULT result = state.check;
    if (state.pushed)
        result |= BST_PUSHED;
    if (GetFocus() == hwnd)
        result |= BST_FOCUS;
    return result;
}

// BM_SETSTYLE changes the kind only (the dialog manager moves the default look with it);
// alignment and the other button styles stay.
LRESULT OnSetStyle(HWND hwnd, WPARAM style, bool redraw)
{
    DWORD old = StyleOf(hwnd);
    DWORD wanted = (old & ~BS_TYPEMASK) | (static_cast<DWORD>(style) & BS_TYPEMASK);
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnClickMessage(HWND hwnd, ButtonState& state)
{
    if (!IsWindowEnabled(hwnd) || ButtonKind(hwnd) == BS_GROUPBOX)
        return 0;
    Click(hwnd, state);
    return 0;
}

LRESULT OnSetText(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return result;
}

// WM_DESCRIBE: the check state of check boxes and radio buttons, and whether a button
// is drawn pressed.
LRESULT OnDescribe(HWND hwnd, const ButtonState& state, LPARAM description)
{
    auto* lines = reinterpret_cast<ControlDescription*>(description);
    DWORD kind = ButtonKind(hwnd);
    if (!lines || (!IsCheckKind(kind) && !IsRadioKind(kind) && !state.pushed))
        return FALSE;
    static const char* const kChecks[] = {"no", "yes", "indeterminate"};
    std::string line = IsCheckKind(kind) || IsRadioKind(kind)
                           ? std::string("checked=") + kChecks[std::clamp<LRESULT>(state.check, 0, 2)]
                           : std::string();
    if (state.pushed)
        line += line.empty() ? "pushed" : " pushed";
    lines->Add(line);
    return TRUE;
}

LRESULT OnPaint(HWND hwnd, ButtonState& state)
{
    PaintButton(hwnd, state);
    return 0;
}

LRESULT Dispatch(HWND hwnd, ButtonState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        return OnPaint(hwnd, state);
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        return OnButtonDown(hwnd, state);
    case WM_LBUTTONDBLCLK:
        return OnDoubleClick(hwnd, state);
    case WM_MOUSEMOVE:
        return OnMouseMove(hwnd, state, PointFromLParam(lParam));
    case WM_LBUTTONUP:
        return OnButtonUp(hwnd, state, PointFromLParam(lParam));
    case WM_CAPTURECHANGED:
        return OnCaptureChanged(hwnd, state);
    case WM_KEYDOWN:
        return OnKeyDown(hwnd, state, wParam);
    case WM_KEYUP:
        return OnKeyUp(hwnd, state, wParam);
    case WM_SETFOCUS:
        return OnSetFocus(hwnd);
    case WM_KILLFOCUS:
        return OnKillFocus(hwnd, state);
    case WM_ENABLE:
        Redraw(hwnd);
        return 0;
    case WM_SETTEXT:
        return OnSetText(hwnd, message, wParam, lParam);
    case WM_SETFONT:
        state.font = HFONT(static_cast<DWORD>(wParam));
        if (LOWORD(lParam))
            Redraw(hwnd);
        return 0;
    case WM_GETFONT:
        return static_cast<LRESULT>(state.font.value);
    case WM_GETDLGCODE:
        return OnGetDlgCode(hwnd);
    case WM_NCHITTEST:
        return ButtonKind(hwnd) == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case BM_GETCHECK:
        return state.check;
    case BM_SETCHECK:
        return OnSetCheck(hwnd, state, wParam);
    case BM_GETSTATE:
        return OnGetState(hwnd, state);
    case BM_SETSTATE:
        SetPushed(hwnd, state, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        return OnSetStyle(hwnd, wParam, LOWORD(lParam) != 0);
    case BM_CLICK:
        return OnClickMessage(hwnd, state);
    case WM_DESCRIBE:
        return OnDescribe(hwnd, state, lParam);
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

DWORD ButtonKind(HWND hwnd)
{
    return StyleOf(hwnd) & BS_TYPEMASK;
}

bool IsCheckKind(DWORD kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

bool IsRadioKind(DWORD kind)
{
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool IsPushKind(DWORD kind)
{
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_USERBUTTON;
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        State::Attach(hwnd);
        // A group box surrounds its siblings: it must not clip them or its parent.
        if (ButtonKind(hwnd) == BS_GROUPBOX)
            SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | static_cast<LONG>(WS_EX_TRANSPARENT));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return State::Run(hwnd, message, wParam, lParam,
                      [&](ButtonState& state) { return Dispatch(hwnd, state, message, wParam, lParam); });
}

}  // namespace platform
