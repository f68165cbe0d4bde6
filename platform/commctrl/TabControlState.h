// The state behind a tab control's window, shared by its files: items and selection
// (TabControlItems.cpp), geometry (TabControlLayout.cpp), painting (TabControlPaint.cpp)
// and the stylus and keys (TabControlInput.cpp).
#pragma once

#include "commctrl/TabControl.h"
#include "user/ControlState.h"
#include "user/User.h"

#include <string>
#include <vector>

namespace platform {

struct TabItem {
    std::u16string text;
    int image = -1;
    LPARAM param = 0;
    DWORD state = 0;
};

// Where the tabs lie, worked out from the items, the font and the control's width.
struct TabLayout {
    std::vector<RECT> rects;  // each item's tab in client coordinates; empty when scrolled out of sight
    int rows = 1;
    int areaHeight = 0;       // the tabs' band above the display area
    bool scrolls = false;     // single line with more tabs than fit: the arrows show
    RECT leftArrow{};
    RECT rightArrow{};
    int clipRight = 0;        // tabs are drawn left of this (the arrows' left edge)
};

class TabControlState : public ControlGuard {
public:
    TabControlState(HWND hwnd, HWND notify) : hwnd(hwnd), notify(notify) {}

    // Items and selection (TabControlItems.cpp).
    int Count() const { return static_cast<int>(items.size()); }
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }
    int Insert(int index, const TCITEMW& item);
    bool Delete(int index);
    void DeleteAll();
    bool Get(int index, TCITEMW& item) const;
    bool Set(int index, const TCITEMW& item);
    // TCM_SETCURSEL: no notifications; the old selection, -1 for an index out of range.
    int SetSelection(int index);
    // The user's choice: TCN_SELCHANGING (a TRUE answer refuses), the new selection,
    // TCN_SELCHANGE. False when refused or the control went away meanwhile.
    bool Choose(int index);

    // Geometry (TabControlLayout.cpp).
    const TabLayout& Layout();
    void Invalidate();
    RECT ItemRect(int index);
    int HitTest(POINT point, UINT* flags);
    void AdjustRect(bool larger, RECT& rect);
    void EnsureVisible(int index);
    bool CanScroll(int step);
    void Scroll(int step);
    int LineHeight() const;

    // Painting (TabControlPaint.cpp).
    void Paint(HDC hdc);

    // The stylus and keys (TabControlInput.cpp).
    void OnButtonDown(POINT point);
    void OnButtonUp(POINT point);
    void OnKeyDown(UINT key);
    void OnFocus(bool gained);

    // Sends a notification to the notify window; returns its answer.
    LRESULT Notify(UINT code);
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
    void Redraw() const { InvalidateRect(hwnd, nullptr, TRUE); }

    HWND hwnd;
    HWND notify;
    HFONT font;
    HIMAGELIST images;
    std::vector<TabItem> items;
    int selected = -1;
    int firstVisible = 0;    // the first tab shown on a single line that scrolls
    SIZE fixedSize{0, 0};    // TCM_SETITEMSIZE
    SIZE padding{6, 3};      // TCM_SETPADDING
    int minWidth = -1;       // TCM_SETMINTABWIDTH (-1: the default)
    bool hasFocus = false;
    int pressedArrow = 0;    // -1 or 1 while the stylus holds a scroll arrow
    bool tapped = false;     // the stylus went down on a tab: its release is NM_CLICK

private:
    int TabWidth(const TabItem& item, HDC hdc) const;
    void LayOutLine(TabLayout& layout, const std::vector<int>& widths, int width);
    void LayOutRows(TabLayout& layout, const std::vector<int>& widths, int width);
    void PaintTab(HDC hdc, int index, RECT rect);
    void PaintArrows(HDC hdc);

    TabLayout layout_;
    bool layoutValid_ = false;
};

}  // namespace platform
