// Sorting the list view's items with the program's comparison, and finding an item by its
// data or its text. The sort is stable: items the comparison finds equal keep their order,
// so successive sorts by several keys give the order of all of them. The comparison sees
// the items' data only; the items stay where they are until it has answered for all.
//
// Not supported: LVM_SORTITEMSEX (indexes instead of data), LVFI_NEARESTXY.
#include "commctrl/ListViewState.h"

#include "core/WideText.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

struct SortEntry {
    LPARAM param;
    std::uint32_t index;
};

bool TextMatches(const std::u16string& text, LPCWSTR wanted, bool partial)
{
    std::u16string_view want(wanted);
    if (partial)
        return text.size() >= want.size() && EqualsIgnoreCase(std::u16string_view(text).substr(0, want.size()), want);
    return EqualsIgnoreCase(text, want);
}

}  // namespace

bool ListViewState::Sort(PFNLVCOMPARE compare, LPARAM value)
{
    if (!compare)
        return false;
    if (Count() < 2)
        return true;
    std::vector<SortEntry> order;
    order.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        order.push_back(SortEntry{items[i].param, static_cast<std::uint32_t>(i)});
    std::stable_sort(order.begin(), order.end(), [compare, value](const SortEntry& a, const SortEntry& b) {
        return compare(a.param, b.param, value) < 0;
    });
    if (destroyed || order.size() != items.size())
        return false;
    std::deque<ListItem> sorted;
    int newFocus = -1;
    int newMark = -1;
    for (size_t position = 0; position < order.size(); ++position) {
        int from = static_cast<int>(order[position].index);
        if (from == focusIndex)
            newFocus = static_cast<int>(position);
        if (from == selectionMark)
            newMark = static_cast<int>(position);
        sorted.push_back(std::move(items[static_cast<size_t>(from)]));
    }
    items = std::move(sorted);
    focusIndex = newFocus;
    selectionMark = newMark;
    InvalidateAll();
    return true;
}

// Searches after start (from the first item for -1), around to the start with LVFI_WRAP.
// LVFI_PARAM compares the data; LVFI_STRING and LVFI_PARTIAL the text, ignoring case.
int ListViewState::Find(int start, const LVFINDINFOW& find)
{
    bool byParam = (find.flags & LVFI_PARAM) != 0;
    bool byText = (find.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.psz;
    if (!byParam && !byText)
        return -1;
    int count = Count();
    int first = std::max(start + 1, 0);
    if (first >= count && (find.flags & LVFI_WRAP))
        first = 0;
    int steps = (find.flags & LVFI_WRAP) ? count : count - first;
    for (int step = 0; step < steps && !destroyed; ++step) {
        int index = first + step;
        if (index >= count)
            index -= count;
        if (index < 0 || index >= count)
            break;
        if (byParam) {
            if (items[static_cast<size_t>(index)].param == find.lParam)
                return index;
            continue;
        }
        if (TextMatches(ItemText(index, 0), find.psz, (find.flags & LVFI_PARTIAL) != 0))
            return index;
    }
    return -1;
}

}  // namespace platform
