// Dialog keyboard navigation: IsDialogMessageW, GetNextDlgTabItem, GetNextDlgGroupItem,
// WM_NEXTDLGCTL, DM_GETDEFID and DM_SETDEFID.
//
// The keys, unless the focused control asks for them with WM_GETDLGCODE: Tab and Shift+Tab
// move to the next and previous WS_TABSTOP control; the arrows move within the WS_GROUP
// group (a radio button reached so is clicked); Enter sends WM_COMMAND with the focused push
// button, else the default one (DM_GETDEFID), else IDOK; Escape sends WM_COMMAND IDCANCEL.
// A disabled button of the command takes the key and does nothing. A push button that gets
// the focus from the keys looks like the default one until the focus leaves it.
//
// Mnemonics: Alt+letter (WM_SYSCHAR), or a letter (WM_CHAR) that the focused control does
// not ask for, goes to the next usable label, group box or button after the focus whose
// text marks that letter with "&". A label or group box gives the focus to the control
// after it; a check box or radio button gets the focus and is clicked; a push button is
// clicked. When several controls share the letter, each press only moves the focus on to
// the next of them.
//
// Every move of the focus by these keys, and the first focus, selects an edit's whole text;
// a tap into an edit does not.
//
// Not supported: DLGC_STATIC groups, WM_CHANGEUISTATE.
#include "user/DialogNavigation.h"

#include "core/LastError.h"
#include "core/WideText.h"
#include "user/Dialog.h"
#include "user/InputApi.h"
#include "user/Mnemonic.h"
#include "user/Window.h"
#include "user/WindowTree.h"
#include "user/controls/Static.h"

#include <algorithm>
#include <cwctype>

namespace platform {

namespace {

// EM_SETSEL: selects the whole text of a control that answers DLGC_HASSETSEL.
constexpr UINT kSelectText = 0x00B1;

LRESULT CodeOf(HWND control, WPARAM key = 0, const MSG* msg = nullptr)
{
    return SendMessageW(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg));
}

bool IsPushButton(LRESULT code)
{
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

// A control's own visibility counts, not its dialog's: a dialog that is not shown yet
// (during WM_INITDIALOG) has its first tab stop as well.
bool IsUsable(HWND hwnd)
{
    DWORD style = StyleOf(hwnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

void Collect(HWND parent, std::vector<HWND>& items)
{
    for (HWND child : WindowTree::Children(parent)) {
        auto window = Window::Get(child);
        if (!window)
            continue;
        if (window->exStyle & WS_EX_CONTROLPARENT) {
            if (window->IsVisible() && window->IsEnabled())
                Collect(child, items);
            continue;
        }
        items.push_back(child);
    }
}

// The index of the item that is or holds the window; -1 when none does.
int IndexOf(const std::vector<HWND>& items, HWND dialog, HWND hwnd)
{
    for (auto window = Window::Get(hwnd); window && window->handle != dialog; window = ParentOf(*window)) {
        auto found = std::find(items.begin(), items.end(), window->handle);
        if (found != items.end())
            return static_cast<int>(found - items.begin());
        if (!window->IsChild())
            break;
    }
    return -1;
}

HWND DefaultButton(HWND dialog)
{
    DialogState* state = Dialog::Get(dialog);
    return state && state->defaultId ? GetDlgItem(dialog, state->defaultId) : HWND();
}

// Every push button shows the default look exactly when it is the focused push button, or,
// when the focus is on something else, the default one.
void UpdateDefaultLook(HWND dialog, HWND focus, LRESULT focusCode)
{
    HWND defaultButton = DefaultButton(dialog);
    bool focusIsPush = IsPushButton(focusCode);
    for (HWND item : DialogNavigation::Items(dialog)) {
        LRESULT code = CodeOf(item);
        if (!IsPushButton(code))
            continue;
        bool shouldLead = focusIsPush ? item == focus : item == defaultButton;
        if (shouldLead != ((code & DLGC_DEFPUSHBUTTON) != 0))
            SendMessageW(item, BM_SETSTYLE, shouldLead ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

// The button Enter presses: the focused push button, else the default one (the dialog's
// own, or IDOK).
HWND EnterButton(HWND dialog, HWND focus, WORD* id)
{
    if (focus && focus != dialog && IsPushButton(CodeOf(focus))) {
        *id = static_cast<WORD>(GetDlgCtrlID(focus));
        return focus;
    }
    *id = DialogNavigation::EnterCommand(dialog, HWND());
    return GetDlgItem(dialog, *id);
}

// WM_COMMAND goes to the button's own dialog (a property page holds its own buttons), else
// to the dialog.
void SendButtonCommand(HWND dialog, HWND button, WORD id)
{
    HWND target = button && GetParent(button) && (GetParent(button) == dialog || IsChild(dialog, GetParent(button)))
                      ? GetParent(button)
                      : dialog;
    SendMessageW(target, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), static_cast<LPARAM>(button.value));
}

bool OnEnter(HWND dialog, HWND focus)
{
    WORD id = 0;
    HWND button = EnterButton(dialog, focus, &id);
    if (!button || IsWindowEnabled(button))
        SendButtonCommand(dialog, button, id);
    return true;
}

bool OnEscape(HWND dialog)
{
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (!cancel || IsWindowEnabled(cancel))
        SendButtonCommand(dialog, cancel, IDCANCEL);
    return true;
}

bool OnArrow(HWND dialog, HWND focus, bool backwards)
{
    std::vector<HWND> items = DialogNavigation::Items(dialog);
    int current = IndexOf(items, dialog, focus);
    HWND next = DialogNavigation::NextGroupItem(dialog, focus, backwards);
    if (!next || (current >= 0 && next == items[static_cast<size_t>(current)]))
        return true;
    SendMessageW(dialog, WM_NEXTDLGCTL, static_cast<WPARAM>(next.value), TRUE);
    if (CodeOf(next) & DLGC_RADIOBUTTON)
        SendMessageW(next, BM_CLICK, 0, 0);
    return true;
}

bool IsPrefixFreeLabel(HWND control)
{
    WCHAR className[16] = {};
    GetClassNameW(control, className, 16);
    return EqualsIgnoreCase(className, u"STATIC") && (StyleOf(control) & SS_NOPREFIX);
}

// Labels, group boxes and buttons carry mnemonics; an edit's text is its content.
bool HasMnemonic(HWND control, WCHAR wanted)
{
    if (!IsUsable(control) || !(CodeOf(control) & (DLGC_STATIC | DLGC_BUTTON)) || IsPrefixFreeLabel(control))
        return false;
    int length = GetWindowTextLengthW(control);
    if (length <= 0)
        return false;
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), length + 1)));
    return MnemonicOf(text) == wanted;
}

// The controls marked with the letter, from the one after the focus on, round the dialog.
std::vector<HWND> MnemonicTargets(HWND dialog, HWND focus, WCHAR wanted)
{
    std::vector<HWND> items = DialogNavigation::Items(dialog);
    int count = static_cast<int>(items.size());
    int start = IndexOf(items, dialog, focus);
    std::vector<HWND> targets;
    for (int step = 1; step <= count; ++step) {
        HWND item = items[static_cast<size_t>(((start + step) % count + count) % count)];
        if (HasMnemonic(item, wanted))
            targets.push_back(item);
    }
    return targets;
}

// The control a label names: the next usable one after it that is no label itself.
HWND LabelledControl(HWND dialog, HWND label)
{
    std::vector<HWND> items = DialogNavigation::Items(dialog);
    for (size_t i = static_cast<size_t>(IndexOf(items, dialog, label)) + 1; i < items.size(); ++i)
        if (IsUsable(items[i]) && !(CodeOf(items[i]) & DLGC_STATIC))
            return items[i];
    return HWND();
}

void UseMnemonic(HWND dialog, HWND target, bool only)
{
    LRESULT code = CodeOf(target);
    if (code & DLGC_STATIC) {
        if (HWND control = LabelledControl(dialog, target))
            DialogNavigation::FocusControl(dialog, control);
        return;
    }
    if (!only || !IsPushButton(code))
        DialogNavigation::FocusControl(dialog, target);
    if (only)
        SendMessageW(target, BM_CLICK, 0, 0);
}

}  // namespace

std::vector<HWND> DialogNavigation::Items(HWND dialog)
{
    std::vector<HWND> items;
    Collect(dialog, items);
    return items;
}

HWND DialogNavigation::NextTabItem(HWND dialog, HWND control, bool previous)
{
    std::vector<HWND> items = Items(dialog);
    int count = static_cast<int>(items.size());
    auto isStop = [&](int index) {
        HWND item = items[static_cast<size_t>(index)];
        return IsUsable(item) && (StyleOf(item) & WS_TABSTOP);
    };
    int start = IndexOf(items, dialog, control);
    if (start < 0)
        start = previous ? count : -1;
    for (int step = 1; step <= count; ++step) {
        int index = ((start + (previous ? -step : step)) % count + count) % count;
        if (isStop(index))
            return items[static_cast<size_t>(index)];
    }
    return HWND();
}

// The group of a control runs from the nearest WS_GROUP control at or before it to the next
// WS_GROUP control; the search goes round within it.
HWND DialogNavigation::NextGroupItem(HWND dialog, HWND control, bool previous)
{
    std::vector<HWND> items = Items(dialog);
    int count = static_cast<int>(items.size());
    if (count == 0)
        return HWND();
    int current = std::max(0, IndexOf(items, dialog, control));
    int first = current;
    while (first > 0 && !(StyleOf(items[static_cast<size_t>(first)]) & WS_GROUP))
        --first;
    int end = current + 1;
    while (end < count && !(StyleOf(items[static_cast<size_t>(end)]) & WS_GROUP))
        ++end;
    int size = end - first;
    for (int step = 1; step <= size; ++step) {
        int offset = ((current - first + (previous ? -step : step)) % size + size) % size;
        HWND item = items[static_cast<size_t>(first + offset)];
        if (IsUsable(item))
            return item;
    }
    return HWND();
}

void DialogNavigation::FocusControl(HWND dialog, HWND control)
{
    if (!IsWindow(control))
        return;
    // The focus first: it may activate the dialog, which then gives its own focus back.
    SetFocus(control);
    if (GetFocus() != control)
        return;
    LRESULT code = CodeOf(control);
    UpdateDefaultLook(dialog, control, code);
    if (code & DLGC_HASSETSEL)
        SendMessageW(control, kSelectText, 0, -1);
}

// wParam names the control when lParam is TRUE; otherwise it says the direction (0: next).
void DialogNavigation::OnNextControl(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    HWND target = LOWORD(lParam) ? HWND(static_cast<DWORD>(wParam)) : NextTabItem(dialog, GetFocus(), wParam != 0);
    if (target && IsChild(dialog, target))
        FocusControl(dialog, target);
}

LRESULT DialogNavigation::DefaultId(HWND dialog)
{
    DialogState* state = Dialog::Get(dialog);
    if (!state || !state->defaultId)
        return 0;
    return MAKELRESULT(state->defaultId, DC_HASDEFID);
}

void DialogNavigation::SetDefaultId(HWND dialog, WORD id)
{
    DialogState* state = Dialog::Get(dialog);
    if (!state)
        return;
    HWND old = DefaultButton(dialog);
    state->defaultId = id;
    HWND now = DefaultButton(dialog);
    if (old && old != now && (CodeOf(old) & DLGC_DEFPUSHBUTTON))
        SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (now && (CodeOf(now) & DLGC_UNDEFPUSHBUTTON))
        SendMessageW(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

WORD DialogNavigation::EnterCommand(HWND dialog, HWND focus)
{
    if (focus && focus != dialog && IsPushButton(CodeOf(focus)))
        return static_cast<WORD>(GetDlgCtrlID(focus));
    LRESULT answer = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : static_cast<WORD>(IDOK);
}

void DialogNavigation::SaveFocus(HWND dialog)
{
    DialogState* state = Dialog::Get(dialog);
    HWND focus = GetFocus();
    if (state && focus && IsChild(dialog, focus))
        state->savedFocus = focus;
}

// The control that had the focus, else the first tab stop; the dialog keeps the focus
// itself when it has none.
void DialogNavigation::RestoreFocus(HWND dialog)
{
    DialogState* state = Dialog::Get(dialog);
    if (!state)
        return;
    HWND saved = state->savedFocus;
    HWND target = saved && IsChild(dialog, saved) && IsUsable(saved) ? saved : NextTabItem(dialog, HWND(), false);
    if (!target)
        return;
    if (state->selectOnFocus) {
        state->selectOnFocus = false;
        FocusControl(dialog, target);
    } else {
        SetFocus(target);
    }
}

bool DialogNavigation::HandleKey(HWND dialog, const MSG& msg)
{
    HWND focus = msg.hwnd;
    LRESULT code = focus != dialog ? CodeOf(focus, msg.wParam, &msg) : 0;
    if (code & DLGC_WANTMESSAGE)
        return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        SendMessageW(dialog, WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, FALSE);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS)
            return false;
        return OnArrow(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
    case VK_RETURN:
        return OnEnter(dialog, focus);
    case VK_ESCAPE:
        return OnEscape(dialog);
    default:
        return false;
    }
}

bool DialogNavigation::HandleMnemonic(HWND dialog, const MSG& msg)
{
    if (msg.wParam <= u' ' || msg.wParam > 0xFFFF)
        return false;
    HWND focus = msg.hwnd;
    if (msg.message == WM_CHAR && focus != dialog &&
        (CodeOf(focus, msg.wParam, &msg) & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)))
        return false;
    auto wanted = static_cast<WCHAR>(std::towlower(static_cast<wint_t>(msg.wParam)));
    std::vector<HWND> targets = MnemonicTargets(dialog, focus, wanted);
    if (targets.empty())
        return false;
    UseMnemonic(dialog, targets.front(), targets.size() == 1);
    return true;
}

}  // namespace platform

using platform::DialogNavigation;

BOOL IsDialogMessageW(HWND dialog, LPMSG msg)
{
    if (!msg || !IsWindow(dialog) || !msg->hwnd || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message == WM_KEYDOWN && DialogNavigation::HandleKey(dialog, *msg))
        return TRUE;
    if ((msg->message == WM_CHAR || msg->message == WM_SYSCHAR) && DialogNavigation::HandleMnemonic(dialog, *msg))
        return TRUE;
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog) || (control && !IsWindow(control))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return HWND();
    }
    return DialogNavigation::NextTabItem(dialog, control, previous != FALSE);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog) || (control && !IsWindow(control))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return HWND();
    }
    return DialogNavigation::NextGroupItem(dialog, control, previous != FALSE);
}
