// The state behind a list box's window and the operations its files share: the items
// (ListBoxItems.cpp), painting (ListBoxPaint.cpp), stylus and keys (ListBoxInput.cpp) and
// the window procedure with scrolling (ListBox.cpp).
#pragma once

#include "user/ControlState.h"
#include "user/controls/ListBox.h"

#include <string>
#include <vector>

namespace platform {

struct ListBoxItem {
    std::u16string text;
    ULONG_PTR data = 0;
    bool selected = false;
};

struct ListBoxState : ControlGuard {
    std::vector<ListBoxItem> items;
    HFONT font;
    int itemHeight = 13;
    int top = 0;          // the first visible item
    int caret = 0;        // the focused item (the item keys move)
    int anchor = 0;       // where a Shift range starts (extended selection)
    int selected = -1;    // single selection: the selected item, -1 for none
    bool tracking = false;   // the stylus went down on the list and is captured
    bool trackToggles = false;
    HWND combo;           // the combo box a drop-down list belongs to
    bool scrollBar = false;  // created with WS_VSCROLL (the bit goes while nothing scrolls)
    bool measured = false;   // owner-drawn: the parent gave the item height
};

// Items (ListBoxItems.cpp). Every function checks its index and answers LB_ERR for one
// out of range.
bool HasStrings(HWND hwnd);
bool IsMultiple(HWND hwnd);     // LBS_MULTIPLESEL or LBS_EXTENDEDSEL
int ItemCount(const ListBoxState& state);
bool IsValidIndex(const ListBoxState& state, int index);
LRESULT AddItem(HWND hwnd, ListBoxState& state, LPARAM lParam);
LRESULT InsertItem(HWND hwnd, ListBoxState& state, int index, LPARAM lParam);
LRESULT DeleteItem(HWND hwnd, ListBoxState& state, int index);
void DeleteAllItems(HWND hwnd, ListBoxState& state);
LRESULT FindItem(HWND hwnd, const ListBoxState& state, int start, LPCWSTR text, bool exact);
LRESULT GetItemText(HWND hwnd, const ListBoxState& state, int index, LPWSTR buffer);
LRESULT GetItemTextLength(HWND hwnd, const ListBoxState& state, int index);
bool IsSelected(HWND hwnd, const ListBoxState& state, int index);
// Selection changes redraw what changed; they never notify (the input code does).
void SelectOnly(HWND hwnd, ListBoxState& state, int index);
void SetItemSelected(HWND hwnd, ListBoxState& state, int index, bool selected);
void SelectRange(HWND hwnd, ListBoxState& state, int first, int last, bool selected);
void SetCaret(HWND hwnd, ListBoxState& state, int index);

// WM_DESCRIBE: the count, the top item, the selection and each item's text.
LRESULT DescribeListBox(HWND hwnd, const ListBoxState& state, LPARAM description);

// Layout and scrolling (ListBox.cpp).
int VisibleCount(HWND hwnd, const ListBoxState& state);
RECT ItemRect(HWND hwnd, const ListBoxState& state, int index);
// The item at a client point, or -1 below the last item.
int ItemAt(HWND hwnd, const ListBoxState& state, POINT point);
void SetTop(HWND hwnd, ListBoxState& state, int top);
void EnsureVisible(HWND hwnd, ListBoxState& state, int index);
// After items were added or removed: the scroll bar and the top item follow.
void ItemsChanged(HWND hwnd, ListBoxState& state);
void RedrawItem(HWND hwnd, const ListBoxState& state, int index);

// Painting (ListBoxPaint.cpp).
void PaintListBox(HWND hwnd, ListBoxState& state);

// Stylus and keys (ListBoxInput.cpp).
LRESULT OnListButtonDown(HWND hwnd, ListBoxState& state, POINT point, bool doubleClick);
LRESULT OnListMouseMove(HWND hwnd, ListBoxState& state, POINT point);
LRESULT OnListButtonUp(HWND hwnd, ListBoxState& state, POINT point);
LRESULT OnListKeyDown(HWND hwnd, ListBoxState& state, WPARAM key);
LRESULT OnListChar(HWND hwnd, ListBoxState& state, WCHAR ch);
// Moves the focus (and in single and extended selection the selection) to an item as
// the keys do, with LBN_SELCHANGE when the selection changed.
void MoveByKey(HWND hwnd, ListBoxState& state, int index);

// The combo box side of a drop-down list (ComboBox.cpp): the list closes with a pick or
// without one.
void ComboListClosed(HWND combo, bool picked);

}  // namespace platform
