// The header's items, their left-to-right order and where they lie.
//
// Not supported: text callbacks (LPSTR_TEXTCALLBACKW is kept as no text, HDN_GETDISPINFOW is
// never sent), HDI_DI_SETITEM, HDI_FILTER, vertical headers.
#include "commctrl/HeaderState.h"

#include "commctrl/ImageList.h"
#include "core/WideText.h"
#include "user/TextMeasure.h"

#include <algorithm>

namespace platform {

namespace {

// How far on each side of an item's right edge a press grabs the divider.
constexpr int kDividerGrab = 3;
// Space around the title inside an item: the raised edge and a little air.
constexpr int kVerticalPadding = 4;

std::u16string TextOf(LPCWSTR text)
{
    if (!text || text == reinterpret_cast<LPCWSTR>(-1))
        return std::u16string();
    return std::u16string(text);
}

// Copies the fields the mask names into the item.
void Store(HeaderItem& target, const HDITEMW& source)
{
    if (source.mask & HDI_WIDTH)
        target.width = std::max(source.cxy, 0);
    if (source.mask & HDI_TEXT)
        target.text = TextOf(source.pszText);
    if (source.mask & HDI_FORMAT)
        target.format = source.fmt;
    if (source.mask & HDI_BITMAP)
        target.bitmap = source.hbm;
    if (source.mask & HDI_LPARAM)
        target.param = source.lParam;
    if (source.mask & HDI_IMAGE)
        target.image = source.iImage;
}

}  // namespace

// A new item shows what it was given: text, bitmap and image switch their format bits on.
int HeaderState::Insert(int index, const HDITEMW& item)
{
    if (index < 0 || index > Count())
        index = Count();
    HeaderItem added;
    Store(added, item);
    if (item.mask & HDI_TEXT)
        added.format |= HDF_STRING;
    if (added.bitmap)
        added.format |= HDF_BITMAP;
    if ((item.mask & HDI_IMAGE) && item.iImage != I_IMAGENONE)
        added.format |= HDF_IMAGE;
    int position = (item.mask & HDI_ORDER) ? std::clamp(item.iOrder, 0, Count()) : index;
    for (int& each : order)
        if (each >= index)
            ++each;
    items.insert(items.begin() + index, std::move(added));
    order.insert(order.begin() + position, index);
    Redraw();
    return index;
}

bool HeaderState::Delete(int index)
{
    if (!IsIndex(index))
        return false;
    if (mode != Mode::None)
        OnCaptureLost();
    items.erase(items.begin() + index);
    order.erase(std::find(order.begin(), order.end(), index));
    for (int& each : order)
        if (each > index)
            --each;
    Redraw();
    return true;
}

bool HeaderState::Get(int index, HDITEMW& item) const
{
    if (!IsIndex(index))
        return false;
    const HeaderItem& source = items[static_cast<size_t>(index)];
    if (item.mask & HDI_WIDTH)
        item.cxy = source.width;
    if (item.mask & HDI_FORMAT)
        item.fmt = source.format;
    if (item.mask & HDI_BITMAP)
        item.hbm = source.bitmap;
    if (item.mask & HDI_LPARAM)
        item.lParam = source.param;
    if (item.mask & HDI_IMAGE)
        item.iImage = source.image;
    if (item.mask & HDI_ORDER)
        item.iOrder = OrderOf(index);
    if ((item.mask & HDI_TEXT) && item.pszText && item.cchTextMax > 0)
        CopyText(item.pszText, static_cast<size_t>(item.cchTextMax), source.text.c_str());
    return true;
}

// The notify window may refuse the change by answering HDN_ITEMCHANGINGW with TRUE.
bool HeaderState::Set(int index, const HDITEMW& item)
{
    if (!IsIndex(index))
        return false;
    HDITEMW told = item;
    if (Notify(HDN_ITEMCHANGINGW, index, &told) || destroyed || !IsIndex(index))
        return false;
    Store(items[static_cast<size_t>(index)], item);
    if (item.mask & HDI_ORDER)
        MoveToOrder(index, item.iOrder);
    Redraw();
    told = item;
    Notify(HDN_ITEMCHANGEDW, index, &told);
    return true;
}

bool HeaderState::GetOrder(int count, int* target) const
{
    if (!target || count < Count())
        return false;
    std::copy(order.begin(), order.end(), target);
    return true;
}

// The new order must name every item once.
bool HeaderState::SetOrder(int count, const int* source)
{
    if (!source || count != Count())
        return false;
    std::vector<int> wanted(source, source + count);
    std::vector<int> sorted = wanted;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < count; ++i)
        if (sorted[static_cast<size_t>(i)] != i)
            return false;
    order = std::move(wanted);
    Redraw();
    return true;
}

int HeaderState::OrderOf(int index) const
{
    auto found = std::find(order.begin(), order.end(), index);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

void HeaderState::MoveToOrder(int index, int position)
{
    order.erase(std::find(order.begin(), order.end(), index));
    position = std::clamp(position, 0, static_cast<int>(order.size()));
    order.insert(order.begin() + position, index);
    Redraw();
}

// A width change while the stylus resizes an item; notifyChange tells the notify window
// (HDN_ITEMCHANGINGW may refuse it).
void HeaderState::SetWidth(int index, int width, bool notifyChange)
{
    if (!IsIndex(index) || items[static_cast<size_t>(index)].width == width)
        return;
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    if (notifyChange && (Notify(HDN_ITEMCHANGINGW, index, &item) || destroyed || !IsIndex(index)))
        return;
    items[static_cast<size_t>(index)].width = width;
    Redraw();
    if (notifyChange) {
        item.cxy = width;
        Notify(HDN_ITEMCHANGEDW, index, &item);
    }
}

// The height the header wants: its font's line with room for the edges, or its images'
// height when they are taller.
int HeaderState::Height() const
{
    int content = TextMeasure(font).Height();
    return std::max<int>(content, ImageSizeOf(images).cy) + 2 * kVerticalPadding;
}

RECT HeaderState::ItemRect(int index) const
{
    RECT client;
    GetClientRect(hwnd, &client);
    int left = 0;
    for (int each : order) {
        int width = items[static_cast<size_t>(each)].width;
        if (each == index)
            return RECT{left, 0, left + width, client.bottom};
        left += width;
    }
    return RECT{};
}

// Dividers take precedence over the items they separate; right of an edge that hidden
// (zero-width) items share, the press opens the last of them.
int HeaderState::HitTest(POINT point, UINT* flags) const
{
    RECT client;
    GetClientRect(hwnd, &client);
    *flags = 0;
    if (point.y < 0)
        *flags |= HHT_ABOVE;
    if (point.y >= client.bottom)
        *flags |= HHT_BELOW;
    if (point.x < 0)
        *flags |= HHT_TOLEFT;
    if (point.x >= client.right)
        *flags |= HHT_TORIGHT;
    if (*flags)
        return -1;
    int left = 0;
    for (size_t position = 0; position < order.size(); ++position) {
        int index = order[position];
        int right = left + items[static_cast<size_t>(index)].width;
        if (point.x >= right - kDividerGrab && point.x < right + kDividerGrab) {
            size_t next = position + 1;
            int hidden = -1;
            while (next < order.size() && items[static_cast<size_t>(order[next])].width == 0)
                hidden = order[next++];
            if (point.x >= right && hidden >= 0) {
                *flags = HHT_ONDIVOPEN;
                return hidden;
            }
            *flags = HHT_ONDIVIDER;
            return index;
        }
        if (point.x >= left && point.x < right) {
            *flags = HHT_ONHEADER;
            return index;
        }
        left = right;
    }
    *flags = HHT_NOWHERE;
    return -1;
}

bool HeaderState::Layout(HDLAYOUT* layout) const
{
    if (!layout || !layout->prc || !layout->pwpos)
        return false;
    RECT& area = *layout->prc;
    int height = (Style() & HDS_HIDDEN) ? 0 : std::min(Height(), std::max(0, static_cast<int>(area.bottom - area.top)));
    *layout->pwpos = WINDOWPOS{hwnd, HWND(), area.left, area.top, area.right - area.left, height,
                               SWP_NOZORDER | SWP_NOACTIVATE};
    area.top += height;
    return true;
}

LRESULT HeaderState::Notify(UINT code, int index, HDITEMW* item) const
{
    if (!IsWindow(notify))
        return 0;
    NMHEADERW header{};
    header.hdr.hwndFrom = hwnd;
    header.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    header.hdr.code = code;
    header.iItem = index;
    header.iButton = 0;
    header.pitem = item;
    return SendMessageW(notify, WM_NOTIFY, header.hdr.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace platform
