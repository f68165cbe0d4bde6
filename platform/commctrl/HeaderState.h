// The state behind a header control's window, shared by the header's files: items and
// order (HeaderItems.cpp), painting (HeaderPaint.cpp) and the stylus (HeaderInput.cpp).
#pragma once

#include "commctrl/Header.h"
#include "user/ControlState.h"
#include "user/User.h"

#include <string>
#include <vector>

namespace platform {

struct HeaderItem {
    int width = 0;
    std::u16string text;
    HBITMAP bitmap;
    int format = HDF_LEFT;
    LPARAM param = 0;
    int image = 0;
};

class HeaderState : public ControlGuard {
public:
    HeaderState(HWND hwnd, HWND notify) : hwnd(hwnd), notify(notify) {}

    // Items and their order (HeaderItems.cpp).
    int Count() const { return static_cast<int>(items.size()); }
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }
    int Insert(int index, const HDITEMW& item);
    bool Delete(int index);
    bool Get(int index, HDITEMW& item) const;
    bool Set(int index, const HDITEMW& item);
    bool GetOrder(int count, int* order) const;
    bool SetOrder(int count, const int* order);
    int OrderOf(int index) const;
    void MoveToOrder(int index, int position);
    void SetWidth(int index, int width, bool notifyChange);

    // Geometry, in client coordinates (HeaderItems.cpp).
    int Height() const;
    RECT ItemRect(int index) const;
    int HitTest(POINT point, UINT* flags) const;
    bool Layout(HDLAYOUT* layout) const;

    // Painting (HeaderPaint.cpp).
    void Paint(HDC hdc);

    // The stylus (HeaderInput.cpp).
    void OnButtonDown(POINT point, bool doubleTap);
    void OnMouseMove(POINT point);
    void OnButtonUp(POINT point);
    void OnCaptureLost();
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);

    // Sends a header notification to the notify window; returns its answer.
    LRESULT Notify(UINT code, int index, HDITEMW* item) const;
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
    void Redraw() const { InvalidateRect(hwnd, nullptr, TRUE); }

    HWND hwnd;
    HWND notify;
    HFONT font;
    HIMAGELIST images;
    std::vector<HeaderItem> items;
    std::vector<int> order;  // item indexes from left to right

    // What the stylus is doing.
    enum class Mode { None, Pressed, Tracking, Dragging };
    Mode mode = Mode::None;
    int activeItem = -1;     // the item pressed, tracked or dragged
    bool pressedLook = false;
    POINT pressPoint{};
    int trackStartWidth = 0;
    int trackGrab = 0;       // stylus x minus the tracked item's right edge at the press
    int dragX = 0;           // where the dragged item's image is drawn
    int dragGrab = 0;        // stylus x minus the dragged item's left edge at the press
    bool dragRefused = false;

private:
    void PaintItem(HDC hdc, int index, RECT rect, bool pressed);
    void PaintContent(HDC hdc, const HeaderItem& item, RECT rect);
    int DropPosition(int x) const;
    void BeginTrack(int index, POINT point);
    void EndTrack(POINT point, bool cancel);
    void EndDrag(POINT point);
};

}  // namespace platform
