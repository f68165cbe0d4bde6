// The looks of a list box: white rows (the parent's WM_CTLCOLORLISTBOX brush), the
// selected ones in the selection colours, a dotted focus rectangle on the focused row
// while the list has the focus, grey text while it is disabled; owner-drawn rows are
// drawn by the parent through WM_DRAWITEM.
#include "user/InputApi.h"
#include "user/PaintApi.h"
#include "user/PaintWith.h"
#include "user/controls/ControlSupport.h"
#include "user/controls/ListBoxState.h"

namespace platform {

namespace {

bool IsOwnerDrawn(HWND hwnd)
{
    return (StyleOf(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// A drop-down list never shows focus, so it gets neither ODS_FOCUS nor the dotted rectangle.
bool ShowsFocus(HWND hwnd, const ListBoxState& state)
{
    return !state.combo && GetFocus() == hwnd;
}

// The parent draws the whole row, ODA_DRAWENTIRE, and is told whether it is selected, focused or
// disabled; a drop-down list is reported as its combo box.
void DrawOwnerItem(HWND hwnd, const ListBoxState& state, HDC hdc, int index, const RECT& rect)
{
    HWND control = state.combo ? state.combo : hwnd;
    DRAWITEMSTRUCT item{};
    item.CtlType = state.combo ? ODT_COMBOBOX : ODT_LISTBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (IsSelected(hwnd, state, index) ? ODS_SELECTED : 0) |
                     (ShowsFocus(hwnd, state) && state.caret == index ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(control) ? 0 : ODS_DISABLED);
    item.hwndItem = control;
    item.hDC = hdc;
    item.rcItem = rect;
    item.itemData = state.items[static_cast<size_t>(index)].data;
    if (HWND owner = GetParent(control))
        SendMessageW(owner, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void DrawTextItem(HWND hwnd, const ListBoxState& state, HDC hdc, int index, const RECT& rect, COLORREF text)
{
    bool enabled = IsWindowEnabled(state.combo ? state.combo : hwnd) != FALSE;
    // A disabled list shows no highlight and draws all its text grey, selected or not.
    bool selected = enabled && IsSelected(hwnd, state, index);
    if (selected)
        FillRect(hdc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, !enabled ? GetSysColor(COLOR_GRAYTEXT) : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    SetBkMode(hdc, TRANSPARENT);
    RECT label = rect;
    // The text is inset 2 pixels on the left and 1 on the right, and cut with an ellipsis when it
    // does not fit.
    label.left += 2;
    label.right -= 1;
    const std::u16string& words = state.items[static_cast<size_t>(index)].text;
    DrawTextW(hdc, words.c_str(), static_cast<int>(words.size()), &label,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

void PaintListBox(HWND hwnd, ListBoxState& state)
{
    PaintWith(hwnd, [&](HDC hdc, const PaintArea& area) {
        RECT client = area.client;
        // The brush comes from the parent through WM_CTLCOLORLISTBOX, with the window colour as
        // fallback. Afterwards the text colour is read from the DC, so unselected rows use
        // whatever colour the DC then holds.
        HBRUSH brush = ControlBrush(state.combo ? state.combo : hwnd, hdc, WM_CTLCOLORLISTBOX, COLOR_WINDOW);
        COLORREF text = GetTextColor(hdc);
        FillRect(hdc, &client, brush);
        HGDIOBJ oldFont = SelectObject(hdc, ControlFont(state.font));
        // The +1 includes a partly shown last row. Example: top 3 with 5 visible rows in 20 items
        // draws rows 3 to 8.
        int last = std::min(ItemCount(state), state.top + VisibleCount(hwnd, state) + 1);
        for (int index = state.top; index < last; ++index) {
            RECT rect = ItemRect(hwnd, state, index);
            if (IsOwnerDrawn(hwnd))
                DrawOwnerItem(hwnd, state, hdc, index, rect);
            else
                DrawTextItem(hwnd, state, hdc, index, rect, text);
        }
        if (ShowsFocus(hwnd, state) && !IsOwnerDrawn(hwnd)) {
            // An empty list still shows the focus rectangle, on the first row's place.
            RECT focus = ItemRect(hwnd, state, ItemCount(state) ? state.caret : 0);
            DrawFocusRect(hdc, &focus);
        }
        // The font that was in the DC before painting is put back.
        SelectObject(hdc, oldFont);
    });
}

}  // namespace platform
