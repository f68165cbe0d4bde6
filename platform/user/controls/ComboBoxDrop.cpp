// The drop-down list of a combo box and its keys.
//
// Dropping down: CBN_DROPDOWN first (the parent may fill the list then), the list shown
// below the field without taking the activation, and the stylus captured by the list. A
// tap on a row picks it; a tap anywhere else, Escape, or the focus leaving the combo box
// closes the list without a pick. A pick sends CBN_SELENDOK, then CBN_SELCHANGE when the
// selection changed, then CBN_CLOSEUP; closing without one sends CBN_SELENDCANCEL and
// CBN_CLOSEUP and leaves the selection as the field showed it.
// Keys: F4, Alt+Down and Alt+Up open and close the list; Up, Down (and for a drop-down
// list Page Up, Page Down, Home, End and typed characters) choose another item, shown at
// once with CBN_SELCHANGE, whether the list is open or not; Enter picks while the list is
// open.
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

constexpr int kDefaultRows = 8;

int ListCount(const ComboBoxState& state)
{
    return static_cast<int>(SendMessageW(state.list, LB_GETCOUNT, 0, 0));
}

int ListSelection(const ComboBoxState& state)
{
    return static_cast<int>(SendMessageW(state.list, LB_GETCURSEL, 0, 0));
}

// Where the list drops: below the field, as long as its rows need up to the height the
// control was given (eight rows when it was given none), above the field when the screen
// ends first.
RECT DroppedRect(HWND hwnd, const ComboBoxState& state)
{
    RECT window;
    GetWindowRect(hwnd, &window);
    int width = std::max<int>(state.droppedWidth, window.right - window.left);
    int row = static_cast<int>(SendMessageW(state.list, LB_GETITEMHEIGHT, 0, 0));
    int frame = 2;
    int rows = std::max(1, ListCount(state));
    int wanted = rows * row + frame;
    int allowed = state.listHeight >= row + frame ? state.listHeight : kDefaultRows * row + frame;
    int height = std::min(wanted, allowed);
    int screen = GetSystemMetrics(SM_CYSCREEN);
    if (window.bottom + height > screen && window.top - height >= 0)
        return RECT{window.left, window.top - height, window.left + width, window.top};
    height = std::min(height, std::max(row + frame, screen - static_cast<int>(window.bottom)));
    return RECT{window.left, window.bottom, window.left + width, window.bottom + height};
}

void ShowItemText(HWND hwnd, const ComboBoxState& state, int index)
{
    if (!state.edit) {
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    LRESULT length = SendMessageW(state.list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    std::u16string text(length > 0 ? static_cast<size_t>(length) + 1 : 1, u'\0');
    if (length > 0)
        SendMessageW(state.list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    SetWindowTextW(state.edit, text.c_str());
    SendMessageW(state.edit, EM_SETSEL, 0, -1);
}

// Moves the selection to another item as the keys do.
void ChooseItem(HWND hwnd, ComboBoxState& state, int index)
{
    int count = ListCount(state);
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    SendMessageW(state.list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ShowSelection(hwnd, state, true);
}

bool AltHeld()
{
    return IsKeyPressed(VK_MENU);
}

}  // namespace

void ShowSelection(HWND hwnd, ComboBoxState& state, bool notify)
{
    int selected = ListSelection(state);
    bool changed = selected != state.shownSelection;
    state.shownSelection = selected;
    if (selected >= 0)
        ShowItemText(hwnd, state, selected);
    else if (state.edit)
        SetWindowTextW(state.edit, u"");
    InvalidateRect(hwnd, nullptr, FALSE);
    if (changed && notify)
        NotifyParent(hwnd, CBN_SELCHANGE);
}

void DropDown(HWND hwnd, ComboBoxState& state)
{
    if (state.dropped || !IsWindowEnabled(hwnd))
        return;
    NotifyParent(hwnd, CBN_DROPDOWN);
    if (!IsWindow(hwnd) || state.dropped)
        return;
    state.dropped = true;
    RECT rect = DroppedRect(hwnd, state);
    SetWindowPos(state.list, HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOACTIVATE);
    int selected = ListSelection(state);
    if (selected >= 0)
        SendMessageW(state.list, LB_SETCARETINDEX, static_cast<WPARAM>(selected), FALSE);
    ShowWindow(state.list, SW_SHOWNA);
    SetCapture(state.list);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void CloseUp(HWND hwnd, ComboBoxState& state, bool picked)
{
    if (!state.dropped)
        return;
    state.dropped = false;
    if (GetCapture() == state.list)
        ReleaseCapture();
    ShowWindow(state.list, SW_HIDE);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (picked) {
        NotifyParent(hwnd, CBN_SELENDOK);
        if (IsWindow(hwnd))
            ShowSelection(hwnd, state, true);
    } else {
        SendMessageW(state.list, LB_SETCURSEL, static_cast<WPARAM>(state.shownSelection), 0);
        NotifyParent(hwnd, CBN_SELENDCANCEL);
    }
    if (IsWindow(hwnd))
        NotifyParent(hwnd, CBN_CLOSEUP);
}

LRESULT OnComboKeyDown(HWND hwnd, ComboBoxState& state, WPARAM key)
{
    bool openKey = key == VK_F4 || ((key == VK_DOWN || key == VK_UP) && AltHeld());
    if (openKey) {
        if (state.dropped)
            CloseUp(hwnd, state, true);
        else
            DropDown(hwnd, state);
        return 0;
    }
    if (state.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
        CloseUp(hwnd, state, key == VK_RETURN);
        return 0;
    }
    int selected = ListSelection(state);
    int page = kDefaultRows - 1;
    switch (key) {
    case VK_UP:
        ChooseItem(hwnd, state, selected < 0 ? 0 : selected - 1);
        break;
    case VK_DOWN:
        if (state.extendedUi && !state.dropped)
            DropDown(hwnd, state);
        else
            ChooseItem(hwnd, state, selected + 1);
        break;
    case VK_PRIOR:
        if (!state.edit)
            ChooseItem(hwnd, state, selected - page);
        break;
    case VK_NEXT:
        if (!state.edit)
            ChooseItem(hwnd, state, selected + page);
        break;
    case VK_HOME:
        if (!state.edit)
            ChooseItem(hwnd, state, 0);
        break;
    case VK_END:
        if (!state.edit)
            ChooseItem(hwnd, state, ListCount(state) - 1);
        break;
    default:
        break;
    }
    return 0;
}

// A drop-down list selects the next item that starts with a typed character.
LRESULT OnComboChar(HWND hwnd, ComboBoxState& state, WCHAR ch)
{
    if (state.edit || ch < 0x20)
        return 0;
    WCHAR prefix[2] = {ch, 0};
    LRESULT found = SendMessageW(state.list, LB_FINDSTRING, static_cast<WPARAM>(ListSelection(state)),
                                 reinterpret_cast<LPARAM>(prefix));
    if (found != LB_ERR)
        ChooseItem(hwnd, state, static_cast<int>(found));
    return 0;
}

}  // namespace platform
