// The state behind a combo box's window, shared by its files: the window procedure
// (ComboBox.cpp), the drop-down list and the keys (ComboBoxDrop.cpp) and painting
// (ComboBoxPaint.cpp).
#pragma once

#include "user/ControlState.h"
#include "user/controls/ComboBox.h"

namespace platform {

struct ComboBoxState : ControlGuard {
    HWND list;             // the drop-down list, a "ComboLBox" pop-up
    HWND edit;             // CBS_DROPDOWN: the edit in the field
    HFONT font;
    int fieldHeight = 20;
    int listHeight = 0;    // the height the template gave beyond the field
    int droppedWidth = 0;
    int shownSelection = -1;  // the selection the field shows and the parent was told of
    bool dropped = false;
    bool extendedUi = false;
    bool hasFocus = false;    // the combo box, its edit or its list has the focus
};

constexpr int kComboEditId = 1001;

bool HasEdit(HWND hwnd);
// The field's rectangle without the button, and the button's, in client coordinates.
RECT FieldRect(HWND hwnd);
RECT ButtonRect(HWND hwnd);

// The drop-down list (ComboBoxDrop.cpp).
void DropDown(HWND hwnd, ComboBoxState& state);
void CloseUp(HWND hwnd, ComboBoxState& state, bool picked);
// Shows the list's selection in the field (the edit's text, or the drawn item) and tells
// the parent with CBN_SELCHANGE when it differs from what it showed.
void ShowSelection(HWND hwnd, ComboBoxState& state, bool notify);
LRESULT OnComboKeyDown(HWND hwnd, ComboBoxState& state, WPARAM key);
LRESULT OnComboChar(HWND hwnd, ComboBoxState& state, WCHAR ch);

// Painting (ComboBoxPaint.cpp).
void PaintComboBox(HWND hwnd, ComboBoxState& state);

}  // namespace platform
