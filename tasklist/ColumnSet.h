// The task list's column model: seven column types, which of them are shown and in which
// order (the view order), their widths, the saved sort order of up to seven keys, the sort
// arrow in the header, and the registry values that keep all of it across runs.
#pragma once

#include "app/WString.h"
#include "commctrl/ListView.h"
#include "store/TaskDate.h"

struct TaskRow;

// Column types, also the numbers in the registry value names.
constexpr int kColumnComplete = 0;
constexpr int kColumnImportance = 1;
constexpr int kColumnSubject = 2;
constexpr int kColumnStartDate = 3;
constexpr int kColumnDueDate = 4;
constexpr int kColumnSensitivity = 5;
constexpr int kColumnCategories = 6;
constexpr int kColumnTypeCount = 7;
constexpr int kSortKeyCount = 7;

constexpr int kSortAscending = 1;
constexpr int kSortDescending = 2;
constexpr int kNoColumn = -1;  // an empty view-order slot; the end of the sort order

struct ColumnDescriptor {
    int type = 0;
    int sortDirection = kSortAscending;
    WString title;
    int position = 0;  // the list column showing this type, while it is in the view order
    LVCOLUMNW columnInfo{};  // ready to insert; cx is the column's width
    HDITEMW headerInfo{};    // ready to show a sort mark; hbm is set when sent
};

struct SortKey {
    int type = kNoColumn;
    int direction = kSortAscending;
};
static_assert(sizeof(SortKey) * kSortKeyCount == 56, "DefaultSortOrder is stored as 56 bytes");

class ColumnSet {
public:
    ColumnSet(HWND listWindow, HMODULE resourceLibrary);
    ~ColumnSet();
    ColumnSet(const ColumnSet&) = delete;
    ColumnSet& operator=(const ColumnSet&) = delete;

    void SetDefaults();
    void LoadFromRegistry();
    void SaveToRegistry() const;
    int CreateListColumns();

    int TypeAtSlot(int slot) const;
    int PositionAtSlot(int slot) const;
    int TypeAtPosition(int position) const;
    int SlotOfType(int type) const;
    void SetSlot(int slot, int type);
    int FindByTitle(const WCHAR* text) const;
    bool ShowsCategories() const { return SlotOfType(kColumnCategories) >= 0; }
    int ShownCount() const;

    int ToggleDirection(int type);
    void SetDirection(int type, int direction);
    int WidthOf(int type) const;
    void SetWidth(int position, int width);
    void MoveColumn(int position, int orderIndex);
    void ShowSortArrow(int position, int direction);

    // A date's text is made in `date`, which holds it for the caller.
    static const WCHAR* CellText(const TaskRow& row, int type, TaskDate& date);
    // The comparison of names and of subjects and categories when sorting.
    static int CompareText(const WCHAR* a, const WCHAR* b);

    HMODULE resourceLibrary;
    HWND listWindow;
    HWND headerWindow;
    ColumnDescriptor descriptors[kColumnTypeCount];
    ColumnDescriptor* viewOrder[kColumnTypeCount] = {};
    SortKey sortKeys[kSortKeyCount];
    HBITMAP ascendingBitmap;
    HBITMAP descendingBitmap;
    HBITMAP plainHeaderBitmap;
    int arrowPosition = 4;
    WCHAR textBuffer[4096] = {};

private:
    void MakeHeaderImages();
    void LoadViewOrder(const int* order);
    void LoadSortKeys(const SortKey* keys);
    void SendHeaderMark(int position, HBITMAP bitmap);
    static bool IsType(int type) { return type >= 0 && type < kColumnTypeCount; }
};
