// The state behind a status bar's window, shared by its files: parts, texts and placement
// (StatusBar.cpp) and painting (StatusBarPaint.cpp).
#pragma once

#include "commctrl/StatusBar.h"
#include "user/ControlState.h"
#include "user/User.h"

#include <string>
#include <vector>

namespace platform {

struct StatusPart {
    int right = -1;  // right edge in client coordinates; -1 reaches the window's right edge
    std::u16string text;
    UINT type = 0;   // SBT_NOBORDERS, SBT_POPOUT, SBT_OWNERDRAW
    LPARAM data = 0; // what an owner-drawn part was given instead of text
};

class StatusBarState : public ControlGuard {
public:
    explicit StatusBarState(HWND hwnd) : hwnd(hwnd), parts(1) {}

    // Parts and texts (StatusBar.cpp).
    bool SetParts(int count, const int* edges);
    int GetParts(int count, int* edges) const;
    StatusPart* Part(UINT index);
    bool SetText(UINT index, UINT type, LPARAM text);
    LRESULT GetText(UINT index, LPWSTR buffer) const;
    LRESULT GetTextLength(UINT index) const;
    void SetSimple(bool on);

    // Geometry, in client coordinates (StatusBar.cpp).
    int Height() const;
    RECT PartRect(int index) const;
    RECT SimpleRect() const;
    int PartAt(POINT point) const;
    // Moves the bar to its place in the parent (unless its styles keep it where it is).
    void Dock(WINDOWPOS& pos) const;
    void Redock();

    // Painting (StatusBarPaint.cpp).
    void Paint(HDC hdc);

    DWORD Style() const { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
    HGDIOBJ Font() const { return font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT); }
    void Redraw() const { InvalidateRect(hwnd, nullptr, TRUE); }

    HWND hwnd;
    HFONT font;
    std::vector<StatusPart> parts;
    StatusPart simplePart;
    bool simple = false;
    int minHeight = 0;       // SB_SETMINHEIGHT: the least height of the text area

private:
    void PaintPart(HDC hdc, const StatusPart& part, RECT rect, int index);
    const StatusPart* PartForRead(UINT index) const;
};

}  // namespace platform
