// Painting the list view's rows, only those in the area to paint. Owner-drawn lists
// (LVS_OWNERDRAWFIXED) send WM_DRAWITEM for each row to the parent, with the row across
// the whole width of the list, ODS_SELECTED for a selected item and ODS_FOCUS for the
// focused item while the list has the focus. Other lists draw each cell in the columns'
// order: the image from the small image list (sub-items with LVS_EX_SUBITEMIMAGES), the
// text cut with an ellipsis; the selection in the selection colours across the row with
// LVS_EX_FULLROWSELECT, else on the first column's label, and in the face colour when the
// list has lost the focus (LVS_SHOWSELALWAYS; without it not at all).
//
// Not supported: NM_CUSTOMDRAW, state images, overlay images, LVIS_CUT and
// LVIS_DROPHILITED looks, item indents, LVS_EX_CHECKBOXES.
#include "commctrl/ListViewState.h"

#include "user/OwnerDraw.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kTextMargin = 3;
constexpr int kImageMargin = 2;

COLORREF Resolve(COLORREF color, int systemColor)
{
    return color == CLR_DEFAULT ? GetSysColor(systemColor) : color;
}

void Fill(HDC hdc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

UINT Justify(int format)
{
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        return DT_RIGHT;
    case LVCFMT_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

}  // namespace

// The area is first filled with the background, so a row whose owner draws only part of
// it shows no leftovers.
void ListViewState::Paint(HDC hdc, const RECT& area)
{
    RECT rows = RowsArea();
    RECT target;
    if (!IntersectRect(&target, &area, &rows))
        return;
    COLORREF back = Resolve(background, COLOR_WINDOW);
    if (back != CLR_NONE)
        Fill(hdc, target, back);
    HGDIOBJ oldFont = SelectObject(hdc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    std::vector<ColumnSpan> spans = ColumnSpans();
    int total = spans.empty() ? 0 : spans.back().right;
    int right = std::max(total - scrollX, static_cast<int>(rows.right));
    int first = topIndex + (target.top - rows.top) / rowHeight;
    int last = std::min(Count() - 1, topIndex + (target.bottom - 1 - rows.top) / rowHeight);
    bool ownerDrawn = IsOwnerDrawn();
    for (int index = first; index <= last && !destroyed; ++index) {
        int top = RowTop(index);
        RECT row{-scrollX, top, right, top + rowHeight};
        if (ownerDrawn)
            PaintOwnerRow(hdc, index, row);
        else
            PaintRow(hdc, index, row, spans);
    }
    if (!destroyed && (exStyle & LVS_EX_GRIDLINES))
        PaintGrid(hdc, target, spans);
    SelectObject(hdc, oldFont);
}

void ListViewState::PaintOwnerRow(HDC hdc, int index, const RECT& row)
{
    const ListItem& item = items[static_cast<size_t>(index)];
    UINT state = 0;
    if (item.state & LVIS_SELECTED)
        state |= ODS_SELECTED;
    if ((item.state & LVIS_FOCUSED) && hasFocus)
        state |= ODS_FOCUS;
    UINT id = static_cast<UINT>(GetDlgCtrlID(hwnd));
    DRAWITEMSTRUCT draw{ODT_LISTVIEW, id, static_cast<UINT>(index), ODA_DRAWENTIRE, state, hwnd, hdc, row,
                        static_cast<ULONG_PTR>(item.param)};
    int saved = SaveDC(hdc);
    SendMessageW(notify, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&draw));
    RestoreDC(hdc, saved);
}

void ListViewState::PaintRow(HDC hdc, int index, const RECT& row, const std::vector<ColumnSpan>& spans)
{
    UINT state = items[static_cast<size_t>(index)].state;
    bool selected = (state & LVIS_SELECTED) && (hasFocus || (Style() & LVS_SHOWSELALWAYS));
    bool fullRow = (exStyle & LVS_EX_FULLROWSELECT) != 0;
    int total = spans.empty() ? 0 : spans.back().right;
    RECT columnsArea{row.left, row.top, row.left + total, row.bottom};
    if (selected && fullRow)
        Fill(hdc, columnsArea, GetSysColor(hasFocus ? COLOR_HIGHLIGHT : COLOR_3DFACE));
    for (const ColumnSpan& span : spans) {
        if (span.right <= span.left || destroyed)
            continue;
        RECT cell{row.left + span.left, row.top, row.left + span.right, row.bottom};
        PaintCell(hdc, index, span.column, cell, selected && (fullRow || span.column == 0));
    }
    if (destroyed || !hasFocus || !(state & LVIS_FOCUSED))
        return;
    RECT focus = columnsArea;
    if (!fullRow && !GetItemRect(index, LVIR_LABEL, focus))
        return;
    DrawFocusRect(hdc, &focus);
}

// Without full-row selection the selection colour covers the first column's label only.
void ListViewState::PaintCell(HDC hdc, int index, int column, RECT cell, bool selected)
{
    int saved = SaveDC(hdc);
    IntersectClipRect(hdc, cell.left, cell.top, cell.right, cell.bottom);
    HIMAGELIST small = images[LVSIL_SMALL];
    bool imageHere = column == 0 || (exStyle & LVS_EX_SUBITEMIMAGES);
    int x = cell.left;
    if (small && imageHere) {
        int width = 0;
        int height = 0;
        ImageList_GetIconSize(small, &width, &height);
        int image = ItemImage(index, column);
        if (image >= 0)
            ImageList_Draw(small, image, hdc, x + kImageMargin, cell.top + (rowHeight - height) / 2,
                           selected && hasFocus ? ILD_SELECTED : ILD_NORMAL);
        if (column == 0 || image >= 0)
            x += kImageMargin + width;
    }
    RECT label{x, cell.top, cell.right, cell.bottom};
    bool fullRow = (exStyle & LVS_EX_FULLROWSELECT) != 0;
    if (selected && !fullRow)
        Fill(hdc, label, GetSysColor(hasFocus ? COLOR_HIGHLIGHT : COLOR_3DFACE));
    std::u16string text = destroyed ? std::u16string() : ItemText(index, column);
    if (!text.empty()) {
        RECT textRect{label.left + kTextMargin, label.top, label.right - kTextMargin, label.bottom};
        SetBkMode(hdc, TRANSPARENT);
        COLORREF color = Resolve(textColor, COLOR_WINDOWTEXT);
        if (selected)
            color = GetSysColor(hasFocus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        SetTextColor(hdc, color);
        int format = column < ColumnCount() ? columns[static_cast<size_t>(column)].format : LVCFMT_LEFT;
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | Justify(format));
    }
    RestoreDC(hdc, saved);
}

// One-pixel lines in the face colour under every row's place and right of every column,
// down to the bottom of the list.
void ListViewState::PaintGrid(HDC hdc, const RECT& area, const std::vector<ColumnSpan>& spans)
{
    RECT rows = RowsArea();
    COLORREF line = GetSysColor(COLOR_3DFACE);
    for (int y = rows.top + rowHeight - 1; y < area.bottom; y += rowHeight)
        if (y >= area.top)
            Fill(hdc, RECT{area.left, y, area.right, y + 1}, line);
    for (const ColumnSpan& span : spans) {
        int x = span.right - scrollX - 1;
        if (x >= area.left && x < area.right)
            Fill(hdc, RECT{x, area.top, x + 1, area.bottom}, line);
    }
}

}  // namespace platform
