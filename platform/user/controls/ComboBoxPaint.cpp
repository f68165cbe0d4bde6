// The looks of a combo box: a sunken field with the drop-down button at its right (drawn
// pressed while the list is open). A drop-down list shows its selected item in the field,
// in the selection colours with a focus rectangle while it has the focus; an owner-drawn
// one asks its parent (WM_DRAWITEM with ODS_COMBOBOXEDIT). A disabled field is grey.
#include "user/InputApi.h"
#include "user/PaintApi.h"
#include "user/PaintWith.h"
#include "user/controls/ComboBoxState.h"
#include "user/controls/ControlSupport.h"
#include "user/controls/ListBox.h"

namespace platform {

namespace {

// Reads the item's text from the list. The buffer gets one extra character for the terminator that
// LB_GETTEXT writes, then is trimmed back to the reported length, so the string carries no
// trailing null. An index with no text or an error (a length of zero or below, such as LB_ERR for
// an index of -1) yields an empty string.
std::u16string SelectedText(const ComboBoxState& state, int selected)
{
    LRESULT length = SendMessageW(state.list, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length <= 0)
        return std::u16string();
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    SendMessageW(state.list, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// Asks the parent to draw the field's item as it would a list row, flagged ODS_COMBOBOXEDIT. With
// no selection, itemID becomes (UINT)-1 and itemData is 0. Focus sets both ODS_SELECTED and
// ODS_FOCUS. Nothing is drawn when the combo box has no parent.
void DrawOwnerField(HWND hwnd, const ComboBoxState& state, HDC hdc, RECT rect, int selected, bool focused)
{
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemID = static_cast<UINT>(selected);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0) |
                     (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    item.hwndItem = hwnd;
    item.hDC = hdc;
    item.rcItem = rect;
    item.itemData = selected >= 0 ? static_cast<ULONG_PTR>(SendMessageW(state.list, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0)) : 0;
    if (HWND owner = GetParent(hwnd))
        SendMessageW(owner, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void DrawListField(HWND hwnd, const ComboBoxState& state, HDC hdc, const RECT& field)
{
    int selected = static_cast<int>(SendMessageW(state.list, LB_GETCURSEL, 0, 0));
    // The field shows focus only while the list is closed; while the list is dropped, its own rows
    // show the selection.
    bool focused = state.hasFocus && !state.dropped;
    RECT item = field;
    InflateRect(&item, -1, -1);
    // For an owner-drawn list, the parent draws inside the one-pixel inset, and none of the
    // colours, text or focus rectangle below are drawn.
    if (GetWindowLongW(state.list, GWL_STYLE) & LBS_OWNERDRAWFIXED) {
        DrawOwnerField(hwnd, state, hdc, item, selected, focused);
        return;
    }
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // Focused and enabled gives white-on-highlight, disabled gives grey text, and otherwise the
    // text colour ControlBrush left in the device context is used. A focused disabled field gets
    // no fill but still gets the focus rectangle below.
    if (focused && enabled) {
        FillRect(hdc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!enabled) {
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    }
    if (selected >= 0) {
        RECT label = item;
        // Two pixels of left padding; the text is one vertically centred line, ampersands are
        // drawn as they are, and too-wide text ends in an ellipsis.
        label.left += 2;
        std::u16string text = SelectedText(state, selected);
        SetBkMode(hdc, TRANSPARENT);
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &label,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (focused)
        DrawFocusRect(hdc, &item);
}

}  // namespace

// Paints the sunken edge, fills the field with the background brush, then draws the button. The
// item text is drawn only for a drop-down list; with an edit, the child edit paints its own text
// over the field. An enabled control asks its parent for the brush with WM_CTLCOLOREDIT (with an
// edit) or WM_CTLCOLORLISTBOX, falling back to COLOR_WINDOW; a disabled one uses the button face
// without asking.
void PaintComboBox(HWND hwnd, ComboBoxState& state)
{
    PaintWith(hwnd, [&](HDC hdc, const PaintArea& area) {
        RECT client = area.client;
        bool enabled = IsWindowEnabled(hwnd) != FALSE;
        UINT message = state.edit ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX;
        HBRUSH brush = enabled ? ControlBrush(hwnd, hdc, message, COLOR_WINDOW) : GetSysColorBrush(COLOR_BTNFACE);
        RECT inside = client;
        DrawEdge(hdc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        RECT field = FieldRect(hwnd);
        FillRect(hdc, &field, brush);
        RECT button = ButtonRect(hwnd);
        DrawFrameControl(hdc, &button, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (state.dropped ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
        if (!state.edit) {
            // The font is selected only around the field's drawing and the previous one restored;
            // with no valid font set, the stock system font is used.
            HGDIOBJ oldFont = SelectObject(hdc, ControlFont(state.font));
            DrawListField(hwnd, state, hdc, field);
            SelectObject(hdc, oldFont);
        }
    });
}

}  // namespace platform
