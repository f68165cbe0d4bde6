// The list view's columns. Each column is an item of the list's header, which keeps its
// width, title, image and place in the order; the list keeps its format and sub-item
// number, and the sub-items of every row move with the columns. The header's notifications
// go on to the list's parent with the header as their sender; a tap on a header item also
// becomes LVN_COLUMNCLICK, and a drag of an item is refused unless LVS_EX_HEADERDRAGDROP.
//
// Not supported: LVCFMT_BITMAP_ON_RIGHT and LVCFMT_COL_HAS_IMAGES in the rows, the
// automatic width on a double tap of a divider (HDN_DIVIDERDBLCLICKW is only passed on).
#include "commctrl/ListViewState.h"

#include <algorithm>

namespace platform {

namespace {

// Room left and right of a cell's text, also counted by the automatic widths.
constexpr int kTextMargin = 3;

int HeaderFormat(int index, const LVCOLUMNW& column)
{
    int format = index == 0 ? HDF_LEFT : (column.fmt & LVCFMT_JUSTIFYMASK);
    if (column.fmt & LVCFMT_IMAGE)
        format |= HDF_IMAGE;
    if (column.fmt & LVCFMT_BITMAP_ON_RIGHT)
        format |= HDF_BITMAP_ON_RIGHT;
    return format;
}

// The header item that shows a column as described (only the fields the mask names).
HDITEMW HeaderItemOf(int index, const LVCOLUMNW& column)
{
    HDITEMW item{};
    if (column.mask & LVCF_FMT) {
        item.mask |= HDI_FORMAT;
        item.fmt = HeaderFormat(index, column);
    }
    if (column.mask & LVCF_WIDTH) {
        item.mask |= HDI_WIDTH;
        item.cxy = std::max(column.cx, 0);
    }
    if (column.mask & LVCF_TEXT) {
        item.mask |= HDI_TEXT;
        item.pszText = column.pszText;
    }
    if (column.mask & LVCF_IMAGE) {
        item.mask |= HDI_IMAGE;
        item.iImage = column.iImage;
    }
    if (column.mask & LVCF_ORDER) {
        item.mask |= HDI_ORDER;
        item.iOrder = column.iOrder;
    }
    return item;
}

int TextWidth(HDC hdc, const std::u16string& text)
{
    SIZE size{0, 0};
    if (!text.empty())
        GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

void ListViewState::CreateHeader()
{
    RegisterHeaderClass();
    DWORD style = WS_CHILD | HDS_HORZ | HDS_DRAGDROP | HDS_FULLDRAG;
    header = CreateWindowExW(0, WC_HEADERW, nullptr, style, 0, 0, 0, 0, hwnd, HMENU(),
                             HINSTANCE(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_HINSTANCE))), nullptr);
    UpdateHeaderStyle();
}

// LVS_NOSORTHEADER takes the buttons away from the header, LVS_NOCOLUMNHEADER hides it.
void ListViewState::UpdateHeaderStyle()
{
    if (!header)
        return;
    DWORD style = Style();
    DWORD headerStyle = static_cast<DWORD>(GetWindowLongW(header, GWL_STYLE));
    DWORD wanted = (style & LVS_NOSORTHEADER) ? headerStyle & ~HDS_BUTTONS : headerStyle | HDS_BUTTONS;
    if (wanted != headerStyle)
        SetWindowLongW(header, GWL_STYLE, static_cast<LONG>(wanted));
    bool shown = !(style & LVS_NOCOLUMNHEADER);
    if (shown != (IsWindowVisible(header) != FALSE))
        ShowWindow(header, shown ? SW_SHOWNA : SW_HIDE);
    headerPlaced = false;
}

void ListViewState::ShiftColumns(int from, int by)
{
    for (ListItem& item : items) {
        if (!item.extra)
            continue;
        for (ListSubItem& sub : item.extra->subItems)
            if (sub.column >= from)
                sub.column += by;
    }
}

int ListViewState::InsertColumn(int index, const LVCOLUMNW& column)
{
    if (index < 0 || !header)
        return -1;
    index = std::min(index, ColumnCount());
    HDITEMW item = HeaderItemOf(index, column);
    if (!(item.mask & HDI_FORMAT)) {
        item.mask |= HDI_FORMAT;
        item.fmt = HDF_LEFT;
    }
    int at = Header_InsertItem(header, index, &item);
    if (at < 0)
        return -1;
    ListColumn added;
    added.format = (column.mask & LVCF_FMT) ? column.fmt : LVCFMT_LEFT;
    if (at == 0)
        added.format &= ~LVCFMT_JUSTIFYMASK;
    added.subItem = (column.mask & LVCF_SUBITEM) ? column.iSubItem : at;
    added.image = (column.mask & LVCF_IMAGE) ? column.iImage : I_IMAGENONE;
    columns.insert(columns.begin() + at, added);
    ShiftColumns(at, 1);
    Relayout();
    InvalidateAll();
    return at;
}

bool ListViewState::DeleteColumn(int index)
{
    if (index < 0 || index >= ColumnCount() || !Header_DeleteItem(header, index))
        return false;
    columns.erase(columns.begin() + index);
    for (ListItem& item : items) {
        if (!item.extra)
            continue;
        auto& subs = item.extra->subItems;
        subs.erase(std::remove_if(subs.begin(), subs.end(), [index](const ListSubItem& sub) { return sub.column == index; }),
                   subs.end());
    }
    ShiftColumns(index + 1, -1);
    Relayout();
    InvalidateAll();
    return true;
}

bool ListViewState::GetColumn(int index, LVCOLUMNW& column) const
{
    if (index < 0 || index >= ColumnCount())
        return false;
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_IMAGE | HDI_ORDER;
    if ((column.mask & LVCF_TEXT) && column.pszText && column.cchTextMax > 0) {
        item.mask |= HDI_TEXT;
        item.pszText = column.pszText;
        item.cchTextMax = column.cchTextMax;
    }
    if (!Header_GetItem(header, index, &item))
        return false;
    const ListColumn& own = columns[static_cast<size_t>(index)];
    if (column.mask & LVCF_FMT)
        column.fmt = own.format;
    if (column.mask & LVCF_WIDTH)
        column.cx = item.cxy;
    if (column.mask & LVCF_SUBITEM)
        column.iSubItem = own.subItem;
    if (column.mask & LVCF_IMAGE)
        column.iImage = own.image;
    if (column.mask & LVCF_ORDER)
        column.iOrder = item.iOrder;
    return true;
}

bool ListViewState::SetColumn(int index, const LVCOLUMNW& column)
{
    if (index < 0 || index >= ColumnCount())
        return false;
    ListColumn& own = columns[static_cast<size_t>(index)];
    if (column.mask & LVCF_FMT)
        own.format = index == 0 ? column.fmt & ~LVCFMT_JUSTIFYMASK : column.fmt;
    if (column.mask & LVCF_SUBITEM)
        own.subItem = column.iSubItem;
    if (column.mask & LVCF_IMAGE)
        own.image = column.iImage;
    HDITEMW item = HeaderItemOf(index, column);
    if (item.mask & HDI_IMAGE) {
        item.mask |= HDI_FORMAT;
        HDITEMW old{};
        old.mask = HDI_FORMAT;
        Header_GetItem(header, index, &old);
        item.fmt = ((column.mask & LVCF_FMT) ? item.fmt : old.fmt) | HDF_IMAGE;
    }
    if (item.mask && !Header_SetItem(header, index, &item))
        return false;
    InvalidateAll();
    return true;
}

int ListViewState::ColumnWidth(int index) const
{
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    if (index < 0 || index >= ColumnCount() || !Header_GetItem(header, index, &item))
        return 0;
    return item.cxy;
}

// LVSCW_AUTOSIZE fits the widest cell of the column; LVSCW_AUTOSIZE_USEHEADER also its
// title, and makes the rightmost column reach the list's right edge.
bool ListViewState::SetColumnWidth(int index, int width)
{
    if (index < 0 || index >= ColumnCount())
        return false;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
        width = AutomaticWidth(index, width == LVSCW_AUTOSIZE_USEHEADER);
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = std::max(width, 0);
    return Header_SetItem(header, index, &item) != FALSE;
}

int ListViewState::AutomaticWidth(int index, bool withTitle)
{
    HDC hdc = CreateCompatibleDC(HDC());
    HGDIOBJ old = SelectObject(hdc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    int widest = 0;
    for (int i = 0; i < Count() && !destroyed; ++i)
        widest = std::max(widest, TextWidth(hdc, ItemText(i, index)));
    int imageWidth = 0;
    int imageHeight = 0;
    if ((index == 0 || (exStyle & LVS_EX_SUBITEMIMAGES)) && images[LVSIL_SMALL])
        ImageList_GetIconSize(images[LVSIL_SMALL], &imageWidth, &imageHeight);
    int width = widest + 2 * kTextMargin + imageWidth;
    if (withTitle) {
        WCHAR title[260] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = title;
        item.cchTextMax = 260;
        Header_GetItem(header, index, &item);
        width = std::max(width, TextWidth(hdc, title) + 4 * kTextMargin);
        std::vector<ColumnSpan> spans = ColumnSpans();
        if (!spans.empty() && spans.back().column == index) {
            RECT rows = RowsArea();
            width = std::max(width, static_cast<int>(rows.right - rows.left) - spans.back().left);
        }
    }
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return width;
}

// The shown columns from left to right, where the header puts them.
std::vector<ColumnSpan> ListViewState::ColumnSpans() const
{
    std::vector<ColumnSpan> spans;
    int count = ColumnCount();
    if (count == 0)
        return spans;
    std::vector<int> order(static_cast<size_t>(count));
    if (!Header_GetOrderArray(header, count, order.data()))
        return spans;
    int left = 0;
    for (int column : order) {
        int width = ColumnWidth(column);
        spans.push_back(ColumnSpan{column, left, left + width});
        left += width;
    }
    return spans;
}

int ListViewState::TotalWidth() const
{
    int total = 0;
    for (int i = 0; i < ColumnCount(); ++i)
        total += ColumnWidth(i);
    return total;
}

LRESULT ListViewState::OnHeaderNotify(WPARAM id, NMHEADERW* told)
{
    auto forward = [&] { return notify ? SendMessageW(notify, WM_NOTIFY, id, reinterpret_cast<LPARAM>(told)) : 0; };
    switch (told->hdr.code) {
    case HDN_ITEMCLICKW: {
        NMLISTVIEW click{};
        click.iItem = -1;
        click.iSubItem = told->iItem;
        Notify(LVN_COLUMNCLICK, click.hdr);
        return destroyed ? 0 : forward();
    }
    case HDN_BEGINDRAG:
        if (!(exStyle & LVS_EX_HEADERDRAGDROP))
            return TRUE;
        return forward();
    case HDN_ENDDRAG: {
        LRESULT answer = forward();
        if (!destroyed)
            InvalidateAll();
        return answer;
    }
    case HDN_ITEMCHANGEDW: {
        LRESULT answer = forward();
        if (!destroyed) {
            Relayout();
            InvalidateAll();
        }
        return answer;
    }
    default:
        // FIXME: HDN_DIVIDERDBLCLICKW should also size the column to its widest cell.
        return forward();
    }
}

}  // namespace platform
