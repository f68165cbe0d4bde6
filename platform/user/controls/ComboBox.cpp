// The combo box control: the window procedure, its list and edit, and the CB_ messages,
// most of which its list box answers.
//
// The control is as tall as its closed field whatever height it is created or sized with:
// the rest of that height is the drop-down list's. The list is a pop-up ("ComboLBox")
// below the field (above it when the screen ends first), at most as long as its items
// need. The field of CBS_DROPDOWN is an edit (identifier 1001) whose notifications become
// CBN_EDITCHANGE and CBN_EDITUPDATE; the WM_CTLCOLOR* messages of the edit and the list
// reach the combo box's parent.
//
// Not supported: CBS_SIMPLE (shown as CBS_DROPDOWN), CBS_OWNERDRAWVARIABLE (rows of one
// height), CB_DIR, CB_SETLOCALE, CB_GETLOCALE, horizontal extents, CB_GETCOMBOBOXINFO.
#include "user/controls/ComboBox.h"

#include "user/ControlDescription.h"
#include "user/ControlState.h"
#include "user/InputApi.h"
#include "user/PaintApi.h"
#include "user/SystemMetrics.h"
#include "user/controls/ComboBoxState.h"
#include "user/controls/ControlSupport.h"
#include "user/controls/Edit.h"
#include "user/controls/ListBox.h"

#include <algorithm>

namespace platform {

namespace {

using State = ControlState<ComboBoxState>;

// The field's height is a line of the font plus kFieldMargin. A 13-pixel line gives a 19-pixel
// control.
constexpr int kFieldMargin = 6;  // sunken edge (2 + 2) and a pixel of room above and below

// The list is a bordered pop-up with a vertical scroll bar. LBS_NOINTEGRALHEIGHT keeps the height
// this control gives it exactly, instead of rounding to whole rows. Both owner-draw styles map to
// fixed rows.
DWORD ListStyle(DWORD comboStyle)
{
    DWORD style = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT;
    if (comboStyle & CBS_SORT)
        style |= LBS_SORT;
    if (comboStyle & CBS_OWNERDRAWFIXED)
        style |= LBS_OWNERDRAWFIXED;
    if (comboStyle & CBS_OWNERDRAWVARIABLE)
        style |= LBS_OWNERDRAWFIXED;
    if (comboStyle & CBS_HASSTRINGS)
        style |= LBS_HASSTRINGS;
    if (comboStyle & CBS_DISABLENOSCROLL)
        style |= LBS_DISABLENOSCROLL;
    return style;
}

// The edit is a visible child. It takes the combo box's autoscroll and letter-case styles, and
// starts disabled when the combo box does.
DWORD EditStyle(DWORD comboStyle)
{
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (comboStyle & CBS_AUTOHSCROLL)
        style |= ES_AUTOHSCROLL;
    if (comboStyle & CBS_UPPERCASE)
        style |= ES_UPPERCASE;
    if (comboStyle & CBS_LOWERCASE)
        style |= ES_LOWERCASE;
    if (comboStyle & WS_DISABLED)
        style |= WS_DISABLED;
    return style;
}

// Owner-drawn combo boxes take the larger of the list's row height and the font's line; others use
// the font's line only. For example, rows of 18 and a line of 13 give 18 + 6 = 24.
int ComputeFieldHeight(HWND hwnd, const ComboBoxState& state)
{
    int item = static_cast<int>(SendMessageW(state.list, LB_GETITEMHEIGHT, 0, 0));
    int font = FontLineHeight(state.font);
    bool ownerDrawn = (StyleOf(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
    return (ownerDrawn ? std::max(item, font) : font) + kFieldMargin;
}

// The edit sits one pixel inside FieldRect, which is itself inset 2 pixels from the client and
// ends where the drop button begins.
void PlaceEdit(HWND hwnd, const ComboBoxState& state)
{
    if (!state.edit)
        return;
    RECT field = FieldRect(hwnd);
    MoveWindow(state.edit, field.left + 1, field.top + 1, field.right - field.left - 2, field.bottom - field.top - 2, TRUE);
}

// KeepFieldHeight resizes the window only when its height differs. That resize passes through
// WM_WINDOWPOSCHANGING with cy equal to fieldHeight, so listHeight is kept. The edit is placed
// again in every case, because the field height may have changed even when the window's did not.
void KeepFieldHeight(HWND hwnd, ComboBoxState& state)
{
    RECT window;
    GetWindowRect(hwnd, &window);
    if (window.bottom - window.top != state.fieldHeight)
        SetWindowPos(hwnd, HWND(), 0, 0, window.right - window.left, state.fieldHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceEdit(hwnd, state);
}

// The list is created before the field height is computed, because ComputeFieldHeight asks the
// list for its row height. Returning -1 makes creation fail when either child cannot be made.
LRESULT OnCreate(HWND hwnd, ComboBoxState& state, const CREATESTRUCTW* cs)
{
    DWORD style = StyleOf(hwnd);
    HWND self = hwnd;
    state.list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, u"ComboLBox", u"", ListStyle(style), 0, 0,
                                 cs ? cs->cx : 100, 100, hwnd, HMENU(), HINSTANCE(), &self);
    if (!state.list)
        return -1;
    state.fieldHeight = ComputeFieldHeight(hwnd, state);
    // The height beyond the field belongs to the list. Created 150 high with a 19-pixel field, the
    // list gets 131. Without a CREATESTRUCTW the list gets 0.
    state.listHeight = cs ? std::max(0, cs->cy - state.fieldHeight) : 0;
    // Every style but CBS_DROPDOWNLIST gets an edit, with identifier kComboEditId.
    if (HasEdit(hwnd)) {
        state.edit = CreateWindowExW(0, u"EDIT", u"", EditStyle(style), 0, 0, 10, 10, hwnd,
                                     HMENU(static_cast<DWORD>(kComboEditId)), HINSTANCE(), nullptr);
        if (!state.edit)
            return -1;
    }
    // This shrinks the window from its created height to the field's height.
    KeepFieldHeight(hwnd, state);
    return 0;
}

// Sizing with any height other than the field's sets the list's height instead.
LRESULT OnWindowPosChanging(ComboBoxState& state, WINDOWPOS* pos)
{
    // For example, sizing to 200 with a 19-pixel field sets listHeight to 181 and makes the window
    // 19 high. Moves without SWP_NOSIZE that keep the field height change nothing.
    if (!pos || (pos->flags & SWP_NOSIZE) || pos->cy == state.fieldHeight)
        return 0;
    state.listHeight = std::max(0, pos->cy - state.fieldHeight);
    pos->cy = state.fieldHeight;
    return 0;
}

// Focus counts as inside when it is on the combo box, its edit or its list. State changes only on
// a transition, so moving focus between these parts sends no CBN_ notification. Losing focus
// closes an open list without a pick.
void UpdateFocus(HWND hwnd, ComboBoxState& state)
{
    HWND focus = GetFocus();
    bool inside = focus && (focus == hwnd || focus == state.edit || focus == state.list);
    if (inside == state.hasFocus)
        return;
    state.hasFocus = inside;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (!inside && state.dropped)
        CloseUp(hwnd, state, false);
    NotifyParent(hwnd, inside ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

// With an edit, the focus goes on to it with all its text selected. The combo box's focus state
// then follows from the edit's EN_SETFOCUS, handled in OnCommand.
LRESULT OnSetFocus(HWND hwnd, ComboBoxState& state)
{
    if (state.edit) {
        SetFocus(state.edit);
        SendMessageW(state.edit, EM_SETSEL, 0, -1);
        return 0;
    }
    UpdateFocus(hwnd, state);
    return 0;
}

// The edit's notifications: focus moves are the combo box's own; text changes become
// CBN_EDITCHANGE and CBN_EDITUPDATE.
LRESULT OnCommand(HWND hwnd, ComboBoxState& state, WPARAM wParam, HWND from)
{
    // Only the edit's commands are translated; WM_COMMAND from any other window is ignored.
    if (!from || from != state.edit)
        return 0;
    switch (HIWORD(wParam)) {
    case EN_SETFOCUS:
    case EN_KILLFOCUS:
        UpdateFocus(hwnd, state);
        break;
    case EN_CHANGE:
        NotifyParent(hwnd, CBN_EDITCHANGE);
        break;
    case EN_UPDATE:
        NotifyParent(hwnd, CBN_EDITUPDATE);
        break;
    default:
        break;
    }
    return 0;
}

// The press first takes the focus. Because SetFocus can run other code, the window is checked
// again afterwards. wasDropped is read before the focus moves, so the toggle follows the state at
// the moment of the press. With an edit, only the button toggles the list; a drop-down list
// toggles from anywhere.
LRESULT OnButtonDown(HWND hwnd, ComboBoxState& state, POINT point)
{
    bool wasDropped = state.dropped;
    if (!state.hasFocus)
        SetFocus(state.edit ? state.edit : hwnd);
    if (!IsWindow(hwnd))
        return 0;
    RECT button = ButtonRect(hwnd);
    if (state.edit && !PtInRect(&button, point))
        return 0;
    if (wasDropped)
        CloseUp(hwnd, state, false);
    else
        DropDown(hwnd, state);
    return 0;
}

// The list's own result is returned, and the field is updated to show the new selection.
LRESULT OnSetCurSel(HWND hwnd, ComboBoxState& state, WPARAM index)
{
    LRESULT result = SendMessageW(state.list, LB_SETCURSEL, index, 0);
    ShowSelection(hwnd, state, false);
    return result;
}

// The field is updated only when a match was selected; otherwise LB_ERR comes back unchanged.
LRESULT OnSelectString(HWND hwnd, ComboBoxState& state, WPARAM start, LPARAM text)
{
    LRESULT result = SendMessageW(state.list, LB_SELECTSTRING, start, text);
    if (result != LB_ERR)
        ShowSelection(hwnd, state, false);
    return result;
}

// A shownSelection of -1 means no item is shown. The edit's text is cleared as well, and CB_OKAY
// is always returned.
LRESULT OnResetContent(HWND hwnd, ComboBoxState& state)
{
    SendMessageW(state.list, LB_RESETCONTENT, 0, 0);
    state.shownSelection = -1;
    if (state.edit)
        SetWindowTextW(state.edit, u"");
    InvalidateRect(hwnd, nullptr, FALSE);
    return CB_OKAY;
}

// Deleting can shift the selected item's index or clear the selection, so the shown index is read
// back from the list.
LRESULT OnDeleteString(HWND hwnd, ComboBoxState& state, WPARAM index)
{
    LRESULT result = SendMessageW(state.list, LB_DELETESTRING, index, 0);
    state.shownSelection = static_cast<int>(SendMessageW(state.list, LB_GETCURSEL, 0, 0));
    InvalidateRect(hwnd, nullptr, FALSE);
    return result;
}

LRESULT OnGetEditSel(const ComboBoxState& state, DWORD* start, DWORD* end)
{
    if (!state.edit)
        return CB_ERR;
    return SendMessageW(state.edit, EM_GETSEL, reinterpret_cast<WPARAM>(start), reinterpret_cast<LPARAM>(end));
}

// Each half of the range is sign-extended through SHORT, so 0xFFFF in either half becomes -1. For
// example, 0xFFFF0000 selects from 0 to -1, the end of the text.
LRESULT OnSetEditSel(const ComboBoxState& state, LPARAM range)
{
    if (!state.edit)
        return CB_ERR;
    SendMessageW(state.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(range))),
                 static_cast<SHORT>(HIWORD(range)));
    return TRUE;
}

LRESULT OnLimitText(const ComboBoxState& state, WPARAM limit)
{
    if (!state.edit)
        return CB_ERR;
    SendMessageW(state.edit, EM_LIMITTEXT, limit, 0);
    return TRUE;
}

// The rectangle is in screen coordinates. It is at least as wide as the control and reaches
// listHeight below it. A window at 10,10,110,29 with listHeight 100 and droppedWidth 0 gives
// 10,10,110,129.
LRESULT OnGetDroppedRect(HWND hwnd, const ComboBoxState& state, RECT* rect)
{
    if (!rect)
        return CB_ERR;
    RECT window;
    GetWindowRect(hwnd, &window);
    *rect = RECT{window.left, window.top, window.left + std::max<int>(state.droppedWidth, window.right - window.left),
                 window.bottom + state.listHeight};
    return CB_OKAY;
}

// Index -1 asks for the field's height, which is fieldHeight without the margin. Any other index
// gets the list's single row height.
LRESULT OnGetItemHeight(const ComboBoxState& state, int index)
{
    if (index == -1)
        return state.fieldHeight - kFieldMargin;
    return SendMessageW(state.list, LB_GETITEMHEIGHT, 0, 0);
}

// Heights outside 1 to 255 fail. Index -1 resizes the field; any other index sets the list's row
// height.
LRESULT OnSetItemHeight(HWND hwnd, ComboBoxState& state, int index, int height)
{
    if (height <= 0 || height > 255)
        return CB_ERR;
    if (index != -1)
        return SendMessageW(state.list, LB_SETITEMHEIGHT, 0, height);
    state.fieldHeight = height + kFieldMargin;
    KeepFieldHeight(hwnd, state);
    return CB_OKAY;
}

// Without an edit, the text must match an item exactly; the search starts at -1, which covers the
// whole list. An unmatched or null text returns CB_ERR and leaves the selection alone.
LRESULT OnSetText(HWND hwnd, ComboBoxState& state, LPCWSTR text)
{
    if (state.edit)
        return SendMessageW(state.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    LRESULT found = text ? SendMessageW(state.list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text))
                         : LB_ERR;
    if (found == LB_ERR)
        return CB_ERR;
    OnSetCurSel(hwnd, state, static_cast<WPARAM>(found));
    return TRUE;
}

// A drop-down list's text is its selected item's.
LRESULT OnGetText(const ComboBoxState& state, UINT message, WPARAM size, LPWSTR buffer)
{
    if (state.edit)
        return SendMessageW(state.edit, message, size, reinterpret_cast<LPARAM>(buffer));
    // With nothing selected, a negative length from the list is treated as an empty text.
    WPARAM selected = static_cast<WPARAM>(SendMessageW(state.list, LB_GETCURSEL, 0, 0));
    LRESULT length = SendMessageW(state.list, LB_GETTEXTLEN, selected, 0);
    if (length < 0)
        length = 0;
    if (message == WM_GETTEXTLENGTH)
        return length;
    if (!buffer || size == 0)
        return 0;
    // One extra character is kept for the terminator.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    if (length > 0)
        SendMessageW(state.list, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
    // The copy stops at size - 1 characters. A 10-character item read into a 5-character buffer
    // copies 4 characters plus the terminator and returns 4.
    size_t copied = std::min(static_cast<size_t>(length), static_cast<size_t>(size) - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(copied), buffer);
    buffer[copied] = 0;
    return static_cast<LRESULT>(copied);
}

int ControlWidth(HWND hwnd)
{
    RECT window;
    GetWindowRect(hwnd, &window);
    return window.right - window.left;
}

// The list and the edit get the font without redrawing. The field height is then recomputed for it
// and the window is resized to match.
LRESULT OnSetFont(HWND hwnd, ComboBoxState& state, WPARAM font, LPARAM redraw)
{
    state.font = HFONT(static_cast<DWORD>(font));
    SendMessageW(state.list, WM_SETFONT, font, 0);
    if (state.edit)
        SendMessageW(state.edit, WM_SETFONT, font, 0);
    state.fieldHeight = ComputeFieldHeight(hwnd, state);
    KeepFieldHeight(hwnd, state);
    if (LOWORD(redraw))
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// The edit is enabled or disabled together with the combo box, and the field is repainted to
// match.
LRESULT OnEnable(HWND hwnd, const ComboBoxState& state, bool enabled)
{
    if (state.edit)
        EnableWindow(state.edit, enabled);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// WM_DESCRIBE: whether the list is down, then the list's own items and selection.
LRESULT OnDescribe(const ComboBoxState& state, LPARAM description)
{
    // The combo box adds its own line, then the list adds its lines to the same description.
    auto* lines = reinterpret_cast<ControlDescription*>(description);
    if (!lines)
        return FALSE;
    lines->Add(std::string("dropped=") + (state.dropped ? "yes" : "no"));
    SendMessageW(state.list, WM_DESCRIBE, 0, description);
    return TRUE;
}

// Messages the list answers as they are.
bool PassedToList(UINT message, UINT* listMessage)
{
    struct Pair {
        UINT combo;
        UINT list;
    };
    // Each of these messages has the same wParam and lParam meaning as its list box counterpart,
    // so it is forwarded unchanged.
    static const Pair kPairs[] = {
        {CB_ADDSTRING, LB_ADDSTRING},       {CB_INSERTSTRING, LB_INSERTSTRING},
        {CB_GETCOUNT, LB_GETCOUNT},         {CB_GETCURSEL, LB_GETCURSEL},
        {CB_GETLBTEXT, LB_GETTEXT},         {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
        {CB_GETITEMDATA, LB_GETITEMDATA},   {CB_SETITEMDATA, LB_SETITEMDATA},
        {CB_FINDSTRING, LB_FINDSTRING},     {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT},
        {CB_GETTOPINDEX, LB_GETTOPINDEX},   {CB_SETTOPINDEX, LB_SETTOPINDEX},
        {CB_INITSTORAGE, LB_INITSTORAGE},
    };
    for (const Pair& pair : kPairs) {
        if (pair.combo == message) {
            *listMessage = pair.list;
            return true;
        }
    }
    return false;
}

// The handled flag tells ComboBoxProc whether to go on to DispatchWindow; it is cleared only for
// messages that neither this switch nor the table knows.
LRESULT DispatchCombo(HWND hwnd, ComboBoxState& state, UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    *handled = true;
    switch (message) {
    case CB_SETCURSEL:
        return OnSetCurSel(hwnd, state, wParam);
    case CB_SELECTSTRING:
        return OnSelectString(hwnd, state, wParam, lParam);
    case CB_RESETCONTENT:
        return OnResetContent(hwnd, state);
    case CB_DELETESTRING:
        return OnDeleteString(hwnd, state, wParam);
    // CB_SHOWDROPDOWN acts only when the list is not already in the state asked for. It always
    // returns TRUE.
    case CB_SHOWDROPDOWN:
        if (wParam && !state.dropped)
            DropDown(hwnd, state);
        else if (!wParam && state.dropped)
            CloseUp(hwnd, state, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return state.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        return OnGetDroppedRect(hwnd, state, reinterpret_cast<RECT*>(lParam));
    case CB_GETEDITSEL:
        return OnGetEditSel(state, reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
    case CB_SETEDITSEL:
        return OnSetEditSel(state, lParam);
    case CB_LIMITTEXT:
        return OnLimitText(state, wParam);
    case CB_GETITEMHEIGHT:
        // The index is read through INT, so a wParam of -1 stays -1.
        return OnGetItemHeight(state, static_cast<int>(static_cast<INT>(wParam)));
    case CB_SETITEMHEIGHT:
        return OnSetItemHeight(hwnd, state, static_cast<int>(static_cast<INT>(wParam)), static_cast<int>(lParam));
    case CB_SETEXTENDEDUI:
        state.extendedUi = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return state.extendedUi ? TRUE : FALSE;
    case CB_GETDROPPEDWIDTH:
        // The dropped width is never less than the control's width. With droppedWidth 0, the
        // control's width is returned.
        return std::max(state.droppedWidth, ControlWidth(hwnd));
    case CB_SETDROPPEDWIDTH:
        state.droppedWidth = static_cast<int>(wParam);
        // The reply is the effective width, worked out by the CB_GETDROPPEDWIDTH case.
        return SendMessageW(hwnd, CB_GETDROPPEDWIDTH, 0, 0);
    default:
        break;
    }
    UINT listMessage = 0;
    if (PassedToList(message, &listMessage)) {
        LRESULT result = SendMessageW(state.list, listMessage, wParam, lParam);
        // Inserting before the selected item moves its index, so the shown index is read back
        // after adding.
        if (message == CB_ADDSTRING || message == CB_INSERTSTRING)
            state.shownSelection = static_cast<int>(SendMessageW(state.list, LB_GETCURSEL, 0, 0));
        return result;
    }
    *handled = false;
    return 0;
}

LRESULT DispatchWindow(HWND hwnd, ComboBoxState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(hwnd, state, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    // The list is closed before it is destroyed. Its handle is then cleared, so ComboBoxProc
    // passes all later messages to DefWindowProcW.
    case WM_DESTROY:
        if (state.dropped)
            CloseUp(hwnd, state, false);
        if (IsWindow(state.list))
            DestroyWindow(state.list);
        state.list = HWND();
        return 0;
    case WM_WINDOWPOSCHANGING:
        return OnWindowPosChanging(state, reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_SIZE:
        PlaceEdit(hwnd, state);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT:
        PaintComboBox(hwnd, state);
        return 0;
    // The background is reported as erased without drawing anything.
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFOCUS:
        return OnSetFocus(hwnd, state);
    case WM_KILLFOCUS:
        UpdateFocus(hwnd, state);
        return 0;
    case WM_COMMAND:
        // WM_COMMAND's lParam is the sender's handle, which OnCommand compares with the edit.
        return OnCommand(hwnd, state, wParam, HWND(static_cast<DWORD>(lParam)));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        // The edit's and list's colour queries go to the combo box's parent, so the parent colours
        // them as part of the combo box. The reply is 0 when there is no parent.
        return GetParent(hwnd) ? SendMessageW(GetParent(hwnd), message, wParam, lParam) : 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnButtonDown(hwnd, state, PointFromLParam(lParam));
    case WM_KEYDOWN:
        return OnComboKeyDown(hwnd, state, wParam);
    case WM_SYSKEYDOWN:
        // Alt+Down and Alt+Up open and close the list; other Alt keys are the system's.
        if (wParam == VK_DOWN || wParam == VK_UP)
            return OnComboKeyDown(hwnd, state, wParam);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_CHAR:
        return OnComboChar(hwnd, state, static_cast<WCHAR>(wParam));
    case WM_GETDLGCODE:
        // While the list is down the combo box asks for all keys, so keys such as Enter and Escape
        // reach it instead of the dialog manager.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (state.dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETTEXT:
        return OnSetText(hwnd, state, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return OnGetText(state, message, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_SETFONT:
        return OnSetFont(hwnd, state, wParam, lParam);
    case WM_GETFONT:
        return static_cast<LRESULT>(state.font.value);
    case WM_ENABLE:
        return OnEnable(hwnd, state, wParam != 0);
    case WM_DELETEITEM:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // The list's owner-draw messages go on to the combo box's parent, which draws the items.
        return GetParent(hwnd) ? SendMessageW(GetParent(hwnd), message, wParam, lParam) : 0;
    case WM_DESCRIBE:
        return OnDescribe(state, lParam);
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// Only CBS_DROPDOWNLIST lacks an edit; CBS_SIMPLE and CBS_DROPDOWN both have one.
bool HasEdit(HWND hwnd)
{
    return (StyleOf(hwnd) & CBS_TYPEMASK) != CBS_DROPDOWNLIST;
}

RECT FieldRect(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    RECT button = ButtonRect(hwnd);
    return RECT{client.left + 2, client.top + 2, button.left, client.bottom - 2};
}

RECT ButtonRect(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // The button is kScrollBarSize wide, but never wider than the client less 4 and never
    // negative. A 10-pixel client gives a 6-pixel button.
    int width = std::min<int>(kScrollBarSize, std::max<int>(0, client.right - 4));
    return RECT{client.right - 2 - width, client.top + 2, client.right - 2, client.bottom - 2};
}

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is attached at WM_NCCREATE, before State::Run handles any later message.
    if (message == WM_NCCREATE) {
        State::Attach(hwnd);
        // Scroll bar styles are the list's: the field itself never has bars.
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(StyleOf(hwnd) & ~(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return State::Run(hwnd, message, wParam, lParam, [&](ComboBoxState& state) {
        // Without its list (before WM_CREATE made it, after WM_DESTROY took it) the control
        // is a plain window.
        if (!state.list && message != WM_CREATE)
            return DefWindowProcW(hwnd, message, wParam, lParam);
        // CB_ messages are tried first; window messages go to DispatchWindow only when
        // DispatchCombo did not handle them.
        bool handled = false;
        LRESULT result = DispatchCombo(hwnd, state, message, wParam, lParam, &handled);
        return handled ? result : DispatchWindow(hwnd, state, message, wParam, lParam);
    });
}

// The list box calls this when its drop-down list closes by the stylus.
void ComboListClosed(HWND combo, bool picked)
{
    // Nothing happens when the window has no state or the list is already closed.
    ComboBoxState* state = State::Get(combo);
    if (state && state->dropped)
        CloseUp(combo, *state, picked);
}

}  // namespace platform
