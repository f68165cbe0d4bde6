// The items of a list box: adding (sorted with LBS_SORT), inserting, deleting, finding,
// their texts, and the selection over them.
//
// Owner-drawn list boxes without LBS_HASSTRINGS keep the lParam of LB_ADDSTRING and
// LB_INSERTSTRING as the item's data; their finds compare it with the data, and their
// LB_GETTEXT copies the data into the buffer.
//
// Not supported: WM_COMPAREITEM (owner-drawn sorted lists without strings are kept in the
// order of adding), LB_DIR, LBS_NODATA.
#include "user/controls/ControlSupport.h"
#include "user/controls/ListBoxState.h"

#include "core/WideText.h"
#include "user/PaintApi.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Compares case-insensitively one UTF-16 unit at a time with towlower; when one text is a prefix
// of the other, the shorter sorts first, so "ab" < "abc".
int CompareNoCase(std::u16string_view a, std::u16string_view b)
{
    size_t count = std::min(a.size(), b.size());
    for (size_t i = 0; i < count; ++i) {
        WCHAR x = towlower(a[i]);
        WCHAR y = towlower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool IsOwnerDrawn(HWND hwnd)
{
    return (StyleOf(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// The item made of LB_ADDSTRING's or LB_INSERTSTRING's lParam; false for a null text.
bool MakeItem(HWND hwnd, LPARAM lParam, ListBoxItem& item)
{
    // Without strings, the lParam is kept as the item's data and the text stays empty; any value
    // is accepted.
    if (!HasStrings(hwnd)) {
        item.data = static_cast<ULONG_PTR>(lParam);
        return true;
    }
    auto text = reinterpret_cast<LPCWSTR>(lParam);
    if (!text)
        return false;
    item.text = text;
    return true;
}

// Indexes at or after a new item move down one place (the first item of an empty list
// takes the focus where it already is).
void MakeRoom(ListBoxState& state, int index)
{
    // Called after the insert, so a count of 1 means the list was empty before. Example: caret 2
    // and an insert at 1 gives caret 3. In an empty list, caret and anchor stay at 0 on the new
    // item.
    if (state.selected >= index)
        ++state.selected;
    bool wasEmpty = ItemCount(state) == 1;
    for (int* each : {&state.caret, &state.anchor})
        if (!wasEmpty && *each >= index)
            ++*each;
}

// Returns the index where the item landed, which is the answer for LB_ADDSTRING and
// LB_INSERTSTRING.
LRESULT PlaceItem(HWND hwnd, ListBoxState& state, int index, ListBoxItem item)
{
    state.items.insert(state.items.begin() + index, std::move(item));
    MakeRoom(state, index);
    ItemsChanged(hwnd, state);
    return index;
}

HWND ItemOwner(HWND hwnd, const ListBoxState& state)
{
    // For a drop-down list, the combo box's parent gets the item messages, not the list's own
    // parent.
    return state.combo ? GetParent(state.combo) : GetParent(hwnd);
}

void SendDeleteItem(HWND hwnd, const ListBoxState& state, int index)
{
    const ListBoxItem& item = state.items[static_cast<size_t>(index)];
    HWND owner = ItemOwner(hwnd, state);
    // WM_DELETEITEM goes to owner-drawn lists for every item, and to other lists only for items
    // whose data is not 0.
    if (!owner || (!IsOwnerDrawn(hwnd) && item.data == 0))
        return;
    // A drop-down list reports itself as its combo box, with ODT_COMBOBOX and the combo's control
    // ID.
    HWND control = state.combo ? state.combo : hwnd;
    DELETEITEMSTRUCT deleted{};
    deleted.CtlType = state.combo ? ODT_COMBOBOX : ODT_LISTBOX;
    deleted.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
    deleted.itemID = static_cast<UINT>(index);
    deleted.hwndItem = control;
    deleted.itemData = item.data;
    SendMessageW(owner, WM_DELETEITEM, deleted.CtlID, reinterpret_cast<LPARAM>(&deleted));
}

// Indexes after a removed item move up one place; the removed item's own go away.
void CloseGap(ListBoxState& state, int index)
{
    // Called after the erase, so count is the new count. The clamp keeps caret and anchor on a
    // row, or at 0 when the list is now empty. Example: with 5 items and the caret on 4, deleting
    // 4 leaves the caret on 3.
    if (state.selected == index)
        state.selected = -1;
    else if (state.selected > index)
        --state.selected;
    int count = ItemCount(state);
    for (int* each : {&state.caret, &state.anchor}) {
        if (*each > index)
            --*each;
        *each = std::clamp(*each, 0, std::max(0, count - 1));
    }
}

bool Matches(HWND hwnd, const ListBoxItem& item, LPCWSTR text, bool exact)
{
    // Without strings, a find compares the item's data with the pointer value passed as text.
    if (!HasStrings(hwnd))
        return item.data == reinterpret_cast<ULONG_PTR>(text);
    std::u16string_view wanted(text);
    if (exact)
        return CompareNoCase(item.text, wanted) == 0;
    // Prefix match: "Ap" finds "apple" but not "a".
    return item.text.size() >= wanted.size() && CompareNoCase(std::u16string_view(item.text).substr(0, wanted.size()), wanted) == 0;
}

}  // namespace

bool HasStrings(HWND hwnd)
{
    DWORD style = StyleOf(hwnd);
    // Lists that are not owner-drawn always have strings; owner-drawn ones have them only with
    // LBS_HASSTRINGS.
    return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
}

bool IsMultiple(HWND hwnd)
{
    return (StyleOf(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int ItemCount(const ListBoxState& state)
{
    return static_cast<int>(state.items.size());
}

bool IsValidIndex(const ListBoxState& state, int index)
{
    return index >= 0 && index < ItemCount(state);
}

LRESULT AddItem(HWND hwnd, ListBoxState& state, LPARAM lParam)
{
    ListBoxItem item;
    if (!MakeItem(hwnd, lParam, item))
        return LB_ERR;
    int index = ItemCount(state);
    if ((StyleOf(hwnd) & LBS_SORT) && HasStrings(hwnd)) {
        // upper_bound puts a new item after all equal texts, so equal texts keep their order of
        // adding. Example: adding "banana" to "apple", "Banana" gives index 2.
        auto place = std::upper_bound(state.items.begin(), state.items.end(), item,
                                      [](const ListBoxItem& a, const ListBoxItem& b) { return CompareNoCase(a.text, b.text) < 0; });
        index = static_cast<int>(place - state.items.begin());
    }
    return PlaceItem(hwnd, state, index, std::move(item));
}

LRESULT InsertItem(HWND hwnd, ListBoxState& state, int index, LPARAM lParam)
{
    // -1 means append; any other negative index, or one past the count, is refused.
    if (index == -1)
        index = ItemCount(state);
    ListBoxItem item;
    if (index < 0 || index > ItemCount(state) || !MakeItem(hwnd, lParam, item))
        return LB_ERR;
    return PlaceItem(hwnd, state, index, std::move(item));
}

LRESULT DeleteItem(HWND hwnd, ListBoxState& state, int index)
{
    if (!IsValidIndex(state, index))
        return LB_ERR;
    // The owner's WM_DELETEITEM handler runs before the erase and may destroy the window or change
    // the items, so both are checked again afterwards.
    SendDeleteItem(hwnd, state, index);
    if (!IsWindow(hwnd) || !IsValidIndex(state, index))
        return LB_ERR;
    state.items.erase(state.items.begin() + index);
    CloseGap(state, index);
    ItemsChanged(hwnd, state);
    // On success, answers the number of items left.
    return ItemCount(state);
}

void DeleteAllItems(HWND hwnd, ListBoxState& state)
{
    // Stops notifying once a handler has destroyed the window. The state is then reset to an empty
    // list with nothing selected.
    for (int index = 0; index < ItemCount(state) && IsWindow(hwnd); ++index)
        SendDeleteItem(hwnd, state, index);
    state.items.clear();
    state.selected = -1;
    state.caret = 0;
    state.anchor = 0;
    state.top = 0;
    if (IsWindow(hwnd))
        ItemsChanged(hwnd, state);
}

// Searches from the item after start round to start (from the first item when start is
// -1 or out of range).
LRESULT FindItem(HWND hwnd, const ListBoxState& state, int start, LPCWSTR text, bool exact)
{
    int count = ItemCount(state);
    if (!text || count == 0)
        return LB_ERR;
    // Example: with 5 items and start 3, the search tries 4, 0, 1, 2 and then 3. With start -1, it
    // tries 0 to 4.
    if (!IsValidIndex(state, start))
        start = -1;
    for (int step = 1; step <= count; ++step) {
        int index = (start + step) % count;
        if (Matches(hwnd, state.items[static_cast<size_t>(index)], text, exact))
            return index;
    }
    return LB_ERR;
}

LRESULT GetItemText(HWND hwnd, const ListBoxState& state, int index, LPWSTR buffer)
{
    if (!IsValidIndex(state, index) || !buffer)
        return LB_ERR;
    const ListBoxItem& item = state.items[static_cast<size_t>(index)];
    if (!HasStrings(hwnd)) {
        // Without strings, the item's data is copied as raw bytes, and the answer is a count of
        // bytes, not of characters.
        std::memcpy(buffer, &item.data, sizeof item.data);
        return sizeof item.data;
    }
    std::copy(item.text.begin(), item.text.end(), buffer);
    buffer[item.text.size()] = 0;
    return static_cast<LRESULT>(item.text.size());
}

LRESULT GetItemTextLength(HWND hwnd, const ListBoxState& state, int index)
{
    if (!IsValidIndex(state, index))
        return LB_ERR;
    if (!HasStrings(hwnd))
        return sizeof(ULONG_PTR);
    return static_cast<LRESULT>(state.items[static_cast<size_t>(index)].text.size());
}

bool IsSelected(HWND hwnd, const ListBoxState& state, int index)
{
    if (!IsValidIndex(state, index))
        return false;
    // Multiple selection keeps a flag on each item; single selection keeps only state.selected.
    // Each mode reads only its own store.
    return IsMultiple(hwnd) ? state.items[static_cast<size_t>(index)].selected : state.selected == index;
}

void SelectOnly(HWND hwnd, ListBoxState& state, int index)
{
    // Single selection redraws the old and the new row. An index out of range clears the selection
    // to -1.
    if (!IsMultiple(hwnd)) {
        if (state.selected == index)
            return;
        RedrawItem(hwnd, state, state.selected);
        state.selected = IsValidIndex(state, index) ? index : -1;
        RedrawItem(hwnd, state, state.selected);
        return;
    }
    // SetItemSelected redraws only the rows whose flag changes.
    for (int each = 0; each < ItemCount(state); ++each)
        SetItemSelected(hwnd, state, each, each == index);
}

void SetItemSelected(HWND hwnd, ListBoxState& state, int index, bool selected)
{
    if (!IsValidIndex(state, index))
        return;
    ListBoxItem& item = state.items[static_cast<size_t>(index)];
    if (item.selected == selected)
        return;
    item.selected = selected;
    RedrawItem(hwnd, state, index);
}

void SelectRange(HWND hwnd, ListBoxState& state, int first, int last, bool selected)
{
    // The range is ordered and then clipped to the items. Example: 7 to 2 on 5 items selects 2 to
    // 4.
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, ItemCount(state) - 1);
    for (int index = first; index <= last; ++index)
        SetItemSelected(hwnd, state, index, selected);
}

void SetCaret(HWND hwnd, ListBoxState& state, int index)
{
    // An invalid index leaves the caret where it was. Otherwise the old and the new focused rows
    // are both redrawn.
    if (!IsValidIndex(state, index) || state.caret == index)
        return;
    RedrawItem(hwnd, state, state.caret);
    state.caret = index;
    RedrawItem(hwnd, state, state.caret);
}

}  // namespace platform
