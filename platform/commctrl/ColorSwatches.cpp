// The swatch grid of the colour dialog: each cell a sunken square of its colour, the chosen
// cell framed in black (and dotted inside while the grid has the focus). A tap chooses a
// cell; the arrow keys move the choice through the rows and columns.
//
// Not supported: WM_SETFONT (the grid has no text), scrolling (every cell is shown).
#include "commctrl/ColorSwatches.h"

#include "commctrl/ControlProc.h"
#include "user/PaintWith.h"
#include "user/controls/ControlSupport.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Per-window state of one grid. The destroyed flag read by the handlers comes from ControlGuard,
// since SwatchState declares no such member.
struct SwatchState : ControlGuard {
    explicit SwatchState(HWND window) : hwnd(window) {}

    HWND hwnd;
    // One colour per cell, filled row by row: cell index = row * columns + column. SWM_SETCELLS
    // sizes it to at most 256 cells, all white.
    std::vector<COLORREF> colors;
    // At least 1, because SWM_SETCELLS clamps it, so the divisions in Rows, CellRect and OnKeyDown
    // never divide by zero.
    int columns = 1;
    // Index of the chosen cell, or -1 for none. SWM_SETCELLS resets it to -1 whenever the cells
    // change.
    int selected = -1;
    bool focused = false;
};

using State = ControlState<SwatchState>;

// Ceiling of cells over columns, and never less than 1, so CellRect can divide by it even when the
// grid is empty. For example, 48 cells in 8 columns give (48 + 7) / 8 = 6 rows, and 50 cells give
// 57 / 8 = 7.
int Rows(const SwatchState& grid)
{
    int count = static_cast<int>(grid.colors.size());
    return std::max(1, (count + grid.columns - 1) / grid.columns);
}

// Splits the client area evenly, computing each edge as size * k / n so neighbouring cells share
// edges and rounding leaves no gaps. For example, 100 pixels over 8 columns puts column 3 from 300
// / 8 = 37 to 400 / 8 = 50.
RECT CellRect(const SwatchState& grid, int index)
{
    RECT client{};
    GetClientRect(grid.hwnd, &client);
    int rows = Rows(grid);
    int column = index % grid.columns;
    int row = index / grid.columns;
    return RECT{client.right * column / grid.columns, client.bottom * row / rows,
                client.right * (column + 1) / grid.columns, client.bottom * (row + 1) / rows};
}

// Answers -1 for a point in no cell, such as the unused part of a partly filled last row.
int CellAt(const SwatchState& grid, POINT point)
{
    for (int i = 0; i < static_cast<int>(grid.colors.size()); ++i) {
        RECT cell = CellRect(grid, i);
        if (PtInRect(&cell, point))
            return i;
    }
    return -1;
}

void Notify(SwatchState& grid, WORD code)
{
    // The control ID goes in the low word and the code in the high word, as WM_COMMAND expects. A
    // grid without a parent tells no one.
    HWND parent = GetParent(grid.hwnd);
    if (parent)
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(grid.hwnd), code),
                     static_cast<LPARAM>(grid.hwnd.value));
}

LRESULT OnPaint(SwatchState& grid)
{
    // Each cell is drawn as nested rectangles: the black frame on its outer pixel when chosen, the
    // focus rectangle one pixel in, and the swatch two pixels in. BF_ADJUST shrinks the swatch to
    // the inside of its sunken edge, so the colour fill never covers that edge.
    return PaintWith(grid.hwnd, [&](HDC hdc, const PaintArea& area) {
        RECT client = area.client;
        FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
        for (int i = 0; i < static_cast<int>(grid.colors.size()); ++i) {
            RECT cell = CellRect(grid, i);
            if (i == grid.selected) {
                FrameRect(hdc, &cell, GetSysColorBrush(COLOR_WINDOWTEXT));
                if (grid.focused) {
                    RECT focus = cell;
                    InflateRect(&focus, -1, -1);
                    DrawFocusRect(hdc, &focus);
                }
            }
            RECT swatch = cell;
            InflateRect(&swatch, -2, -2);
            DrawEdge(hdc, &swatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            HBRUSH brush = CreateSolidBrush(grid.colors[static_cast<size_t>(i)]);
            FillRect(hdc, &swatch, brush);
            DeleteObject(brush);
        }
    });
}

void Select(SwatchState& grid, int index, bool notify)
{
    // Out-of-range indexes are ignored; -1 is accepted and clears the choice.
    if (index < -1 || index >= static_cast<int>(grid.colors.size()))
        return;
    grid.selected = index;
    InvalidateRect(grid.hwnd, nullptr, FALSE);
    if (notify && index >= 0)
        Notify(grid, SWN_SELECT);
}

LRESULT OnButtonDown(SwatchState& grid, LPARAM lParam, bool doubleTap)
{
    POINT point = PointFromLParam(lParam);
    int index = CellAt(grid, point);
    if (index < 0)
        return 0;
    // Focus is taken only by a grid with WS_TABSTOP. The focus change runs other windows'
    // handlers, which may destroy this grid, so destroyed is checked before the state is used
    // again.
    if (GetFocus() != grid.hwnd && (GetWindowLongW(grid.hwnd, GWL_STYLE) & WS_TABSTOP))
        SetFocus(grid.hwnd);
    if (grid.destroyed)
        return 0;
    Select(grid, index, true);
    // The SWN_SELECT notification may also destroy the grid, so destroyed is checked again before
    // the double-tap notification.
    if (doubleTap && !grid.destroyed)
        Notify(grid, SWN_DOUBLETAP);
    return 0;
}

// The arrows move within the grid and stop at its edges; with nothing chosen they start
// at the first cell.
LRESULT OnKeyDown(SwatchState& grid, WPARAM key)
{
    int count = static_cast<int>(grid.colors.size());
    if (count == 0)
        return 0;
    int at = grid.selected;
    int next = at;
    // Cell 0 is taken only when the key is an arrow, because of the arrow test below. The right
    // and down moves also check count for a partly filled last row: with 10 cells in 4 columns,
    // cell 9 can move neither right nor down.
    if (at < 0)
        next = 0;
    else if (key == VK_LEFT && at % grid.columns > 0)
        next = at - 1;
    else if (key == VK_RIGHT && at % grid.columns < grid.columns - 1 && at + 1 < count)
        next = at + 1;
    else if (key == VK_UP && at >= grid.columns)
        next = at - grid.columns;
    else if (key == VK_DOWN && at + grid.columns < count)
        next = at + grid.columns;
    bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
    if (arrow && next != at)
        Select(grid, next, true);
    return 0;
}

LRESULT Dispatch(SwatchState& grid, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        return OnPaint(grid);
    case WM_ERASEBKGND:
        // Painting fills the whole background itself, so erasing is skipped to avoid flicker.
        return 1;
    case WM_LBUTTONDOWN:
        return OnButtonDown(grid, lParam, false);
    case WM_LBUTTONDBLCLK:
        return OnButtonDown(grid, lParam, true);
    case WM_KEYDOWN:
        return OnKeyDown(grid, wParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        grid.focused = message == WM_SETFOCUS;
        InvalidateRect(grid.hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // Asks the dialog manager to deliver the arrow keys here rather than use them to move the
        // focus between controls.
        return DLGC_WANTARROWS;
    case SWM_SETCELLS:
        grid.colors.assign(std::min<WPARAM>(wParam, 256), RGB(255, 255, 255));
        grid.columns = std::max(1, static_cast<int>(lParam));
        grid.selected = -1;
        InvalidateRect(grid.hwnd, nullptr, FALSE);
        return 0;
    case SWM_SETCOLOR:
        if (wParam >= grid.colors.size())
            return FALSE;
        grid.colors[wParam] = static_cast<COLORREF>(lParam);
        InvalidateRect(grid.hwnd, nullptr, FALSE);
        return TRUE;
    case SWM_GETCOLOR:
        return wParam < grid.colors.size() ? static_cast<LRESULT>(grid.colors[wParam]) : 0;
    case SWM_SETSELECTION:
        // Casting through INT_PTR makes a -1 sent as WPARAM read as -1, which clears the choice
        // without notifying.
        Select(grid, static_cast<int>(static_cast<INT_PTR>(wParam)), false);
        return 0;
    case SWM_GETSELECTION:
        return grid.selected;
    default:
        return DefWindowProcW(grid.hwnd, message, wParam, lParam);
    }
}

LRESULT SwatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // The state is attached before any later message, which RunOnState then hands to Dispatch.
        State::Attach(hwnd, hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return RunOnState<SwatchState>(hwnd, message, wParam, lParam, Dispatch);
}

}  // namespace

void RegisterColorSwatchesClass()
{
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive, and with it SWN_DOUBLETAP.
    RegisterControlClass(kColorSwatchesClass, SwatchProc, CS_DBLCLKS, State::kExtraBytes);
}

}  // namespace platform
