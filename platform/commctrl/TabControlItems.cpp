// The tab control's items and its selection.
//
// Not supported: TCM_SETITEMEXTRA (an item keeps one LPARAM), text callbacks
// (LPSTR_TEXTCALLBACKW is kept as no text), TCIF_RTLREADING.
#include "commctrl/TabControlState.h"

#include "core/WideText.h"

#include <algorithm>

namespace platform {

namespace {

std::u16string TextOf(LPCWSTR text)
{
    if (!text || text == reinterpret_cast<LPCWSTR>(-1))
        return std::u16string();
    return std::u16string(text);
}

// Copies the fields the mask names into the item.
void Store(TabItem& target, const TCITEMW& source)
{
    if (source.mask & TCIF_TEXT)
        target.text = TextOf(source.pszText);
    if (source.mask & TCIF_IMAGE)
        target.image = source.iImage;
    if (source.mask & TCIF_PARAM)
        target.param = source.lParam;
    if (source.mask & TCIF_STATE)
        target.state = (target.state & ~source.dwStateMask) | (source.dwState & source.dwStateMask);
}

}  // namespace

// An index past the end appends. The first item of an empty control becomes the selected
// one, as the platform's tab control shows its first tab chosen.
int TabControlState::Insert(int index, const TCITEMW& item)
{
    if (index < 0)
        return -1;
    index = std::min(index, Count());
    TabItem added;
    Store(added, item);
    items.insert(items.begin() + index, std::move(added));
    if (selected >= index)
        ++selected;
    if (Count() == 1)
        selected = 0;
    Invalidate();
    return index;
}

// The selected item's deletion leaves nothing selected.
bool TabControlState::Delete(int index)
{
    if (!IsIndex(index))
        return false;
    items.erase(items.begin() + index);
    if (selected == index)
        selected = -1;
    else if (selected > index)
        --selected;
    firstVisible = std::clamp(firstVisible, 0, std::max(0, Count() - 1));
    Invalidate();
    return true;
}

void TabControlState::DeleteAll()
{
    items.clear();
    selected = -1;
    firstVisible = 0;
    Invalidate();
}

bool TabControlState::Get(int index, TCITEMW& item) const
{
    if (!IsIndex(index))
        return false;
    const TabItem& source = items[static_cast<size_t>(index)];
    if ((item.mask & TCIF_TEXT) && item.pszText && item.cchTextMax > 0)
        CopyText(item.pszText, static_cast<size_t>(item.cchTextMax), source.text.c_str());
    if (item.mask & TCIF_IMAGE)
        item.iImage = source.image;
    if (item.mask & TCIF_PARAM)
        item.lParam = source.param;
    if (item.mask & TCIF_STATE)
        item.dwState = source.state & item.dwStateMask;
    return true;
}

bool TabControlState::Set(int index, const TCITEMW& item)
{
    if (!IsIndex(index))
        return false;
    Store(items[static_cast<size_t>(index)], item);
    Invalidate();
    return true;
}

// -1 clears the selection.
int TabControlState::SetSelection(int index)
{
    if (index < -1 || index >= Count())
        return -1;
    int old = selected;
    if (index != selected) {
        selected = index;
        if (index >= 0)
            EnsureVisible(index);
        Invalidate();
    }
    return old;
}

bool TabControlState::Choose(int index)
{
    if (!IsIndex(index))
        return false;
    if (index == selected)
        return true;
    if (Notify(TCN_SELCHANGING) || destroyed || !IsIndex(index))
        return false;
    selected = index;
    EnsureVisible(index);
    Invalidate();
    Notify(TCN_SELCHANGE);
    return !destroyed;
}

LRESULT TabControlState::Notify(UINT code)
{
    if (!IsWindow(notify))
        return 0;
    NMHDR header{};
    header.hwndFrom = hwnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    header.code = code;
    return SendMessageW(notify, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace platform
