// The state behind a toolbar's window, shared by the toolbar's files: buttons, states,
// images and tooltips (ToolbarButtons.cpp), layout and placement (ToolbarLayout.cpp),
// painting (ToolbarPaint.cpp) and the stylus (ToolbarInput.cpp). A command bar is a
// toolbar whose separators may host windows (its menu bar, combo boxes) and which may carry
// adornments (CommandBar.cpp).
#pragma once

#include "commctrl/Adornments.h"
#include "commctrl/Toolbar.h"
#include "user/ControlState.h"
#include "user/User.h"

#include <string>
#include <vector>

namespace platform {

struct ToolbarButton {
    int image = 0;  // index into the images; a separator's width (0: the usual width)
    int command = 0;
    BYTE state = TBSTATE_ENABLED;
    BYTE style = TBSTYLE_BUTTON;
    DWORD_PTR data = 0;
    INT_PTR string = 0;
    HWND hosted;    // a child shown over this separator, destroyed with the button

    bool IsSeparator() const { return (style & TBSTYLE_SEP) != 0; }
    bool IsHidden() const { return (state & TBSTATE_HIDDEN) != 0; }
    bool IsEnabled() const { return (state & TBSTATE_ENABLED) != 0; }
};

class ToolbarState : public ControlGuard {
public:
    ToolbarState(HWND hwnd, HWND notify) : hwnd(hwnd), notify(notify) {}
    ~ToolbarState();
    ToolbarState(const ToolbarState&) = delete;
    ToolbarState& operator=(const ToolbarState&) = delete;

    // The state of a toolbar window; null for any other window.
    static ToolbarState* Of(HWND hwnd);

    // Buttons, states, images and tooltips (ToolbarButtons.cpp).
    int Count() const { return static_cast<int>(buttons.size()); }
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }
    int IndexOf(int command) const;
    // One button from the library itself, whatever size the program's TBBUTTON has.
    void Insert(int index, const TBBUTTON& added);
    bool AddButtons(int count, const TBBUTTON* added);
    bool InsertButton(int index, const TBBUTTON* added);
    bool Delete(int index);
    bool GetButton(int index, TBBUTTON* out) const;
    // TB_ENABLEBUTTON and its kin: one state bit of the button with the command.
    bool SetStateBit(int command, BYTE bit, bool on);
    LRESULT StateBit(int command, BYTE bit) const;
    bool SetState(int command, BYTE state);
    LRESULT GetState(int command) const;
    int AddBitmap(int count, const TBADDBITMAP* bitmap);
    bool SetBitmapSize(int width, int height);
    bool SetButtonSize(int width, int height);
    HIMAGELIST SetImageList(HIMAGELIST list);
    HIMAGELIST Images() const { return givenImages ? givenImages : ownImages; }
    bool SetTips(int count, const LPWSTR* texts);
    const std::u16string* TipOf(int index) const;
    void SetNotify(HWND window);

    // Layout, in client coordinates (ToolbarLayout.cpp).
    SIZE ButtonSize() const;
    int Height() const;
    RECT ItemRect(int index) const;
    // True when the item lies wholly left of the adornments (or the bar has none): one
    // that does not is neither drawn nor tapped, and a hosted window there is hidden.
    bool Fits(int index) const;
    // The visible button (not a separator) at the point, or -1.
    int ButtonAt(POINT point) const;
    // Puts the hosted windows over their separators and the adornments at the right end.
    void Layout();
    void Dock(WINDOWPOS& pos) const;

    // Painting (ToolbarPaint.cpp).
    void Paint(HDC hdc);

    // The stylus (ToolbarInput.cpp).
    void OnButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void OnButtonUp(POINT point);
    void OnCaptureLost();
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);

    DWORD Style() const { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
    HFONT Font() const { return font ? font : HFONT(static_cast<DWORD>(GetStockObject(SYSTEM_FONT).value)); }
    void Redraw() const { InvalidateRect(hwnd, nullptr, TRUE); }

    HWND hwnd;
    HWND notify;
    HFONT font;
    std::vector<ToolbarButton> buttons;
    std::vector<std::u16string> tips;  // by the order of the buttons that are not separators
    HIMAGELIST ownImages;    // made for TB_ADDBITMAP, destroyed with the toolbar
    HIMAGELIST givenImages;  // TB_SETIMAGELIST's, the caller's
    SIZE bitmapSize{16, 15};
    SIZE buttonSize{0, 0};   // TB_SETBUTTONSIZE's; 0 follows the bitmap size
    UINT structSize = sizeof(TBBUTTON);
    int indent = 0;

    // The command bar's parts.
    HMENU ownMenu;           // a menu the command bar loaded for its menu bar
    Adornments adornments;

    // What the stylus is doing.
    int pressed = -1;        // the button held down, or -1
    bool pressedInside = false;
    HWND tip;                // the tooltip window, made on the first tap-and-hold

private:
    // Unchecks the others of the button's TBSTYLE_GROUP run.
    void CheckInGroup(int index);
    void ShowTip(int index);
    void HideTip();
    void PaintButton(HDC hdc, int index, RECT rect);
    void PaintSeparator(HDC hdc, RECT rect);
    void PaintImage(HDC hdc, const ToolbarButton& button, int x, int y);
};

}  // namespace platform
