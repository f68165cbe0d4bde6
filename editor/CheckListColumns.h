// The two columns of the category check list (tick, name): their list-view and header
// descriptions, display order, stored sort directions and the header's sort marks.
#pragma once

#include "app/WString.h"
#include "commctrl/CommCtrl.h"
#include "commctrl/Header.h"
#include "commctrl/ListView.h"

constexpr int kCheckColumnTick = 0;
constexpr int kCheckColumnName = 1;
constexpr int kCheckSortAscending = 1;
constexpr int kCheckSortDescending = 2;

struct CheckListColumn {
    int type = 0;
    int direction = kCheckSortAscending;  // as last flipped by a header tap
    WString name;
    int subItem = 0;
    LVCOLUMNW column{};
    HDITEMW headerItem{};
};

class CheckListColumns {
public:
    // Sets up both columns and the header's images and marks from the resource library;
    // nothing is inserted into the list yet.
    CheckListColumns(HWND list, HINSTANCE resources);
    ~CheckListColumns();
    CheckListColumns(const CheckListColumns&) = delete;
    CheckListColumns& operator=(const CheckListColumns&) = delete;

    void Insert();
    void HideTickColumn();

    CheckListColumn& AtPosition(int position) { return *m_order[position]; }
    // The column shown as the list's sub-item, or null.
    CheckListColumn* BySubItem(int subItem);
    // Gives the previously sorted column the plain mark and this one its direction's mark.
    void MarkSorted(int subItem, int direction);

private:
    void SetHeaderBitmap(int subItem, HBITMAP bitmap);

    HWND m_hwndList;
    HWND m_hwndHeader = nullptr;
    CheckListColumn m_columns[2];
    CheckListColumn* m_order[2];
    HBITMAP m_hbmPlain = nullptr;
    HBITMAP m_hbmAscending = nullptr;
    HBITMAP m_hbmDescending = nullptr;
    int m_sortedColumn = kCheckColumnName;
};
