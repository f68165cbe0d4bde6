// Where the list view's parts lie: the header along the top (moved left with the
// horizontal scroll), the rows below it in whole rows of the font's height, the scroll bars
// that show what is out of sight, and the item and sub-item rectangles and hit tests.
// Vertical scrolling goes by whole rows; while redrawing is off (WM_SETREDRAW) nothing is
// invalidated and the scroll bars wait until it is on again.
//
// Not supported: the icon, small icon and list views (every list lays out as a report),
// LVM_GETVIEWRECT, LVM_GETORIGIN, LVM_APPROXIMATEVIEWRECT, work areas, smooth scrolling.
#include "commctrl/ListViewState.h"

#include "user/OwnerDraw.h"
#include "user/TextMeasure.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// Below the text of a row, as the line's own leading.
constexpr int kRowPadding = 1;
// How far one step of the horizontal scroll bar moves.
constexpr int kHorizontalLine = 8;
// Room left of an image in a cell.
constexpr int kImageMargin = 2;

int SmallImageWidth(HIMAGELIST list)
{
    int width = 0;
    int height = 0;
    return list && ImageList_GetIconSize(list, &width, &height) ? width : 0;
}

}  // namespace

// The row height follows the font (or the UI font), and the small images when they are
// taller; an owner-drawn list's parent may change it in WM_MEASUREITEM.
void ListViewState::UpdateRowHeight()
{
    int height = TextMeasure(font).Height() + kRowPadding;
    int imageWidth = 0;
    int imageHeight = 0;
    if (images[LVSIL_SMALL] && ImageList_GetIconSize(images[LVSIL_SMALL], &imageWidth, &imageHeight))
        height = std::max(height, imageHeight + kRowPadding);
    if (IsOwnerDrawn() && notify) {
        UINT id = static_cast<UINT>(GetDlgCtrlID(hwnd));
        MEASUREITEMSTRUCT measure{ODT_LISTVIEW, id, 0, 0, static_cast<UINT>(height), 0};
        if (SendMessageW(notify, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&measure)) && !destroyed)
            height = static_cast<int>(std::min<UINT>(measure.itemHeight, 1000));
    }
    height = std::max(height, 1);
    if (destroyed || height == rowHeight)
        return;
    rowHeight = height;
    Relayout();
    InvalidateAll();
}

RECT ListViewState::RowsArea() const
{
    RECT client;
    GetClientRect(hwnd, &client);
    client.top = std::min(client.bottom, client.top + headerHeight);
    return client;
}

int ListViewState::CountPerPage() const
{
    RECT rows = RowsArea();
    return std::max(0, static_cast<int>(rows.bottom - rows.top) / rowHeight);
}

int ListViewState::RowTop(int index) const
{
    return RowsArea().top + (index - topIndex) * rowHeight;
}

// The whole row, as an owner draws it: from the first column's left edge at least to the
// list's right edge.
RECT ListViewState::RowRect(int index) const
{
    RECT rows = RowsArea();
    int top = RowTop(index);
    return RECT{-scrollX, top, std::max(TotalWidth() - scrollX, static_cast<int>(rows.right)), top + rowHeight};
}

void ListViewState::PlaceHeader()
{
    headerPlaced = true;
    if (!header || (Style() & LVS_NOCOLUMNHEADER)) {
        headerHeight = 0;
        return;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    RECT area{-scrollX, 0, client.right, client.bottom};
    WINDOWPOS place{};
    HDLAYOUT layout{&area, &place};
    if (!Header_Layout(header, &layout))
        return;
    headerHeight = place.cy;
    RECT wanted{place.x, place.y, place.x + place.cx, place.y + place.cy};
    if (EqualRect(&wanted, &headerRect))
        return;
    headerRect = wanted;
    SetWindowPos(header, HWND(), place.x, place.y, place.cx, place.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Places the header, keeps the scroll position inside what there is to see and sets the
// scroll bars. A scroll bar that appears or goes changes the client area and brings
// WM_SIZE back here: that round is done again afterwards instead of nested.
void ListViewState::Relayout()
{
    if (layoutDepth > 0) {
        layoutAgain = true;
        return;
    }
    ++layoutDepth;
    for (int round = 0; round < 4 && !destroyed; ++round) {
        layoutAgain = false;
        if (!headerPlaced)
            PlaceHeader();
        int oldTop = topIndex;
        int oldX = scrollX;
        topIndex = std::clamp(topIndex, 0, std::max(0, Count() - std::max(1, CountPerPage())));
        RECT rows = RowsArea();
        scrollX = std::clamp(scrollX, 0, std::max(0, TotalWidth() - static_cast<int>(rows.right - rows.left)));
        if (scrollX != oldX) {
            headerPlaced = false;
            PlaceHeader();
        }
        if (topIndex != oldTop || scrollX != oldX)
            InvalidateAll();
        SetScrollBars();
        if (!layoutAgain)
            break;
        headerPlaced = false;
    }
    --layoutDepth;
}

// After items came or went from index on: the rows from there are drawn again and the
// vertical scroll bar follows (both wait while redrawing is off).
void ListViewState::ItemsChanged(int from)
{
    int oldTop = topIndex;
    if (topIndex > 0)
        topIndex = std::clamp(topIndex, 0, std::max(0, Count() - std::max(1, CountPerPage())));
    if (!redraw)
        return;
    if (topIndex != oldTop)
        InvalidateAll();
    else
        InvalidateRows(from, Count());
    if (layoutDepth > 0 || (Style() & LVS_NOSCROLL))
        return;
    ++layoutDepth;
    SCROLLINFO bar{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, Count() - 1),
                   static_cast<UINT>(CountPerPage()), topIndex, 0};
    SetScrollInfo(hwnd, SB_VERT, &bar, TRUE);
    --layoutDepth;
    if (layoutAgain) {
        layoutAgain = false;
        Relayout();
    }
}

void ListViewState::SetScrollBars()
{
    if (!redraw || (Style() & LVS_NOSCROLL))
        return;
    RECT rows = RowsArea();
    SCROLLINFO vertical{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, Count() - 1),
                        static_cast<UINT>(CountPerPage()), topIndex, 0};
    SetScrollInfo(hwnd, SB_VERT, &vertical, TRUE);
    if (destroyed)
        return;
    SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, TotalWidth() - 1),
                          static_cast<UINT>(std::max(0, static_cast<int>(rows.right - rows.left))), scrollX, 0};
    SetScrollInfo(hwnd, SB_HORZ, &horizontal, TRUE);
}

void ListViewState::SetRedraw(bool on)
{
    redraw = on;
    if (!on)
        return;
    headerPlaced = false;
    Relayout();
    InvalidateAll();
}

void ListViewState::InvalidateRows(int first, int last)
{
    if (!redraw || last < first)
        return;
    RECT rows = RowsArea();
    first = std::max(first, topIndex);
    last = std::min(last, topIndex + CountPerPage());
    if (last < first)
        return;
    RECT area{rows.left, RowTop(first), rows.right, RowTop(last) + rowHeight};
    if (IntersectRect(&area, &area, &rows))
        InvalidateRect(hwnd, &area, FALSE);
}

void ListViewState::InvalidateAll()
{
    if (redraw)
        InvalidateRect(hwnd, nullptr, FALSE);
}

// LVIR_BOUNDS spans the columns; the icon and the label are the parts of the first column.
bool ListViewState::GetItemRect(int index, int part, RECT& rect) const
{
    if (!IsIndex(index) || part < LVIR_BOUNDS || part > LVIR_SELECTBOUNDS)
        return false;
    int top = RowTop(index);
    std::vector<ColumnSpan> spans = ColumnSpans();
    int total = spans.empty() ? 0 : spans.back().right;
    RECT bounds{-scrollX, top, total - scrollX, top + rowHeight};
    if (part == LVIR_BOUNDS || (part == LVIR_SELECTBOUNDS && WholeRowHits())) {
        rect = bounds;
        return true;
    }
    auto first = std::find_if(spans.begin(), spans.end(), [](const ColumnSpan& span) { return span.column == 0; });
    int left = first == spans.end() ? bounds.left : first->left - scrollX;
    int right = first == spans.end() ? bounds.left : first->right - scrollX;
    int iconRight = std::min(right, left + (images[LVSIL_SMALL] ? kImageMargin + SmallImageWidth(images[LVSIL_SMALL]) : 0));
    if (part == LVIR_ICON)
        rect = RECT{left, top, iconRight, top + rowHeight};
    else if (part == LVIR_LABEL)
        rect = RECT{iconRight, top, right, top + rowHeight};
    else
        rect = RECT{left, top, right, top + rowHeight};
    return true;
}

// Sub-item 0 answers LVIR_BOUNDS with the whole row, as the platform does.
bool ListViewState::GetSubItemRect(int index, int column, int part, RECT& rect) const
{
    if (column == 0 || !IsIndex(index))
        return GetItemRect(index, part, rect);
    if (column < 0 || column >= ColumnCount() || part < LVIR_BOUNDS || part > LVIR_LABEL)
        return false;
    std::vector<ColumnSpan> spans = ColumnSpans();
    auto span = std::find_if(spans.begin(), spans.end(), [column](const ColumnSpan& each) { return each.column == column; });
    if (span == spans.end())
        return false;
    int top = RowTop(index);
    int left = span->left - scrollX;
    int right = span->right - scrollX;
    int iconWidth = (exStyle & LVS_EX_SUBITEMIMAGES) && images[LVSIL_SMALL]
                        ? kImageMargin + SmallImageWidth(images[LVSIL_SMALL])
                        : 0;
    int iconRight = std::min(right, left + iconWidth);
    if (part == LVIR_ICON)
        rect = RECT{left, top, iconRight, top + rowHeight};
    else if (part == LVIR_LABEL)
        rect = RECT{iconRight, top, right, top + rowHeight};
    else
        rect = RECT{left, top, right, top + rowHeight};
    return true;
}

// A point on a row hits its item in the first column, and anywhere along the row when
// whole rows are selected (full-row selection, owner-drawn rows). With subItems the column
// under the point is reported too (-1 right of the last column).
int ListViewState::HitTest(LVHITTESTINFO& info, bool subItems) const
{
    info.iItem = -1;
    info.iSubItem = subItems ? -1 : 0;
    info.flags = 0;
    RECT rows = RowsArea();
    POINT point = info.pt;
    if (point.y < rows.top)
        info.flags |= LVHT_ABOVE;
    if (point.y >= rows.bottom)
        info.flags |= LVHT_BELOW;
    if (point.x < rows.left)
        info.flags |= LVHT_TOLEFT;
    if (point.x >= rows.right)
        info.flags |= LVHT_TORIGHT;
    if (info.flags)
        return -1;
    int index = topIndex + (point.y - rows.top) / rowHeight;
    int x = point.x + scrollX;
    int column = -1;
    int columnLeft = 0;
    for (const ColumnSpan& span : ColumnSpans()) {
        if (x >= span.left && x < span.right) {
            column = span.column;
            columnLeft = span.left;
            break;
        }
    }
    bool hits = subItems ? (column >= 0 || WholeRowHits()) : (column == 0 || WholeRowHits());
    if (index >= Count() || !hits) {
        info.flags = LVHT_NOWHERE;
        return -1;
    }
    bool imageHere = column == 0 || (column > 0 && (exStyle & LVS_EX_SUBITEMIMAGES));
    int iconWidth = imageHere && images[LVSIL_SMALL] ? kImageMargin + SmallImageWidth(images[LVSIL_SMALL]) : 0;
    info.flags = (column >= 0 && x < columnLeft + iconWidth) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    info.iItem = index;
    if (subItems)
        info.iSubItem = column;
    return index;
}

// A partly visible item is visible enough only when partialOk says so.
bool ListViewState::EnsureVisible(int index, bool partialOk)
{
    if (!IsIndex(index))
        return false;
    RECT rows = RowsArea();
    int top = RowTop(index);
    int bottom = top + rowHeight;
    if (top >= rows.top && bottom <= rows.bottom)
        return true;
    if (partialOk && bottom > rows.top && top < rows.bottom)
        return true;
    int perPage = std::max(1, CountPerPage());
    ScrollTo(index < topIndex ? index : index - perPage + 1, scrollX);
    return true;
}

void ListViewState::ScrollTo(int newTop, int newX)
{
    RECT rows = RowsArea();
    newTop = std::clamp(newTop, 0, std::max(0, Count() - std::max(1, CountPerPage())));
    newX = std::clamp(newX, 0, std::max(0, TotalWidth() - static_cast<int>(rows.right - rows.left)));
    if (newTop == topIndex && newX == scrollX)
        return;
    bool sideways = newX != scrollX;
    topIndex = newTop;
    scrollX = newX;
    if (sideways) {
        headerPlaced = false;
        PlaceHeader();
    }
    SetScrollBars();
    InvalidateAll();
}

// dy in pixels, rounded to the nearest whole number of rows.
bool ListViewState::Scroll(int dx, int dy)
{
    int rows = (std::abs(dy) + rowHeight / 2) / rowHeight;
    ScrollTo(topIndex + (dy < 0 ? -rows : rows), scrollX + dx);
    return true;
}

void ListViewState::OnScroll(int bar, WORD request)
{
    bool vertical = bar == SB_VERT;
    int position = vertical ? topIndex : scrollX;
    RECT rows = RowsArea();
    int line = vertical ? 1 : kHorizontalLine;
    int page = vertical ? std::max(1, CountPerPage()) : std::max(1, static_cast<int>(rows.right - rows.left));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    switch (request) {
    case SB_LINEUP:
        position -= line;
        break;
    case SB_LINEDOWN:
        position += line;
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = vertical ? Count() : TotalWidth();
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        GetScrollInfo(hwnd, bar, &info);
        position = info.nTrackPos;
        break;
    default:
        return;
    }
    ScrollTo(vertical ? position : topIndex, vertical ? scrollX : position);
}

}  // namespace platform
