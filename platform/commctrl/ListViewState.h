// The state behind a list view's window, shared by the list view's files: items and their
// data (ListViewItems.cpp), columns and the header (ListViewColumns.cpp), layout and
// scrolling (ListViewLayout.cpp), painting (ListViewPaint.cpp), the stylus and keys
// (ListViewInput.cpp), sorting and finding (ListViewSort.cpp).
#pragma once

#include "commctrl/ListView.h"
#include "user/ControlState.h"
#include "user/User.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct ListSubItem {
    int column = 0;
    std::u16string text;
    bool textCallback = false;
    int image = I_IMAGENONE;
};

// What few items carry: text, indent and sub-items.
struct ListItemExtra {
    std::u16string text;
    bool textCallback = false;
    int indent = 0;
    std::vector<ListSubItem> subItems;  // by column, only those set
};

// One row. Kept small: a list of 65,535 items that carry only their data stays compact.
struct ListItem {
    LPARAM param = 0;
    UINT state = 0;
    int image = 0;
    std::unique_ptr<ListItemExtra> extra;
};

struct ListColumn {
    int format = LVCFMT_LEFT;
    int subItem = 0;
    int image = I_IMAGENONE;
};

// Where a column shows, in the rows' coordinates before horizontal scrolling.
struct ColumnSpan {
    int column;
    int left;
    int right;
};

// A change to an item's own fields (not its sub-items), as LVM_SETITEMW gives it.
struct ItemChange {
    UINT mask = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPARAM param = 0;
    int image = 0;
    LPCWSTR text = nullptr;
    int indent = 0;
};

class ListViewState : public ControlGuard {
public:
    ListViewState(HWND hwnd, HWND notify) : hwnd(hwnd), notify(notify) {}

    // Items and their data (ListViewItems.cpp).
    int Count() const { return static_cast<int>(items.size()); }
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }
    int InsertItem(const LVITEMW& item);
    bool DeleteItem(int index);
    bool DeleteAllItems();
    bool GetItem(LVITEMW& item);
    bool SetItem(const LVITEMW& item);
    bool ChangeItem(int index, const ItemChange& change);
    bool SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const;
    int GetItemText(int index, LVITEMW& item);
    bool SetItemText(int index, const LVITEMW& item);
    std::u16string ItemText(int index, int column);
    int ItemImage(int index, int column);
    int GetNextItem(int start, UINT flags) const;
    void SelectOnly(int index);
    void NotifyDeletions();

    // Columns and the header (ListViewColumns.cpp).
    int ColumnCount() const { return static_cast<int>(columns.size()); }
    int InsertColumn(int index, const LVCOLUMNW& column);
    bool DeleteColumn(int index);
    bool GetColumn(int index, LVCOLUMNW& column) const;
    bool SetColumn(int index, const LVCOLUMNW& column);
    int ColumnWidth(int index) const;
    bool SetColumnWidth(int index, int width);
    int AutomaticWidth(int index, bool withTitle);
    std::vector<ColumnSpan> ColumnSpans() const;
    int TotalWidth() const;
    LRESULT OnHeaderNotify(WPARAM id, NMHEADERW* header);
    void CreateHeader();
    void UpdateHeaderStyle();

    // Layout and scrolling (ListViewLayout.cpp).
    void UpdateRowHeight();
    void Relayout();
    RECT RowsArea() const;
    int CountPerPage() const;
    int RowTop(int index) const;
    RECT RowRect(int index) const;
    bool GetItemRect(int index, int part, RECT& rect) const;
    bool GetSubItemRect(int index, int column, int part, RECT& rect) const;
    int HitTest(LVHITTESTINFO& info, bool subItems) const;
    bool EnsureVisible(int index, bool partialOk);
    void ScrollTo(int newTop, int newX);
    bool Scroll(int dx, int dy);
    void OnScroll(int bar, WORD request);
    void ItemsChanged(int from);
    void InvalidateRows(int first, int last);
    void InvalidateAll();
    void SetRedraw(bool on);

    // Painting (ListViewPaint.cpp).
    void Paint(HDC hdc, const RECT& area);

    // The stylus and keys (ListViewInput.cpp).
    void OnButtonDown(POINT point, bool doubleTap);
    void OnMouseMove(POINT point);
    void OnButtonUp(POINT point);
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
    void OnCaptureLost();
    void OnKeyDown(UINT key);
    void OnFocus(bool gained);

    // Sorting and finding (ListViewSort.cpp).
    bool Sort(PFNLVCOMPARE compare, LPARAM value);
    int Find(int start, const LVFINDINFOW& find);

    // Notifications to the notify window; each returns its answer.
    LRESULT Notify(UINT code, NMHDR& header) const;
    LRESULT NotifyItem(UINT code, int index, int column = 0) const;
    // The window's style as of its creation or its last WM_STYLECHANGED.
    DWORD Style() const { return style; }
    bool IsOwnerDrawn() const { return (Style() & LVS_OWNERDRAWFIXED) != 0; }
    bool WholeRowHits() const { return (exStyle & LVS_EX_FULLROWSELECT) || IsOwnerDrawn(); }

    HWND hwnd;
    HWND notify;
    HWND header;
    DWORD style = 0;
    HFONT font;
    HIMAGELIST images[4];    // LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE, LVSIL_HEADER
    DWORD exStyle = 0;
    COLORREF background = CLR_DEFAULT;
    COLORREF textColor = CLR_DEFAULT;
    COLORREF textBackground = CLR_DEFAULT;

    std::deque<ListItem> items;
    std::vector<ListColumn> columns;
    int focusIndex = -1;
    int selectionMark = -1;
    int selectedCount = 0;
    bool hasFocus = false;

    int rowHeight = 1;
    int headerHeight = 0;
    bool headerPlaced = false;  // the header's place is up to date
    RECT headerRect{};
    int topIndex = 0;
    int scrollX = 0;
    bool redraw = true;
    int layoutDepth = 0;
    bool layoutAgain = false;

    // The stylus between press and release.
    struct Press {
        bool down = false;
        bool held = false;      // tap-and-hold already reported
        bool dragged = false;   // LVN_BEGINDRAG already sent
        bool doubleTap = false; // NM_DBLCLK already sent
        POINT point{};
        int item = -1;
    };
    Press press;

private:
    int InsertPosition(const LVITEMW& item);
    void DeselectOthers(int index, bool single, bool takesFocus);
    void ApplyChange(int index, const ItemChange& change);
    ListSubItem* FindSubItem(int index, int column);
    ListItemExtra& Extra(int index);
    void ShiftColumns(int from, int by);
    void SetScrollBars();
    void PlaceHeader();
    void PaintRow(HDC hdc, int index, const RECT& row, const std::vector<ColumnSpan>& spans);
    void PaintOwnerRow(HDC hdc, int index, const RECT& row);
    void PaintCell(HDC hdc, int index, int column, RECT cell, bool selected);
    void PaintGrid(HDC hdc, const RECT& area, const std::vector<ColumnSpan>& spans);
    void SelectByStylus(int index);
    void SelectByKey(int index);
    int KeyTarget(UINT key) const;
    LRESULT NotifyActivate(UINT code, POINT point) const;
};

}  // namespace platform
