/*
 * Keeps the task list's column layout. Each column type has a descriptor with its title, width,
 * header format and sort direction. A view order of slots points at descriptors, and a null slot
 * ends the shown columns. A separate array holds the sort keys. The constructor fills the defaults
 * from the tables and resources and loads the header bitmaps. LoadFromRegistry lays stored choices
 * over them, CreateListColumns pushes the view order into the list control, and the destructor
 * saves everything back. A slot is a place in the shown order, while a position is the list
 * control's column index; the lookup methods translate between the two.
 */
#include "tasklist/ColumnSet.h"

#include "app/RegKey.h"
#include "commctrl/ImageList.h"
#include "core/Format.h"
#include "core/WideText.h"
#include "loader/Resources.h"
#include "options/Settings.h"
#include "registry/Registry.h"
#include "resources/vkres/ResourceIds.h"
#include "tasklist/TaskRowList.h"
#include "user/User.h"

#include <cstring>

namespace {

// title is a string resource id, image is an index into the header image strip, and direction is
// the column's starting sort direction.
struct ColumnDefault {
    UINT title;
    int image;  // header image, or -1 for a text header
    int width;
    int direction;
};

constexpr ColumnDefault kDefaults[kColumnTypeCount] = {
    {IDS_COL_COMPLETE, 0, 12, kSortAscending},      {IDS_COL_IMPORTANCE, 1, 12, kSortAscending},
    {IDS_COL_SUBJECT, -1, 168, kSortDescending},    {IDS_COL_START_DATE, -1, 32, kSortDescending},
    {IDS_COL_DUE_DATE, -1, 32, kSortDescending},    {IDS_COL_PRIVATE, 2, 12, kSortAscending},
    {IDS_COL_CATEGORIES, -1, 50, kSortDescending},
};

// Four columns are shown by default. The kNoColumn entries end the view order.
constexpr int kDefaultViewOrder[kColumnTypeCount] = {kColumnComplete, kColumnImportance, kColumnDueDate,
                                                     kColumnSubject, kNoColumn, kNoColumn, kNoColumn};
// The default sort is by subject ascending, then importance descending, then due date ascending.
// The remaining entries are end marks.
constexpr SortKey kDefaultSortOrder[kSortKeyCount] = {
    {kColumnSubject, kSortAscending}, {kColumnImportance, kSortDescending}, {kColumnDueDate, kSortAscending},
    {kNoColumn, kSortAscending},      {kNoColumn, kSortAscending},          {kNoColumn, kSortAscending},
    {kNoColumn, kSortAscending},
};

// A stored width beyond this is taken for damage rather than a choice.
constexpr int kMaxColumnWidth = 4096;

constexpr const WCHAR* kWidthValue = u"ColumnWidthofVCType";
constexpr const WCHAR* kViewOrderValue = u"VCTypeofViewOrder";
constexpr const WCHAR* kSortOrderValue = u"DefaultSortOrder";

// Builds a numbered value name. For example, kWidthValue with number 3 gives
// "ColumnWidthofVCType3".
void ValueName(WCHAR* name, int size, const WCHAR* base, int number)
{
    wnsprintfW(name, size, u"%s%d", base, number);
}

// A stored number: only a REG_DWORD of four bytes is one.
bool ReadNumber(RegKey& key, const WCHAR* name, int& value)
{
    BYTE buffer[50] = {0};
    DWORD type = 0, size = sizeof buffer;
    if (!key.ReadValue(name, &type, buffer, &size) || type != REG_DWORD || size != sizeof(DWORD))
        return false;
    DWORD number = 0;
    // The DWORD is copied out of the byte buffer rather than read through a cast pointer.
    std::memcpy(&number, buffer, sizeof number);
    value = static_cast<int>(number);
    return true;
}

}  // namespace

ColumnSet::ColumnSet(HWND list, HMODULE resources) : resourceLibrary(resources), listWindow(list)
{
    for (SortKey& key : sortKeys)
        key = SortKey{};
    // SetDefaults fills the descriptors first, so every title and width exists before the header
    // images and bitmaps are set up.
    SetDefaults();
    MakeHeaderImages();
    ascendingBitmap = LoadBitmapW(resourceLibrary, MAKEINTRESOURCEW(IDB_HEADER_ASCENDING));
    descendingBitmap = LoadBitmapW(resourceLibrary, MAKEINTRESOURCEW(IDB_HEADER_DESCENDING));
    plainHeaderBitmap = LoadBitmapW(resourceLibrary, MAKEINTRESOURCEW(IDB_HEADER_PLAIN));
    arrowPosition = 4;
    // There is no header window without a list window. SendHeaderMark checks for this and sends
    // nothing.
    headerWindow = listWindow ? ListView_GetHeader(listWindow) : HWND();
}

ColumnSet::~ColumnSet()
{
    // The layout is saved on every destruction, so the user's widths and order persist without an
    // explicit save call.
    SaveToRegistry();
    DeleteObject(ascendingBitmap);
    DeleteObject(descendingBitmap);
    DeleteObject(plainHeaderBitmap);
}

// The three header images sit side by side in one bitmap; the list control owns the image
// list from here on and destroys it with itself.
void ColumnSet::MakeHeaderImages()
{
    // Twelve-pixel images, three of them, cut from a single strip bitmap.
    HIMAGELIST images = ImageList_Create(12, 12, 0, 3, 0);
    if (!images)
        return;
    HBITMAP strip = LoadBitmapW(resourceLibrary, MAKEINTRESOURCEW(IDB_HEADER_IMAGES));
    ImageList_Add(images, strip, HBITMAP());
    DeleteObject(strip);
    // With no live list window to take ownership, the image list is destroyed here so it does not
    // leak.
    if (!listWindow || !IsWindow(listWindow)) {
        ImageList_Destroy(images);
        return;
    }
    ListView_SetImageList(listWindow, images, LVSIL_HEADER);
}

void ColumnSet::SetDefaults()
{
    for (int type = 0; type < kColumnTypeCount; ++type) {
        const ColumnDefault& preset = kDefaults[type];
        ColumnDescriptor& column = descriptors[type];
        column.type = type;
        column.sortDirection = preset.direction;
        // The resource string is loaded into the shared textBuffer and then copied into the
        // column's title.
        LoadStringW(resourceLibrary, preset.title, textBuffer, 4096);
        column.title = textBuffer;
        column.columnInfo = LVCOLUMNW{};
        column.columnInfo.fmt = LVCFMT_LEFT;
        column.columnInfo.cx = preset.width;
        column.headerInfo = HDITEMW{};
        column.headerInfo.mask = HDI_BITMAP | HDI_FORMAT;
        // Columns with an image get LVCF_IMAGE and a header image. Text columns get LVCF_TEXT.
        // Both kinds keep a bitmap on the right of the header, where the sort arrow is drawn.
        if (preset.image >= 0) {
            column.columnInfo.mask = LVCF_FMT | LVCF_WIDTH | LVCF_IMAGE;
            column.columnInfo.iImage = preset.image;
            column.headerInfo.fmt = HDF_IMAGE | HDF_BITMAP_ON_RIGHT | HDF_BITMAP;
        } else {
            column.columnInfo.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
            column.headerInfo.fmt = HDF_STRING | HDF_BITMAP_ON_RIGHT | HDF_BITMAP;
        }
        // The title's buffer stays where it is until the title changes here again.
        column.columnInfo.pszText = const_cast<LPWSTR>(column.title.Text());
    }
    for (int slot = 0; slot < kColumnTypeCount; ++slot)
        SetSlot(slot, kDefaultViewOrder[slot]);
    for (int k = 0; k < kSortKeyCount; ++k)
        sortKeys[k] = kDefaultSortOrder[k];
}

// Values of the wrong type or size, widths out of range, view-order types outside -1..6 and
// sort keys outside their ranges are damage: a width keeps its default, a view-order slot
// or a sort key is dropped and the later ones move up, so the rest of the choice survives.
// A type shown twice keeps its first place; a view order left without any column keeps the
// default one, since a list without columns shows nothing.
void ColumnSet::LoadFromRegistry()
{
    RegKey key;
    key.Create(HKEY_CURRENT_USER, kSettingsKeyPath);
    WCHAR name[40];
    for (int type = 0; type < kColumnTypeCount; ++type) {
        ValueName(name, 40, kWidthValue, type);
        int width = 0;
        // A width that is missing, of the wrong type or outside 0..kMaxColumnWidth leaves the
        // current width in place.
        if (ReadNumber(key, name, width) && width >= 0 && width <= kMaxColumnWidth)
            descriptors[type].columnInfo.cx = width;
    }
    int order[kColumnTypeCount];
    bool stored = false;
    for (int slot = 0; slot < kColumnTypeCount; ++slot) {
        // A slot whose value is missing keeps its current type. A value that is present but not a
        // column type becomes kNoColumn and is dropped below.
        order[slot] = TypeAtSlot(slot);
        ValueName(name, 40, kViewOrderValue, slot);
        int type = kNoColumn;
        if (ReadNumber(key, name, type)) {
            order[slot] = IsType(type) ? type : kNoColumn;
            stored = true;
        }
    }
    // The order is replaced only if at least one slot was stored. For example, a stored 2, 9, 2, 0
    // followed by end marks shows type 2 then type 0: the 9 is dropped and the second 2 was
    // already shown.
    if (stored)
        LoadViewOrder(order);
    SortKey keys[kSortKeyCount];
    DWORD type = 0, size = sizeof keys;
    // The sort keys count only as a REG_BINARY value of exactly the array's size. Anything else
    // keeps the current keys.
    if (key.ReadValue(kSortOrderValue, &type, keys, &size) && type == REG_BINARY && size == sizeof keys)
        LoadSortKeys(keys);
    key.Close();
}

void ColumnSet::LoadViewOrder(const int* order)
{
    ColumnDescriptor* shown[kColumnTypeCount] = {};
    int count = 0;
    for (int slot = 0; slot < kColumnTypeCount; ++slot) {
        int type = order[slot];
        bool seen = false;
        // The new type is compared with the descriptors already picked, so only its first place is
        // kept.
        for (int earlier = 0; earlier < count && !seen; ++earlier)
            seen = shown[earlier]->type == type;
        if (IsType(type) && !seen)
            shown[count++] = &descriptors[type];
    }
    // If no valid type is left, the current order stays rather than leaving the list with no
    // columns.
    if (!count)
        return;
    // shown starts as all nulls, so the slots after the picked columns become end marks.
    for (int slot = 0; slot < kColumnTypeCount; ++slot)
        viewOrder[slot] = shown[slot];
}

// The keys up to the first end mark; damaged ones are dropped.
void ColumnSet::LoadSortKeys(const SortKey* keys)
{
    int count = 0;
    // Reading stops at the first kNoColumn. Any key with an unknown type or direction is skipped,
    // and the later keys move up.
    for (int k = 0; k < kSortKeyCount && keys[k].type != kNoColumn; ++k) {
        bool valid = IsType(keys[k].type) &&
                     (keys[k].direction == kSortAscending || keys[k].direction == kSortDescending);
        if (valid)
            sortKeys[count++] = keys[k];
    }
    // The slots left over are reset to SortKey{}.
    while (count < kSortKeyCount)
        sortKeys[count++] = SortKey{};
}

void ColumnSet::SaveToRegistry() const
{
    RegKey key;
    key.Create(HKEY_CURRENT_USER, kSettingsKeyPath);
    WCHAR name[40];
    for (int type = 0; type < kColumnTypeCount; ++type) {
        ValueName(name, 40, kWidthValue, type);
        DWORD width = static_cast<DWORD>(descriptors[type].columnInfo.cx);
        key.WriteValue(name, REG_DWORD, &width, 0);
    }
    for (int slot = 0; slot < kColumnTypeCount; ++slot) {
        ValueName(name, 40, kViewOrderValue, slot);
        // An empty slot is written as kNoColumn cast to DWORD. ReadNumber casts it back to int, so
        // the value survives the round trip.
        DWORD type = static_cast<DWORD>(TypeAtSlot(slot));
        key.WriteValue(name, REG_DWORD, &type, 0);
    }
    key.WriteValue(kSortOrderValue, REG_BINARY, sortKeys, sizeof sortKeys);
    key.Close();
}

int ColumnSet::CreateListColumns()
{
    // Deleting column 0 repeatedly clears every existing column, whatever its index. Redraw is off
    // while that happens.
    SendMessageW(listWindow, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < kColumnTypeCount; ++i)
        ListView_DeleteColumn(listWindow, 0);
    SendMessageW(listWindow, WM_SETREDRAW, TRUE, 0);
    for (int slot = 0; slot < kColumnTypeCount && viewOrder[slot]; ++slot) {
        // Each column is inserted at its slot index, so right after creation its position equals
        // its slot. MoveColumn later changes the slots but not the positions.
        ListView_InsertColumn(listWindow, slot, &viewOrder[slot]->columnInfo);
        viewOrder[slot]->position = slot;
    }
    return 1;
}

int ColumnSet::TypeAtSlot(int slot) const
{
    if (slot < 0 || slot >= kColumnTypeCount || !viewOrder[slot])
        return kNoColumn;
    return viewOrder[slot]->type;
}

int ColumnSet::PositionAtSlot(int slot) const
{
    if (slot < 0 || slot >= kColumnTypeCount || !viewOrder[slot])
        return -1;
    return viewOrder[slot]->position;
}

int ColumnSet::TypeAtPosition(int position) const
{
    // Every slot is searched, because after a move the column holding a position can sit in any
    // shown slot.
    for (int slot = 0; slot < kColumnTypeCount; ++slot)
        if (viewOrder[slot] && viewOrder[slot]->position == position)
            return viewOrder[slot]->type;
    return kNoColumn;
}

int ColumnSet::SlotOfType(int type) const
{
    // The search stops at the first empty slot, since no shown column comes after it.
    for (int slot = 0; slot < kColumnTypeCount && viewOrder[slot]; ++slot)
        if (viewOrder[slot]->type == type)
            return slot;
    return -1;
}

void ColumnSet::SetSlot(int slot, int type)
{
    if (slot < 0 || slot >= kColumnTypeCount)
        return;
    viewOrder[slot] = IsType(type) ? &descriptors[type] : nullptr;
}

int ColumnSet::ShownCount() const
{
    int count = 0;
    while (count < kColumnTypeCount && viewOrder[count])
        ++count;
    return count;
}

int ColumnSet::CompareText(const WCHAR* a, const WCHAR* b)
{
    // Title matching ignores case.
    return _wcsicmp(a, b);
}

int ColumnSet::FindByTitle(const WCHAR* text) const
{
    if (!text)
        return kNoColumn;
    for (int type = 0; type < kColumnTypeCount; ++type)
        if (CompareText(descriptors[type].title.Text(), text) == 0)
            return type;
    return kNoColumn;
}

int ColumnSet::ToggleDirection(int type)
{
    // An invalid type changes nothing and reports ascending.
    if (!IsType(type))
        return kSortAscending;
    ColumnDescriptor& column = descriptors[type];
    column.sortDirection = column.sortDirection == kSortAscending ? kSortDescending : kSortAscending;
    return column.sortDirection;
}

void ColumnSet::SetDirection(int type, int direction)
{
    if (IsType(type))
        descriptors[type].sortDirection = direction;
}

int ColumnSet::WidthOf(int type) const
{
    return IsType(type) ? descriptors[type].columnInfo.cx : 0;
}

void ColumnSet::SetWidth(int position, int width)
{
    int type = TypeAtPosition(position);
    if (IsType(type))
        descriptors[type].columnInfo.cx = width < 0 ? 0 : width;
}

// The list control keeps its column indexes and only shows them in another order; the rows,
// drawn along the view order, follow the header at once. An order index beyond the shown
// columns means the last place.
void ColumnSet::MoveColumn(int position, int orderIndex)
{
    int from = -1;
    for (int slot = 0; slot < kColumnTypeCount && from < 0; ++slot)
        if (viewOrder[slot] && viewOrder[slot]->position == position)
            from = slot;
    int shown = ShownCount();
    if (from < 0 || from >= shown)
        return;
    // The target is clamped into the shown slots. For example, moving the column in slot 3 to
    // order index 1 in [A,B,C,D] shifts B and C right and gives [A,D,B,C].
    int to = orderIndex < 0 ? 0 : (orderIndex >= shown ? shown - 1 : orderIndex);
    ColumnDescriptor* moved = viewOrder[from];
    if (from > to) {
        for (int slot = from; slot > to; --slot)
            viewOrder[slot] = viewOrder[slot - 1];
    } else {
        for (int slot = from; slot < to; ++slot)
            viewOrder[slot] = viewOrder[slot + 1];
    }
    viewOrder[to] = moved;
}

void ColumnSet::SendHeaderMark(int position, HBITMAP bitmap)
{
    int type = TypeAtPosition(position);
    if (!IsType(type) || !headerWindow)
        return;
    // The new bitmap is sent on a copy of the header info. It is also kept in the descriptor, so
    // the stored header info matches what the header shows.
    HDITEMW item = descriptors[type].headerInfo;
    item.hbm = bitmap;
    descriptors[type].headerInfo.hbm = bitmap;
    Header_SetItem(headerWindow, position, &item);
}

void ColumnSet::ShowSortArrow(int position, int direction)
{
    // The arrow at the old position is first reset to the plain bitmap, so only one header shows
    // an arrow.
    SendHeaderMark(arrowPosition, plainHeaderBitmap);
    SendHeaderMark(position, direction == kSortAscending ? ascendingBitmap : descendingBitmap);
    arrowPosition = position;
}

// Date columns point into the caller's date, which keeps the returned text alive after this call
// returns.
const WCHAR* ColumnSet::CellText(const TaskRow& row, int type, TaskDate& date)
{
    switch (type) {
    case kColumnComplete:
    case kColumnImportance:
        // The complete and importance columns draw images, so their cell text is a single space.
        return u" ";
    case kColumnSubject:
        return row.Subject();
    case kColumnStartDate:
        date = row.StartDate();
        return date.Text().Text();
    case kColumnDueDate:
        date = row.DueDate();
        return date.Text().Text();
    case kColumnSensitivity:
        return row.sensitivity == kSensitivityPrivate ? u"*" : u" ";
    case kColumnCategories:
        return row.Categories();
    default:
        return u"";
    }
}
