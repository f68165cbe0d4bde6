/*
 * Describes the two columns of the category check list and keeps the header's sort marks in step
 * with them. The constructor fills both descriptions, loads the header's image strip and mark
 * bitmaps, and fixes the display order as tick then name. Insert must run next: it puts the
 * columns into the list and records each column's sub-item, which BySubItem, MarkSorted and
 * SetHeaderBitmap use to find columns.
 */
#include "editor/CheckListColumns.h"

#include "commctrl/ImageList.h"
#include "loader/Resources.h"
#include "resources/vkres/ResourceIds.h"
#include "user/User.h"

namespace {

constexpr UINT kStringNameColumn = 40165;
constexpr int kTickWidth = 12;
constexpr int kNameWidth = 182;
constexpr int kHeaderImageSize = 12;

}  // namespace

CheckListColumns::CheckListColumns(HWND list, HINSTANCE resources) : m_hwndList(list)
{
    CheckListColumn& tick = m_columns[kCheckColumnTick];
    tick.type = kCheckColumnTick;
    tick.direction = kCheckSortAscending;
    tick.name = u"Checked";
    tick.column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_IMAGE;
    tick.column.fmt = LVCFMT_LEFT;
    tick.column.cx = kTickWidth;
    tick.column.iImage = 0;
    tick.headerItem.mask = HDI_FORMAT | HDI_BITMAP;
    tick.headerItem.fmt = HDF_BITMAP | HDF_BITMAP_ON_RIGHT | HDF_IMAGE;

    CheckListColumn& name = m_columns[kCheckColumnName];
    WCHAR title[4096] = {};
    // The title is read into a zeroed local buffer, so a string that fails to load leaves the name
    // header without text.
    LoadStringW(resources, kStringNameColumn, title, 4096);
    name.type = kCheckColumnName;
    name.direction = kCheckSortDescending;
    name.name = title;
    name.column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    name.column.fmt = LVCFMT_LEFT;
    name.column.cx = kNameWidth;
    // pszText is taken from name's text after name is set, so any later change to name needs
    // pszText refreshed before the next Insert.
    name.column.pszText = const_cast<WCHAR*>(name.name.Text());
    name.headerItem.mask = HDI_FORMAT | HDI_BITMAP;
    name.headerItem.fmt = HDF_STRING | HDF_BITMAP | HDF_BITMAP_ON_RIGHT;

    m_order[0] = &tick;
    m_order[1] = &name;

    HIMAGELIST images = ImageList_Create(kHeaderImageSize, kHeaderImageSize, 0, 3, 0);
    HBITMAP strip = LoadBitmapW(resources, MAKEINTRESOURCEW(IDB_HEADER_IMAGES));
    // The strip is cut into 12-pixel square images without a mask, and the tick column shows image
    // 0 of it; the strip bitmap itself is freed once added.
    ImageList_Add(images, strip, HBITMAP());
    DeleteObject(strip);
    ListView_SetImageList(m_hwndList, images, LVSIL_HEADER);
    m_hbmAscending = LoadBitmapW(resources, MAKEINTRESOURCEW(IDB_HEADER_ASCENDING));
    m_hbmDescending = LoadBitmapW(resources, MAKEINTRESOURCEW(IDB_HEADER_DESCENDING));
    m_hbmPlain = LoadBitmapW(resources, MAKEINTRESOURCEW(IDB_HEADER_PLAIN));
    m_hwndHeader = ListView_GetHeader(m_hwndList);
}

// The header's image list belongs to the list, which destroys it.
CheckListColumns::~CheckListColumns()
{
    for (HBITMAP bitmap : {m_hbmPlain, m_hbmAscending, m_hbmDescending})
        if (bitmap)
            DeleteObject(bitmap);
}

// Whatever columns the list had go first; each column is then inserted at its display
// position, which becomes its sub-item.
void CheckListColumns::Insert()
{
    SendMessageW(m_hwndList, WM_SETREDRAW, FALSE, 0);
    // Two deletions at index 0 clear up to two columns, since each removal shifts the next column
    // down to index 0; redraw stays off meanwhile.
    ListView_DeleteColumn(m_hwndList, 0);
    ListView_DeleteColumn(m_hwndList, 0);
    SendMessageW(m_hwndList, WM_SETREDRAW, TRUE, 0);
    for (int position = 0; position < 2; ++position) {
        CheckListColumn& column = *m_order[position];
        column.subItem = ListView_InsertColumn(m_hwndList, position, &column.column);
    }
}

void CheckListColumns::HideTickColumn()
{
    ListView_SetColumnWidth(m_hwndList, 0, 0);
    // The stored width is zeroed too, so a later Insert keeps the tick column hidden.
    m_order[0]->column.cx = 0;
}

CheckListColumn* CheckListColumns::BySubItem(int subItem)
{
    for (CheckListColumn* column : m_order)
        if (column->subItem == subItem)
            return column;
    return nullptr;
}

void CheckListColumns::MarkSorted(int subItem, int direction)
{
    SetHeaderBitmap(m_sortedColumn, m_hbmPlain);
    // Example: with the name column marked (sub-item 1), MarkSorted(0, kCheckSortDescending) gives
    // the name header the plain bitmap and the tick header the descending one, then remembers 0.
    SetHeaderBitmap(subItem, direction == kCheckSortDescending ? m_hbmDescending : m_hbmAscending);
    m_sortedColumn = subItem;
}

void CheckListColumns::SetHeaderBitmap(int subItem, HBITMAP bitmap)
{
    CheckListColumn* column = BySubItem(subItem);
    // A sub-item that no column holds leaves the header untouched.
    if (!column)
        return;
    column->headerItem.hbm = bitmap;
    Header_SetItem(m_hwndHeader, subItem, &column->headerItem);
}
