// The state behind a command bands window, shared by its files: the bands and their
// descriptions (CommandBandsBands.cpp), rows and layout (CommandBandsLayout.cpp), painting
// (CommandBandsPaint.cpp) and the stylus on grippers (CommandBandsInput.cpp).
#pragma once

#include "commctrl/CommandBands.h"
#include "user/ControlState.h"
#include "user/User.h"

#include <string>
#include <vector>

namespace platform {

struct Band {
    UINT style = 0;
    COLORREF fore = CLR_DEFAULT;
    COLORREF back = CLR_DEFAULT;
    std::u16string text;
    int image = -1;
    HWND child;
    int minChildWidth = 0;
    int minChildHeight = 0;
    int width = 0;           // the width asked for (cx), kept while the band is maximised
    UINT id = 0;
    int idealWidth = 0;
    LPARAM param = 0;
    HBITMAP background;
    bool maximized = false;

    // Where the last layout put it, in client coordinates.
    int row = 0;
    RECT rect{};
    bool minimized = false;  // at its smallest: shows its image instead of its label

    bool IsHidden() const { return (style & RBBS_HIDDEN) != 0; }
};

class CommandBandsState : public ControlGuard {
public:
    CommandBandsState(HWND hwnd, HWND notify) : hwnd(hwnd), notify(notify) {}

    // The state of a command bands window; null for any other window.
    static CommandBandsState* Of(HWND hwnd);

    // Bands and their descriptions (CommandBandsBands.cpp).
    int Count() const { return static_cast<int>(bands.size()); }
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }
    int IndexOf(UINT id) const;
    bool Insert(int index, const REBARBANDINFOW* info);
    bool SetInfo(int index, const REBARBANDINFOW* info);
    bool GetInfo(int index, REBARBANDINFOW* info) const;
    bool Delete(int index);
    bool Move(int from, int to);
    bool Show(int index, bool show);
    void Maximize(int index, bool ideal);
    void Minimize(int index);
    bool RestoreInfo(int index, COMMANDBANDSRESTOREINFO* info) const;
    bool SetBarInfo(const REBARINFO* info);
    bool GetBarInfo(REBARINFO* info) const;

    // Rows and layout, in client coordinates (CommandBandsLayout.cpp).
    void Layout();
    int BarHeight() const;
    int RowCount() const;
    int RowHeight(int row) const;
    // The band's header (border, gripper, image, label): its width, and where its gripper
    // and image sit.
    bool HasGripper(const Band& band) const;
    int HeaderWidth(const Band& band, bool minimized) const;
    int MinWidth(const Band& band) const;
    RECT GripperRect(int index) const;
    RECT HeaderRect(int index) const;
    RECT ChildRect(int index) const;
    int HitTest(POINT point, UINT* flags) const;
    // The first and last band of a row (-1, -1 when there is none).
    std::pair<int, int> RowSpan(int row) const;
    void Dock(WINDOWPOS& pos) const;

    // Painting (CommandBandsPaint.cpp).
    void Paint(HDC hdc);

    // The stylus (CommandBandsInput.cpp).
    void OnButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void OnButtonUp(POINT point);
    void OnCaptureLost();

    // Sends a band notification (NMREBAR for a band, a bare NMHDR for -1); its answer.
    LRESULT Notify(UINT code, int index);
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
    HFONT Font() const { return font ? font : HFONT(static_cast<DWORD>(GetStockObject(SYSTEM_FONT).value)); }
    void Redraw() const { InvalidateRect(hwnd, nullptr, TRUE); }

    HWND hwnd;
    HWND notify;
    HIMAGELIST images;
    HFONT font;
    std::vector<Band> bands;
    Adornments adornments;
    std::vector<int> rowTops;     // where each row starts, from the last layout
    std::vector<int> rowHeights;
    int reportedHeight = 0;  // the height the parent last heard of
    bool layingOut = false;

    // What the stylus is doing.
    enum class Mode { None, Pressed, Dragging, Adorning };
    Mode mode = Mode::None;
    int active = -1;         // the band whose header is pressed or dragged
    POINT pressPoint{};
    int grab = 0;            // stylus x minus the band's left edge at the press

private:
    void ComputeRows(int width);
    void FitRow(int row, int width);
    int BandHeight(const Band& band) const;
    void PlaceChildren();
    void PlaceChild(int index);
    void FreezeRow(int row);
    void DragTo(POINT point);
    void PaintBand(HDC hdc, int index);
};

}  // namespace platform
