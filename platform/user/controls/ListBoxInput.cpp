// The stylus and the keys on a list box.
//
// Single selection: a tap (and a drag) selects the row under the stylus; Up, Down, Left,
// Right, Page Up, Page Down, Home and End move the selection; a typed character selects
// the next row that starts with it. LBS_MULTIPLESEL: a tap toggles a row; the keys move
// the focus and Space toggles. LBS_EXTENDEDSEL: a tap selects one row, with Shift the
// rows from the anchor, with Ctrl it toggles one; the keys move the selection, with Shift
// they extend it. A double tap reports LBN_DBLCLK. With LBS_WANTKEYBOARDINPUT the parent
// is asked first (WM_VKEYTOITEM, WM_CHARTOITEM: -2 handled, -1 go on, else the row).
// A drop-down list follows the stylus while it is down and reports a release on a row
// (or a press outside it) to its combo box.
#include "user/InputApi.h"
#include "user/controls/ControlSupport.h"
#include "user/controls/ListBoxState.h"

#include <algorithm>

namespace platform {

namespace {

bool IsExtended(HWND hwnd)
{
    return (StyleOf(hwnd) & LBS_EXTENDEDSEL) != 0;
}

bool IsToggling(HWND hwnd)
{
    return (StyleOf(hwnd) & LBS_MULTIPLESEL) != 0 && !IsExtended(hwnd);
}

bool Selects(HWND hwnd)
{
    return !(StyleOf(hwnd) & LBS_NOSEL);
}

void NotifySelChange(HWND hwnd, const ListBoxState& state)
{
    if (!state.combo && (StyleOf(hwnd) & LBS_NOTIFY))
        NotifyParent(hwnd, LBN_SELCHANGE);
}

std::vector<bool> Selection(HWND hwnd, const ListBoxState& state)
{
    std::vector<bool> selected;
    for (int index = 0; index < ItemCount(state); ++index)
        selected.push_back(IsSelected(hwnd, state, index));
    return selected;
}

bool Inside(HWND hwnd, POINT point)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, point) != FALSE;
}

void ExtendTo(HWND hwnd, ListBoxState& state, int index)
{
    for (int each = 0; each < ItemCount(state); ++each) {
        bool inRange = (each >= std::min(state.anchor, index) && each <= std::max(state.anchor, index));
        SetItemSelected(hwnd, state, each, inRange);
    }
}

// What a press on a row does to the selection, by the kind of list and the keys held.
void PressRow(HWND hwnd, ListBoxState& state, int index)
{
    if (!Selects(hwnd)) {
        SetCaret(hwnd, state, index);
        return;
    }
    if (IsToggling(hwnd)) {
        SetItemSelected(hwnd, state, index, !IsSelected(hwnd, state, index));
        state.anchor = index;
    } else if (IsExtended(hwnd) && IsKeyPressed(VK_SHIFT)) {
        ExtendTo(hwnd, state, index);
    } else if (IsExtended(hwnd) && IsKeyPressed(VK_CONTROL)) {
        SetItemSelected(hwnd, state, index, !IsSelected(hwnd, state, index));
        state.anchor = index;
    } else {
        SelectOnly(hwnd, state, index);
        state.anchor = index;
    }
    SetCaret(hwnd, state, index);
}

LRESULT ComboButtonDown(HWND hwnd, ListBoxState& state, POINT point)
{
    if (!Inside(hwnd, point)) {
        ComboListClosed(state.combo, false);
        return 0;
    }
    state.tracking = true;
    int index = ItemAt(hwnd, state, point);
    if (index >= 0)
        SelectOnly(hwnd, state, index);
    return 0;
}

// The row a drag points at: above or below the list it scrolls one row on.
int DragTarget(HWND hwnd, const ListBoxState& state, POINT point)
{
    RECT client;
    GetClientRect(hwnd, &client);
    int index;
    if (point.y < 0)
        index = state.top - 1;
    else if (point.y >= client.bottom)
        index = state.top + VisibleCount(hwnd, state);
    else
        index = state.top + point.y / std::max(1, state.itemHeight);
    return std::clamp(index, 0, ItemCount(state) - 1);
}

int KeyTarget(HWND hwnd, const ListBoxState& state, WPARAM key)
{
    int page = std::max(1, VisibleCount(hwnd, state) - 1);
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        return state.caret - 1;
    case VK_DOWN:
    case VK_RIGHT:
        return state.caret + 1;
    case VK_PRIOR:
        return state.caret - page;
    case VK_NEXT:
        return state.caret + page;
    case VK_HOME:
        return 0;
    case VK_END:
        return ItemCount(state) - 1;
    default:
        return -2;
    }
}

void ToggleCaretRow(HWND hwnd, ListBoxState& state)
{
    if (!Selects(hwnd) || !IsValidIndex(state, state.caret))
        return;
    if (IsToggling(hwnd) || IsKeyPressed(VK_CONTROL))
        SetItemSelected(hwnd, state, state.caret, !IsSelected(hwnd, state, state.caret));
    else
        SelectOnly(hwnd, state, state.caret);
    state.anchor = state.caret;
    NotifySelChange(hwnd, state);
}

// Asks the parent of a LBS_WANTKEYBOARDINPUT list; returns true when it handled the key.
bool AskParent(HWND hwnd, ListBoxState& state, UINT message, WPARAM key)
{
    if (state.combo || !(StyleOf(hwnd) & LBS_WANTKEYBOARDINPUT) || !GetParent(hwnd))
        return false;
    LRESULT answer = SendMessageW(GetParent(hwnd), message, MAKEWPARAM(static_cast<WORD>(key), static_cast<WORD>(state.caret)),
                                  static_cast<LPARAM>(hwnd.value));
    if (answer == -2)
        return true;
    if (answer >= 0 && IsWindow(hwnd)) {
        MoveByKey(hwnd, state, static_cast<int>(answer));
        return true;
    }
    return !IsWindow(hwnd);
}

}  // namespace

LRESULT OnListButtonDown(HWND hwnd, ListBoxState& state, POINT point, bool doubleClick)
{
    if (state.combo)
        return ComboButtonDown(hwnd, state, point);
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    int index = ItemAt(hwnd, state, point);
    if (!IsWindow(hwnd) || index < 0)
        return 0;
    if (doubleClick) {
        if (StyleOf(hwnd) & LBS_NOTIFY)
            NotifyParent(hwnd, LBN_DBLCLK);
        return 0;
    }
    SetCapture(hwnd);
    state.tracking = true;
    std::vector<bool> before = Selection(hwnd, state);
    PressRow(hwnd, state, index);
    if (Selection(hwnd, state) != before)
        NotifySelChange(hwnd, state);
    return 0;
}

LRESULT OnListMouseMove(HWND hwnd, ListBoxState& state, POINT point)
{
    if (state.combo) {
        int index = Inside(hwnd, point) ? ItemAt(hwnd, state, point) : -1;
        if (index >= 0 && IsKeyPressed(VK_LBUTTON)) {
            state.tracking = true;
            SelectOnly(hwnd, state, index);
        }
        return 0;
    }
    if (!state.tracking || GetCapture() != hwnd || ItemCount(state) == 0)
        return 0;
    int index = DragTarget(hwnd, state, point);
    EnsureVisible(hwnd, state, index);
    if (IsToggling(hwnd) || !Selects(hwnd)) {
        SetCaret(hwnd, state, index);
        return 0;
    }
    std::vector<bool> before = Selection(hwnd, state);
    if (IsExtended(hwnd))
        ExtendTo(hwnd, state, index);
    else
        SelectOnly(hwnd, state, index);
    SetCaret(hwnd, state, index);
    if (Selection(hwnd, state) != before)
        NotifySelChange(hwnd, state);
    return 0;
}

LRESULT OnListButtonUp(HWND hwnd, ListBoxState& state, POINT point)
{
    if (!state.tracking)
        return 0;
    state.tracking = false;
    if (state.combo) {
        if (Inside(hwnd, point) && ItemAt(hwnd, state, point) >= 0)
            ComboListClosed(state.combo, true);
        return 0;
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return 0;
}

void MoveByKey(HWND hwnd, ListBoxState& state, int index)
{
    if (ItemCount(state) == 0)
        return;
    index = std::clamp(index, 0, ItemCount(state) - 1);
    std::vector<bool> before = Selection(hwnd, state);
    if (Selects(hwnd) && !IsToggling(hwnd)) {
        if (IsExtended(hwnd) && IsKeyPressed(VK_SHIFT)) {
            ExtendTo(hwnd, state, index);
        } else {
            SelectOnly(hwnd, state, index);
            state.anchor = index;
        }
    }
    SetCaret(hwnd, state, index);
    EnsureVisible(hwnd, state, index);
    if (Selection(hwnd, state) != before)
        NotifySelChange(hwnd, state);
}

LRESULT OnListKeyDown(HWND hwnd, ListBoxState& state, WPARAM key)
{
    if (state.combo || AskParent(hwnd, state, WM_VKEYTOITEM, key) || ItemCount(state) == 0)
        return 0;
    if (key == VK_SPACE && IsMultiple(hwnd)) {
        ToggleCaretRow(hwnd, state);
        return 0;
    }
    int target = KeyTarget(hwnd, state, key);
    // With nothing selected yet, the first arrow selects the focused row itself.
    bool arrow = key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
    if (arrow && !IsMultiple(hwnd) && state.selected < 0)
        target = state.caret;
    if (target != -2)
        MoveByKey(hwnd, state, target);
    return 0;
}

LRESULT OnListChar(HWND hwnd, ListBoxState& state, WCHAR ch)
{
    if (state.combo || AskParent(hwnd, state, WM_CHARTOITEM, ch) || ch < 0x20 || !HasStrings(hwnd))
        return 0;
    if (ch == u' ' && IsMultiple(hwnd))
        return 0;
    WCHAR prefix[2] = {ch, 0};
    LRESULT found = FindItem(hwnd, state, state.caret, prefix, false);
    if (found != LB_ERR)
        MoveByKey(hwnd, state, static_cast<int>(found));
    return 0;
}

}  // namespace platform
