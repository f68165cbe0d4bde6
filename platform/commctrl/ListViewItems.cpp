// The list view's items: inserting and deleting them, their data, state, text, image and
// indent, the sub-items' text and image, selection and focus, and the notifications that
// go with each change (LVN_INSERTITEM, LVN_DELETEITEM, LVN_DELETEALLITEMS, LVN_ITEMCHANGING,
// which may refuse a change, and LVN_ITEMCHANGED).
//
// Not supported: LVS_OWNERDATA (virtual lists), LVM_SETCALLBACKMASK and callback states,
// LVIF_DI_SETITEM, state images and overlays (their state bits are kept, never drawn).
#include "commctrl/ListViewState.h"

#include "core/WideText.h"

#include <algorithm>

namespace platform {

namespace {

// Both bits are kept out of an item's first state and given only through ChangeItem, so their
// notifications and the loss by other items always happen; SelectOnly sets both at once.
constexpr UINT kSelectionBits = LVIS_SELECTED | LVIS_FOCUSED;
// The longest text an owner may hand back through LVN_GETDISPINFOW.
constexpr int kCallbackTextSize = 1024;

// Compares the pointer itself with the callback marker; the characters are never read.
bool IsCallback(LPCWSTR text)
{
    return text == LPSTR_TEXTCALLBACKW;
}

// A null pointer and the callback marker both give an empty string; the marker's meaning is kept
// apart in textCallback.
std::u16string TextOf(LPCWSTR text)
{
    if (!text || IsCallback(text))
        return std::u16string();
    return std::u16string(text);
}

}  // namespace

// Created on first need, so items with only param, image and state carry no extra block; index
// must be valid.
ListItemExtra& ListViewState::Extra(int index)
{
    ListItem& item = items[static_cast<size_t>(index)];
    if (!item.extra)
        item.extra = std::make_unique<ListItemExtra>();
    return *item.extra;
}

// Linear search by column number; null when the item has no extra block or no entry for the
// column. The pointer is lost by any later push_back into the same subItems.
ListSubItem* ListViewState::FindSubItem(int index, int column)
{
    ListItemExtra* extra = items[static_cast<size_t>(index)].extra.get();
    if (!extra)
        return nullptr;
    for (ListSubItem& each : extra->subItems)
        if (each.column == column)
            return &each;
    return nullptr;
}

// Sorted lists (LVS_SORTASCENDING, LVS_SORTDESCENDING) place an item by its text, after
// the items whose text equals it; other lists where the caller asks.
int ListViewState::InsertPosition(const LVITEMW& item)
{
    // An index past the end appends: with 3 items, iItem 10 gives 3.
    int asked = std::min(item.iItem, Count());
    DWORD style = Style();
    bool descending = (style & LVS_SORTDESCENDING) != 0;
    // Callback text cannot be sorted on, so such an item also goes where asked.
    if (!(style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) || !(item.mask & LVIF_TEXT) || IsCallback(item.pszText))
        return asked;
    std::u16string text = TextOf(item.pszText);
    // Ascending stops at the first item whose text sorts after the new one, so equal texts stay
    // ahead of it. With "a", "b", "b", "c" and a new "b": compared with "a" it gives more than 0,
    // with each "b" 0, with "c" less than 0, so it lands at 3. Each ItemText may send
    // LVN_GETDISPINFOW.
    for (int i = 0; i < Count(); ++i) {
        int order = _wcsicmp(text.c_str(), ItemText(i, 0).c_str());
        if (descending ? order > 0 : order < 0)
            return i;
    }
    return Count();
}

// The item arrives unselected and unfocused; asked-for selection and focus follow after
// LVN_INSERTITEM as an ordinary change, with its notifications.
int ListViewState::InsertItem(const LVITEMW& item)
{
    // Sub-items are added through SetItem, never inserted.
    if (item.iSubItem != 0 || item.iItem < 0)
        return -1;
    int index = InsertPosition(item);
    ListItem added;
    if (item.mask & LVIF_PARAM)
        added.param = item.lParam;
    if (item.mask & LVIF_IMAGE)
        added.image = item.iImage;
    if (item.mask & LVIF_STATE)
        added.state = item.state & item.stateMask & ~kSelectionBits;
    // Text and indent live in the extra block, so it is made only when one of them is given.
    if (item.mask & (LVIF_TEXT | LVIF_INDENT)) {
        added.extra = std::make_unique<ListItemExtra>();
        if (item.mask & LVIF_TEXT) {
            added.extra->text = TextOf(item.pszText);
            added.extra->textCallback = IsCallback(item.pszText);
        }
        if (item.mask & LVIF_INDENT)
            added.extra->indent = item.iIndent;
    }
    items.insert(items.begin() + index, std::move(added));
    // Tracked indexes at or after the new place move down by one: a focus at 2 with an insert at 2
    // becomes 3.
    if (focusIndex >= index)
        ++focusIndex;
    if (selectionMark >= index)
        ++selectionMark;
    ItemsChanged(index);
    // The item is already in the list here; the parent may destroy the control while answering,
    // and then the insert still reports -1.
    NotifyItem(LVN_INSERTITEM, index);
    if (destroyed)
        return -1;
    UINT wanted = (item.mask & LVIF_STATE) ? item.state & item.stateMask & kSelectionBits : 0;
    // IsIndex is checked because the parent may have deleted items during LVN_INSERTITEM; the
    // parent may also refuse the selection through LVN_ITEMCHANGING.
    if (wanted && IsIndex(index)) {
        ItemChange change;
        change.mask = LVIF_STATE;
        change.state = wanted;
        change.stateMask = wanted;
        ChangeItem(index, change);
    }
    return index;
}

bool ListViewState::DeleteItem(int index)
{
    if (!IsIndex(index))
        return false;
    // Sent while the item still exists, so the notification carries its lParam; the parent may
    // delete items meanwhile, hence the second check.
    NotifyItem(LVN_DELETEITEM, index);
    if (destroyed || !IsIndex(index))
        return false;
    if (items[static_cast<size_t>(index)].state & LVIS_SELECTED)
        --selectedCount;
    // Deleting the tracked item clears it to -1; later ones shift down: a focus at 5 with index 3
    // deleted becomes 4.
    for (int* tracked : {&focusIndex, &selectionMark}) {
        if (*tracked == index)
            *tracked = -1;
        else if (*tracked > index)
            --*tracked;
    }
    items.erase(items.begin() + index);
    ItemsChanged(index);
    return true;
}

// LVN_DELETEALLITEMS answered with TRUE spares the LVN_DELETEITEM of every item.
void ListViewState::NotifyDeletions()
{
    // Index -1 makes NotifyItem send lParam 0.
    if (NotifyItem(LVN_DELETEALLITEMS, -1) || destroyed)
        return;
    // From the last item down; i is checked against Count() again because a parent answering
    // LVN_DELETEITEM may have deleted items itself.
    for (int i = Count() - 1; i >= 0 && !destroyed; --i)
        if (i < Count())
            NotifyItem(LVN_DELETEITEM, i);
}

bool ListViewState::DeleteAllItems()
{
    NotifyDeletions();
    if (destroyed)
        return false;
    // Every counter and tracked index returns to its empty value together with the items.
    items.clear();
    selectedCount = 0;
    focusIndex = -1;
    selectionMark = -1;
    topIndex = 0;
    ItemsChanged(0);
    InvalidateAll();
    return true;
}

std::u16string ListViewState::ItemText(int index, int column)
{
    const ListItem& item = items[static_cast<size_t>(index)];
    bool callback = false;
    std::u16string text;
    // Column 0 reads the item's extra block, higher columns their sub-item; a missing block or
    // sub-item gives empty text with no notification.
    if (column == 0 && item.extra) {
        callback = item.extra->textCallback;
        text = item.extra->text;
    } else if (const ListSubItem* sub = column > 0 ? FindSubItem(index, column) : nullptr) {
        callback = sub->textCallback;
        text = sub->text;
    }
    if (!callback)
        return text;
    // The parent may write into this buffer or point pszText at text of its own; either is copied
    // before returning.
    WCHAR buffer[kCallbackTextSize] = {};
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = index;
    info.item.iSubItem = column;
    info.item.pszText = buffer;
    info.item.cchTextMax = kCallbackTextSize;
    info.item.lParam = item.param;
    Notify(LVN_GETDISPINFOW, info.hdr);
    // A parent that leaves a null pointer or hands back the callback marker gets empty text.
    if (destroyed || !info.item.pszText || IsCallback(info.item.pszText))
        return std::u16string();
    return std::u16string(info.item.pszText);
}

int ListViewState::ItemImage(int index, int column)
{
    const ListItem& item = items[static_cast<size_t>(index)];
    int image = I_IMAGENONE;
    if (column == 0)
        image = item.image;
    else if (const ListSubItem* sub = FindSubItem(index, column))
        image = sub->image;
    if (image != I_IMAGECALLBACK)
        return image;
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_IMAGE;
    info.item.iItem = index;
    info.item.iSubItem = column;
    // Preset so that a parent that ignores the request gives no image.
    info.item.iImage = I_IMAGENONE;
    info.item.lParam = item.param;
    Notify(LVN_GETDISPINFOW, info.hdr);
    return destroyed ? I_IMAGENONE : info.item.iImage;
}

bool ListViewState::GetItem(LVITEMW& item)
{
    int index = item.iItem;
    int column = item.iSubItem;
    // Column 0 is accepted even while the list has no columns; higher columns must exist in the
    // header.
    if (!IsIndex(index) || column < 0 || (column > 0 && column >= ColumnCount()))
        return false;
    const ListItem& source = items[static_cast<size_t>(index)];
    if (item.mask & LVIF_PARAM)
        item.lParam = source.param;
    // Only the bits the caller names in stateMask come back.
    if (item.mask & LVIF_STATE)
        item.state = source.state & item.stateMask;
    if (item.mask & LVIF_INDENT)
        item.iIndent = source.extra ? source.extra->indent : 0;
    if (item.mask & LVIF_IMAGE)
        item.iImage = ItemImage(index, column);
    // ItemImage may have destroyed the control, so text is copied only while it lives; a caller
    // buffer equal to the callback marker is skipped.
    if ((item.mask & LVIF_TEXT) && item.pszText && !IsCallback(item.pszText) && item.cchTextMax > 0 && !destroyed)
        CopyText(item.pszText, static_cast<size_t>(item.cchTextMax), ItemText(index, column).c_str());
    return !destroyed;
}

// Sub-items take text and image only, without notifications.
bool ListViewState::SetItem(const LVITEMW& item)
{
    int index = item.iItem;
    if (!IsIndex(index))
        return false;
    if (item.iSubItem != 0) {
        if (item.iSubItem < 0 || item.iSubItem >= ColumnCount())
            return false;
        ListSubItem* sub = FindSubItem(index, item.iSubItem);
        if (!sub) {
            // Extra(index) hands back the same block both times, so back() is the entry just
            // added.
            Extra(index).subItems.push_back(ListSubItem{item.iSubItem, std::u16string(), false, I_IMAGENONE});
            sub = &Extra(index).subItems.back();
        }
        if (item.mask & LVIF_TEXT) {
            sub->text = TextOf(item.pszText);
            sub->textCallback = IsCallback(item.pszText);
        }
        if (item.mask & LVIF_IMAGE)
            sub->image = item.iImage;
        // Sub-item changes send no LVN_ITEMCHANGING or LVN_ITEMCHANGED; only the row is redrawn.
        InvalidateRows(index, index);
        return true;
    }
    ItemChange change;
    // Other mask bits are dropped, so a mask naming none of these fields changes nothing and
    // returns true.
    change.mask = item.mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE | LVIF_INDENT);
    change.state = item.state;
    change.stateMask = item.stateMask;
    change.param = item.lParam;
    change.image = item.iImage;
    change.text = item.pszText;
    change.indent = item.iIndent;
    return ChangeItem(index, change);
}

// The one road by which an item's own fields change: LVN_ITEMCHANGING (TRUE refuses),
// then, for a selection in a single-selection list or a move of the focus, the items that
// lose it, then the change itself and LVN_ITEMCHANGED. Nothing is sent when nothing changes.
bool ListViewState::ChangeItem(int index, const ItemChange& change)
{
    const ListItem& item = items[static_cast<size_t>(index)];
    // Bits outside stateMask keep their old values.
    UINT newState = (item.state & ~change.stateMask) | (change.state & change.stateMask);
    UINT changed = 0;
    if ((change.mask & LVIF_STATE) && newState != item.state)
        changed |= LVIF_STATE;
    if ((change.mask & LVIF_PARAM) && change.param != item.param)
        changed |= LVIF_PARAM;
    if ((change.mask & LVIF_IMAGE) && change.image != item.image)
        changed |= LVIF_IMAGE;
    if (change.mask & LVIF_TEXT) {
        bool callback = IsCallback(change.text);
        bool wasCallback = item.extra && item.extra->textCallback;
        std::u16string old = item.extra ? item.extra->text : std::u16string();
        // Switching between callback and stored text counts as a change even when both read empty.
        if (callback != wasCallback || (!callback && old != TextOf(change.text)))
            changed |= LVIF_TEXT;
    }
    if ((change.mask & LVIF_INDENT) && change.indent != (item.extra ? item.extra->indent : 0))
        changed |= LVIF_INDENT;
    // Success with no notification when every named field already holds its value.
    if (!changed)
        return true;
    NMLISTVIEW told{};
    told.iItem = index;
    told.uChanged = changed;
    told.lParam = item.param;
    if (changed & LVIF_STATE) {
        told.uNewState = newState;
        told.uOldState = item.state;
    }
    // A nonzero answer refuses; the parent may also delete or destroy while answering, so the
    // index is checked again.
    if (Notify(LVN_ITEMCHANGING, told.hdr) || destroyed || !IsIndex(index))
        return false;
    // Measured against the item as it is after LVN_ITEMCHANGING, since the parent may have changed
    // it.
    UINT gained = newState & ~items[static_cast<size_t>(index)].state;
    if ((change.mask & LVIF_STATE) && (gained & kSelectionBits)) {
        // The others lose selection or focus first, each with its own notifications, so this
        // item's LVN_ITEMCHANGED comes last.
        DeselectOthers(index, (gained & LVIS_SELECTED) && (Style() & LVS_SINGLESEL), (gained & LVIS_FOCUSED) != 0);
        if (destroyed || !IsIndex(index))
            return false;
    }
    ApplyChange(index, change);
    InvalidateRows(index, index);
    // Read again because this change may have set a new param.
    told.lParam = items[static_cast<size_t>(index)].param;
    Notify(LVN_ITEMCHANGED, told.hdr);
    return true;
}

// Each other item that loses the selection (single) or the focus (takesFocus) does so in
// one change of its own.
void ListViewState::DeselectOthers(int index, bool single, bool takesFocus)
{
    for (int i = 0; single && i < Count() && !destroyed; ++i) {
        // Counted afresh each turn from selectedCount; with one selected item that is this one,
        // others is 0 and the loop ends at once.
        int others = selectedCount - ((items[static_cast<size_t>(index)].state & LVIS_SELECTED) ? 1 : 0);
        if (others <= 0)
            break;
        if (i == index || !(items[static_cast<size_t>(i)].state & LVIS_SELECTED))
            continue;
        ItemChange lose;
        lose.mask = LVIF_STATE;
        // An item holding both loses them in one change; ApplyChange then clears focusIndex, so
        // the focus step below skips it.
        lose.stateMask = LVIS_SELECTED | ((takesFocus && i == focusIndex) ? LVIS_FOCUSED : 0);
        ChangeItem(i, lose);
    }
    if (takesFocus && !destroyed && focusIndex >= 0 && focusIndex != index && IsIndex(focusIndex)) {
        ItemChange lose;
        lose.mask = LVIF_STATE;
        lose.stateMask = LVIS_FOCUSED;
        ChangeItem(focusIndex, lose);
    }
}

void ListViewState::ApplyChange(int index, const ItemChange& change)
{
    ListItem& item = items[static_cast<size_t>(index)];
    if (change.mask & LVIF_STATE) {
        // Recomputed from the live state rather than the value ChangeItem saw before its
        // notifications.
        UINT newState = (item.state & ~change.stateMask) | (change.state & change.stateMask);
        // selectedCount moves only when the selected bit really flips.
        if ((newState ^ item.state) & LVIS_SELECTED)
            selectedCount += (newState & LVIS_SELECTED) ? 1 : -1;
        // Setting the focus here only moves focusIndex; the old holder's bit is cleared by
        // DeselectOthers before this.
        if (newState & LVIS_FOCUSED)
            focusIndex = index;
        else if (focusIndex == index)
            focusIndex = -1;
        item.state = newState;
    }
    if (change.mask & LVIF_PARAM)
        item.param = change.param;
    if (change.mask & LVIF_IMAGE)
        item.image = change.image;
    if (change.mask & LVIF_TEXT) {
        Extra(index).text = TextOf(change.text);
        Extra(index).textCallback = IsCallback(change.text);
    }
    if (change.mask & LVIF_INDENT)
        Extra(index).indent = change.indent;
}

// Index -1 changes every item; the focus cannot go to all of them and is left out.
bool ListViewState::SetItemState(int index, UINT state, UINT mask)
{
    ItemChange change;
    change.mask = LVIF_STATE;
    change.state = state;
    change.stateMask = mask;
    if (index != -1)
        return IsIndex(index) && ChangeItem(index, change);
    // The focus bit is dropped from the mask, so with index -1 no item gains or loses focus.
    change.stateMask &= ~LVIS_FOCUSED;
    // Each item gets its own ChangeItem, so the parent may refuse item by item.
    for (int i = 0; i < Count() && !destroyed; ++i)
        ChangeItem(i, change);
    return !destroyed;
}

UINT ListViewState::GetItemState(int index, UINT mask) const
{
    return IsIndex(index) ? items[static_cast<size_t>(index)].state & mask : 0;
}

int ListViewState::GetItemText(int index, LVITEMW& item)
{
    if (!IsIndex(index) || !item.pszText || item.cchTextMax <= 0 || item.iSubItem < 0 ||
        (item.iSubItem > 0 && item.iSubItem >= ColumnCount()))
        return 0;
    std::u16string text = ItemText(index, item.iSubItem);
    // Returns the count CopyText reports for the copied text.
    return static_cast<int>(CopyText(item.pszText, static_cast<size_t>(item.cchTextMax), text.c_str()));
}

bool ListViewState::SetItemText(int index, const LVITEMW& item)
{
    // The mask is forced to text only, so other fields of the caller's item are ignored.
    LVITEMW change = item;
    change.mask = LVIF_TEXT;
    change.iItem = index;
    return SetItem(change);
}

// The next item after start (before it with LVNI_ABOVE) that has every state bit asked
// for; -1 when none. In report mode there is nothing to the left or right.
int ListViewState::GetNextItem(int start, UINT flags) const
{
    // The LVNI_ state flags share their values with the LVIS_ bits, so they are tested against
    // item.state directly.
    UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    if (flags & (LVNI_TOLEFT | LVNI_TORIGHT))
        return -1;
    // Nothing can match a selection request when no item is selected.
    if ((wanted & LVNI_SELECTED) && selectedCount == 0)
        return -1;
    bool above = (flags & LVNI_ABOVE) != 0;
    auto matches = [&](int i) { return (items[static_cast<size_t>(i)].state & wanted) == wanted; };
    // Only focusIndex can hold the focus, so that one index is tested: with start -1 any focused
    // item is found.
    if (wanted & LVNI_FOCUSED) {
        bool inRange = above ? (focusIndex >= 0 && focusIndex < start) : focusIndex > start;
        return inRange && IsIndex(focusIndex) && matches(focusIndex) ? focusIndex : -1;
    }
    if (above) {
        // Searches from just before start: start 0 finds nothing, start past the end searches
        // every item.
        for (int i = std::min(start, Count()) - 1; i >= 0; --i)
            if (matches(i))
                return i;
        return -1;
    }
    // A start of -1 begins at item 0.
    for (int i = std::max(start + 1, 0); i < Count(); ++i)
        if (matches(i))
            return i;
    return -1;
}

// The stylus and the keys select one item and give it the focus; in a list that allows
// several, the others lose their selection first.
void ListViewState::SelectOnly(int index)
{
    // In a single-selection list ChangeItem's DeselectOthers clears the old selection instead.
    if (!(Style() & LVS_SINGLESEL)) {
        for (int i = 0; i < Count() && selectedCount > 0 && !destroyed; ++i) {
            if (i == index || !(items[static_cast<size_t>(i)].state & LVIS_SELECTED))
                continue;
            ItemChange lose;
            lose.mask = LVIF_STATE;
            lose.stateMask = LVIS_SELECTED;
            ChangeItem(i, lose);
        }
    }
    if (destroyed || !IsIndex(index))
        return;
    ItemChange take;
    take.mask = LVIF_STATE;
    take.state = kSelectionBits;
    take.stateMask = kSelectionBits;
    ChangeItem(index, take);
    // Set after the change whether or not the parent refused it.
    selectionMark = index;
}

LRESULT ListViewState::Notify(UINT code, NMHDR& header) const
{
    // The header is filled even without a parent, so callers may read hwndFrom and code
    // afterwards.
    header.hwndFrom = hwnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    header.code = code;
    // Without a parent the answer is 0, which no caller treats as a refusal.
    if (!notify)
        return 0;
    return SendMessageW(notify, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

LRESULT ListViewState::NotifyItem(UINT code, int index, int column) const
{
    NMLISTVIEW told{};
    told.iItem = index;
    told.iSubItem = column;
    // Index -1 and any index no longer in the list send lParam 0.
    told.lParam = IsIndex(index) ? items[static_cast<size_t>(index)].param : 0;
    return Notify(code, told.hdr);
}

}  // namespace platform
