// The one menu being tracked: its open pop-ups, the selection, and what the stylus and the
// keys do to them while the menu's modal loop runs.
#pragma once

#include "user/MenuLayout.h"
#include "user/MessageQueue.h"

#include <string>
#include <vector>

namespace platform {

class Menu;

// What the tracker asks of a menu bar whose pop-ups it runs (see MenuBar.h).
class MenuBarLink {
public:
    virtual ~MenuBarLink() = default;
    virtual HMENU BarMenu() const = 0;
    // The bar item at a screen point; -1 when the point is not on an item of the bar.
    virtual int BarItemAt(POINT screen) const = 0;
    virtual RECT BarItemRect(int index) const = 0;
    // The item drawn open (sunken), -1 for none.
    virtual void BarOpened(int index) = 0;
};

struct MenuTrackRequest {
    HMENU menu;           // the pop-up (TrackPopupMenu) or the bar's menu
    UINT flags = 0;       // TPM_*
    POINT at{};           // TrackPopupMenu's point
    const RECT* exclude = nullptr;
    HWND owner;           // gets WM_INITMENUPOPUP, WM_MENUSELECT and WM_COMMAND
    MenuBarLink* bar = nullptr;
    int barIndex = 0;     // the bar item whose pop-up opens first
    bool byKey = false;   // opened from the keyboard: the first item is selected
    bool stylusOnBar = false;  // opened by a press on the bar that is still down
};

class MenuTracker {
public:
    // Runs a menu until an item is chosen or it is cancelled; returns the command chosen
    // (0: none). Fails (false, last error set) when another menu is being tracked.
    static bool Run(const MenuTrackRequest& request, UINT& command);
    // The menu being tracked, null when none is.
    static MenuTracker* Current();
    // An item of a menu changed state: open pop-ups showing that menu are drawn again.
    static void MenuChanged(const Menu* menu);

    // The menu's own handling of a message taken from the queue while it is open: keys
    // and the stylus go to the menu, whichever window they were meant for. True when the
    // message was the menu's and must not be dispatched.
    bool FilterMessage(const MSG& msg);
    void Cancel();

    // For tests and scripts: the open pop-up windows, outermost first; the selected item
    // of the innermost one; and the screen rectangle of an open item by its label (the
    // label as shown, without "&").
    std::vector<HWND> OpenWindows() const;
    int SelectedItem() const;
    bool FindItem(const std::u16string& label, RECT& screen) const;

    // The pop-up window's painting.
    void Paint(HWND window, HDC hdc) const;

private:
    struct Level {
        HMENU menu;
        HWND window;
        MenuLayout layout;
        RECT screen{};
        int selected = -1;
    };
    enum class Placement { AtPoint, BelowBarItem, BesideItem };

    explicit MenuTracker(const MenuTrackRequest& request);
    UINT Track();
    void Begin();
    void End();

    bool OpenLevel(HMENU menu, int itemIndex, Placement placement);
    RECT Place(const MenuLayout& layout, Placement placement) const;
    void CloseLevelsFrom(size_t first);
    bool SwitchBar(int index, bool byKey);
    void Select(size_t level, int item, bool byStylus);
    void Activate(size_t level, int item, bool byKey);
    void Choose(UINT command);
    bool OpenSubMenu(size_t level, bool selectFirst);
    std::shared_ptr<Menu> MenuOf(size_t level) const;

    bool OnKey(UINT key);
    bool OnChar(WCHAR ch);
    void MoveSelection(int step);
    int NextBarItem(int step) const;
    void OnStylus(UINT message, POINT screen);
    bool HitItem(POINT screen, size_t& level, int& item) const;
    void Notify(UINT message, WPARAM wParam, LPARAM lParam) const;

    MenuTrackRequest request_;
    std::vector<Level> levels_;
    HWND sink_;
    int barIndex_ = -1;
    bool done_ = false;
    bool ending_ = false;
    UINT chosen_ = 0;
    bool pressed_ = false;     // the stylus is down on the menu
    bool armed_ = false;       // lifting the stylus over an item chooses it
};

}  // namespace platform
