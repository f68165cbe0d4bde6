// Rows on screen: the display class that picks a row's font and colour, the drawing of a
// row cell by cell along the view order, and sorting the items by the rows.
#include "tasklist/TaskListView.h"

#include "core/WideText.h"
#include "text/FontDescription.h"
#include "text/KanjiControls.h"
#include "user/User.h"

namespace {

// Sort values: the direction in the high word, the column type in the low word. This type
// asks for the saved sort order at once.
constexpr int kSortBySavedOrder = 0x7FFF;

struct ActiveSortKeys {
    SortKey keys[kSortKeyCount];
    int count = 0;
};

ActiveSortKeys gSavedOrder;

template <class Number>
int Sign(Number a, Number b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// With the rows ranked for this sort, a pair compares by two numbers; otherwise the rows
// are found and compared key by key.
int CALLBACK CompareItems(LPARAM key1, LPARAM key2, LPARAM value)
{
    TaskListView* list = TaskListView::Current();
    if (!list)
        return 0;
    const SortRanks& ranks = list->Ranks();
    if (ranks.Ready())
        return Sign(ranks.Of(static_cast<LONG>(key1)), ranks.Of(static_cast<LONG>(key2)));
    int type = static_cast<SHORT>(LOWORD(value));
    int direction = HIWORD(value);
    if (type != kSortBySavedOrder)
        return list->CompareRows(static_cast<LONG>(key1), static_cast<LONG>(key2), type, direction);
    // The rows are found once; the last key decides first, and each earlier key orders what
    // the later ones leave equal.
    const TaskRow* a = list->Rows()->Find(static_cast<LONG>(key1));
    const TaskRow* b = list->Rows()->Find(static_cast<LONG>(key2));
    if (!a || !b)
        return (a ? -1 : 0) + (b ? 1 : 0);
    for (int k = gSavedOrder.count - 1; k >= 0; --k) {
        const SortKey& key = gSavedOrder.keys[k];
        if (int result = TaskListView::CompareRowValues(*a, *b, key.type, key.direction))
            return result;
    }
    return 0;
}

// Dates show from the end of "YYYY/MM/DD": "MM/DD" for format 0, "YY/MM/DD" for 1.
const WCHAR* ShortenedDate(const WCHAR* text, int format)
{
    size_t skip = format == 0 ? 5 : (format == 1 ? 2 : 0);
    size_t length = wcslen(text);
    return text + (skip < length ? skip : length);
}

}  // namespace

int TaskListView::RowClass(const TaskRow& row) const
{
    if (row.complete)
        return kRowCompleted;
    TaskDate due = row.DueDate();
    if (!due.IsSet())
        return kRowUndated;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    TaskDate today;
    today.Set(now);
    if (TaskDate::SameDay(today, due))
        return kRowDueToday;
    if (TaskDate::IsLaterDay(today, due))
        return kRowOverdue;
    return kRowOpen;
}

void TaskListView::DrawRow(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const TaskRow* row = rows ? rows->Find(KeyAt(static_cast<int>(item.itemID))) : nullptr;
    if (!row || !columns)
        return;
    int k = RowClass(*row);
    HGDIOBJ keptFont{};
    bool ownFonts = !useKctrl && rowFonts[k];
    if (ownFonts)
        keptFont = SelectObject(dc, rowFonts[k]);
    SetTextColor(dc, settings.viewFonts[k].colour);
    int inset = RowSpacing() / 2;
    KanjiControls* kanji = KanjiControls::Current();
    int x = item.rcItem.left;
    TaskDate date;
    for (int slot = 0; slot < kColumnTypeCount; ++slot) {
        int type = columns->TypeAtSlot(slot);
        if (type == kNoColumn)
            break;
        RECT cell{x, item.rcItem.top + inset, x + columns->WidthOf(type), item.rcItem.bottom - inset};
        x = cell.right;
        const WCHAR* text = ColumnSet::CellText(*row, type, date);
        switch (type) {
        case kColumnComplete:
            DrawBitmap(dc, row->complete ? completeBitmap : incompleteBitmap, cell, SRCCOPY);
            continue;
        case kColumnImportance:
            if (row->importance >= 0 && row->importance <= 2)
                DrawBitmap(dc, importanceBitmaps[row->importance], cell, SRCCOPY);
            continue;
        case kColumnStartDate:
        case kColumnDueDate:
            text = ShortenedDate(text, settings.dateFormat);
            break;
        default:
            break;
        }
        if (cell.right - cell.left > 4)
            cell.left += 2;
        if (kanji)
            kanji->DrawLine(dc, text, -1, &cell, DT_SINGLELINE | DT_NOPREFIX);
        else
            DrawTextW(dc, text, -1, &cell, DT_SINGLELINE | DT_NOPREFIX);
    }
    if (item.itemState & ODS_SELECTED) {
        const RECT& r = item.rcItem;
        PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
    }
    if (ownFonts)
        SelectObject(dc, keptFont);
}

// The list font sets the row height, and for the platform's fonts that is enough. The
// Japanese text library draws its own font, whose line may be taller than the row the
// list font makes: the row then grows to hold a line of it and the row spacing.
bool TaskListView::MeasureRow(MEASUREITEMSTRUCT& item) const
{
    if (!useKctrl)
        return false;
    UINT needed = static_cast<UINT>(kanjiTextHeight > 0 ? kanjiTextHeight + RowSpacing() : 0);
    if (item.itemHeight < needed)
        item.itemHeight = needed;
    return true;
}

// Rows are found through the index; a key without a row sorts after every row.
int TaskListView::CompareRows(LONG key1, LONG key2, int type, int direction) const
{
    const TaskRow* a = rows ? rows->Find(key1) : nullptr;
    const TaskRow* b = rows ? rows->Find(key2) : nullptr;
    if (!a || !b)
        return (a ? -1 : 0) + (b ? 1 : 0);
    return CompareRowValues(*a, *b, type, direction);
}

int TaskListView::CompareRowValues(const TaskRow& a, const TaskRow& b, int type, int direction)
{
    int result = 0;
    if (type == kColumnSubject)
        result = wcscmp(a.FoldedSubject(), b.FoldedSubject());
    else if (type == kColumnCategories)
        result = wcscmp(a.FoldedCategories(), b.FoldedCategories());
    else
        result = Sign(SortRanks::SortValue(a, type, kSortAscending), SortRanks::SortValue(b, type, kSortAscending));
    result = result < 0 ? -1 : (result > 0 ? 1 : 0);
    return direction == kSortAscending ? result : -result;
}

// The rows are ranked once for the sort; when the ranks cannot be had, the comparison
// finds and compares the rows for every pair instead.
void TaskListView::SortItems(LPARAM value)
{
    int type = static_cast<SHORT>(LOWORD(value));
    SortKey single{type, HIWORD(value)};
    if (rows) {
        if (type == kSortBySavedOrder)
            sortRanks.Build(*rows, gSavedOrder.keys, gSavedOrder.count);
        else
            sortRanks.Build(*rows, &single, 1);
    }
    ListView_SortItems(listWindow, CompareItems, value);
    sortRanks.Forget();
}

void TaskListView::SortByColumn(int position, int direction)
{
    if (!listWindow || !columns)
        return;
    BeginBusy();
    int type = columns->TypeAtPosition(position);
    columns->ShowSortArrow(position, direction);
    SortItems(MAKELONG(static_cast<WORD>(type), static_cast<WORD>(direction)));
    EndBusy();
}

// Applying the keys one after another with a stable sort leaves the items ordered by the
// last key, then by the one before it, and so on. One sort that compares by the keys in that
// order gives the same order, and every arrow and direction is set as the successive sorts
// would set them. A key whose column is not shown is skipped.
void TaskListView::Resort()
{
    if (!listWindow || !columns)
        return;
    BeginBusy();
    gSavedOrder.count = 0;
    for (int k = 0; k < kSortKeyCount; ++k) {
        SortKey key = columns->sortKeys[k];
        if (key.type == kNoColumn)
            break;
        columns->SetDirection(key.type, key.direction);
        int slot = columns->SlotOfType(key.type);
        if (slot < 0)
            continue;
        columns->ShowSortArrow(columns->PositionAtSlot(slot), key.direction);
        gSavedOrder.keys[gSavedOrder.count++] = key;
    }
    if (gSavedOrder.count)
        SortItems(MAKELONG(static_cast<WORD>(kSortBySavedOrder), 0));
    EndBusy();
}
