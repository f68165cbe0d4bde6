// The menu bar window ("MenuBar").
//
// Not supported: MF_RIGHTJUSTIFY / MF_HELP items at the right end, bars wider than their
// window (items past the right edge are cut off), mnemonics of bar items with Alt held
// (Alt+letter), WM_SETFONT (the bar draws in the menu font).
#include "user/MenuBar.h"

#include "gdi/Gdi.h"
#include "user/ControlState.h"
#include "user/InputApi.h"
#include "user/Menu.h"
#include "user/MenuPainter.h"
#include "user/MenuTracker.h"
#include "user/PaintApi.h"
#include "user/PaintWith.h"
#include "user/WindowApi.h"
#include "user/WindowClass.h"
#include "user/WindowTree.h"

#include <algorithm>

namespace platform {

namespace {

// Space on each side of a label; a separator takes this width alone and draws nothing.
constexpr int kItemPadding = 6;

// One flag for all bars: true while Alt has gone down and no other key, left press or Alt release
// has come since.
bool gAltAlone = false;

// Needs the exact class name and both visible and enabled; "MenuBar" fits the 16-character buffer.
bool IsVisibleBar(HWND hwnd)
{
    WCHAR name[16];
    return GetClassNameW(hwnd, name, 16) && std::u16string_view(name) == MenuBar::kClassName && IsWindowVisible(hwnd) &&
           IsWindowEnabled(hwnd);
}

// Depth-first in child order, returning the first matching bar; the search stops 32 levels down.
HWND FindBelow(HWND parent, int depth)
{
    if (depth > 32)
        return HWND();
    for (HWND child : WindowTree::Children(parent)) {
        if (IsVisibleBar(child))
            return child;
        if (HWND found = FindBelow(child, depth + 1))
            return found;
    }
    return HWND();
}

// The tracker reaches the bar through these MenuBarLink overrides (request.bar points here). Each
// one recomputes Items(), so answers follow the current menu and client size.
class BarState : public MenuBarLink, public ControlGuard {
public:
    explicit BarState(HWND window) : window_(window) {}

    HMENU BarMenu() const override { return menu; }
    // A point inside the client area but on no item, such as right of the last item, gives -1 as
    // well.
    int BarItemAt(POINT screen) const override
    {
        ScreenToClient(window_, &screen);
        RECT client;
        GetClientRect(window_, &client);
        if (!PtInRect(&client, screen))
            return -1;
        std::vector<RECT> items = Items();
        for (size_t i = 0; i < items.size(); ++i) {
            if (PtInRect(&items[i], screen))
                return static_cast<int>(i);
        }
        return -1;
    }
    // Both corners are mapped to screen coordinates; a bad index maps an empty rectangle at the
    // client origin.
    RECT BarItemRect(int index) const override
    {
        std::vector<RECT> items = Items();
        RECT rect = index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : RECT{};
        MapWindowPoints(window_, HWND(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // UpdateWindow paints at once, so the sunken item shows without waiting for a later WM_PAINT;
    // -1 leaves no item sunken.
    void BarOpened(int index) override
    {
        if (open == index)
            return;
        open = index;
        InvalidateRect(window_, nullptr, TRUE);
        UpdateWindow(window_);
    }

    // The items' rectangles in client coordinates, left to right.
    std::vector<RECT> Items() const
    {
        // Items are measured in a memory DC with the same stock font Paint uses, so hit tests
        // match what is drawn.
        std::vector<RECT> rects;
        auto object = Menu::Get(menu);
        if (!object)
            return rects;
        RECT client;
        GetClientRect(window_, &client);
        HDC hdc = CreateCompatibleDC(HDC());
        HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        int left = 0;
        for (const MenuEntry& entry : object->items) {
            RECT text{0, 0, 0, 0};
            std::u16string label = entry.Label();
            DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &text, DT_CALCRECT | DT_SINGLELINE);
            // Labels 20 and 30 pixels wide give items [0,32) and [32,74); text after a tab is not
            // measured.
            int width = entry.IsSeparator() ? kItemPadding : text.right + 2 * kItemPadding;
            // Items sit one pixel inside the top and bottom of the client area and touch each
            // other horizontally.
            rects.push_back(RECT{left, client.top + 1, left + width, client.bottom - 1});
            left += width;
        }
        SelectObject(hdc, oldFont);
        DeleteDC(hdc);
        return rects;
    }

    HMENU menu;
    HWND notify;
    int open = -1;

private:
    HWND window_;
};

using State = ControlState<BarState>;

void Paint(HWND hwnd, BarState& state)
{
    PaintWith(hwnd, [&](HDC hdc, const PaintArea& area) {
        RECT client = area.client;
        FillRect(hdc, &client, GetSysColorBrush(COLOR_3DFACE));
        HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        SetBkMode(hdc, TRANSPARENT);
        std::vector<RECT> items = state.Items();
        auto menu = Menu::Get(state.menu);
        // Bounded by both lists, which have equal length when the menu did not change between the
        // two lookups.
        for (size_t i = 0; menu && i < items.size() && i < menu->items.size(); ++i) {
            const MenuEntry& entry = menu->items[i];
            if (entry.IsSeparator())
                continue;
            RECT item = items[i];
            bool open = static_cast<int>(i) == state.open;
            // The open item gets a sunken edge and its label moves one pixel right and down so it
            // looks pressed.
            if (open) {
                DrawEdge(hdc, &item, BDR_SUNKENOUTER, BF_RECT);
                OffsetRect(&item, 1, 1);
            }
            // Only MF_GRAYED draws grayed text; an item with MF_DISABLED alone is drawn normally.
            MenuPainter::DrawLabel(hdc, entry.Label(), item, DT_CENTER, GetSysColor(COLOR_MENUTEXT),
                                   (entry.flags & MF_GRAYED) != 0);
        }
        SelectObject(hdc, oldFont);
    });
}

void OnPress(HWND hwnd, BarState& state, LPARAM lParam)
{
    // Coordinates are read as signed 16-bit values so a negative client position stays negative.
    POINT screen{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    ClientToScreen(hwnd, &screen);
    int index = state.BarItemAt(screen);
    // Nothing opens while any menu is already being tracked.
    if (index < 0 || MenuTracker::Current())
        return;
    UINT itemState = GetMenuState(state.menu, static_cast<UINT>(index), MF_BYPOSITION);
    if (itemState == static_cast<UINT>(-1))
        return;
    // A pop-up's state carries its item count in the high byte, where MF_SEPARATOR lies.
    if (itemState & MF_POPUP)
        itemState = LOBYTE(itemState);
    if (itemState & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR))
        return;
    MenuTrackRequest request;
    request.menu = state.menu;
    // A notify window that is no window, including the null default, falls back to the bar's
    // top-level window.
    request.owner = IsWindow(state.notify) ? state.notify : WindowTree::TopLevelOf(hwnd);
    request.bar = &state;
    request.barIndex = index;
    // Marks the stylus as down on the bar, since this request starts from a press.
    request.stylusOnBar = true;
    UINT command = 0;
    // The chosen command is not used here.
    MenuTracker::Run(request, command);
}

LRESULT Dispatch(HWND hwnd, BarState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Paint fills the whole client area itself, so the background is not erased separately.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, state);
        return 0;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so a quick second tap arrives as a double click and is handled as
    // a press.
    case WM_LBUTTONDBLCLK:
        OnPress(hwnd, state, lParam);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// The bar's state stays alive while one of its menus runs, even when the bar is destroyed
// meanwhile: the menu still tells it which item is open.
LRESULT CALLBACK BarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is attached at WM_NCCREATE, before the other messages, so State::Run finds it for
    // them.
    if (message == WM_NCCREATE) {
        State::Attach(hwnd, hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return State::Run(hwnd, message, wParam, lParam,
                      [&](BarState& state) { return Dispatch(hwnd, state, message, wParam, lParam); });
}

}  // namespace

void MenuBar::RegisterClass()
{
    WindowClass::System(kClassName, BarProc, CS_DBLCLKS, State::kExtraBytes);
}

HWND MenuBar::Create(HWND parent, const RECT& rect, int id, HMENU menu, HWND notify)
{
    RegisterClass();
    HWND bar = CreateWindowExW(0, kClassName, u"", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                               rect.bottom - rect.top, parent, HMENU(static_cast<DWORD>(id)), HINSTANCE(), nullptr);
    if (!bar)
        return HWND();
    // A menu that IsMenu rejects makes SetMenu fail; Create still returns the bar.
    SetMenu(bar, menu);
    SetNotifyWindow(bar, notify);
    return bar;
}

bool MenuBar::SetMenu(HWND bar, HMENU menu)
{
    BarState* state = State::Get(bar);
    // A null menu is accepted and clears the bar; the repaint is only queued.
    if (!state || (menu && !IsMenu(menu)))
        return false;
    state->menu = menu;
    InvalidateRect(bar, nullptr, TRUE);
    return true;
}

HMENU MenuBar::GetMenu(HWND bar)
{
    BarState* state = State::Get(bar);
    return state ? state->menu : HMENU();
}

bool MenuBar::SetNotifyWindow(HWND bar, HWND notify)
{
    BarState* state = State::Get(bar);
    if (!state)
        return false;
    state->notify = notify;
    return true;
}

SIZE MenuBar::IdealSize(HWND bar)
{
    BarState* state = State::Get(bar);
    if (!state)
        return SIZE{0, 0};
    std::vector<RECT> items = state->Items();
    HDC hdc = CreateCompatibleDC(HDC());
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(hdc, &metrics);
    SelectObject(hdc, oldFont);
    DeleteDC(hdc);
    // Width ends at the last item's right edge; height is the font height plus 8, but at least 18,
    // e.g. tmHeight 16 gives 24.
    return SIZE{items.empty() ? 0 : items.back().right, std::max<LONG>(18, metrics.tmHeight + 8)};
}

bool MenuBar::ItemRect(HWND bar, int index, RECT& rect)
{
    BarState* state = State::Get(bar);
    if (!state)
        return false;
    std::vector<RECT> items = state->Items();
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return false;
    rect = items[static_cast<size_t>(index)];
    return true;
}

bool MenuBar::Open(HWND bar, int index, bool byKey)
{
    BarState* state = State::Get(bar);
    // A bad menu gives an item count of -1, so every index fails.
    if (!state || index < 0 || index >= GetMenuItemCount(state->menu))
        return false;
    MenuTrackRequest request;
    request.menu = state->menu;
    request.owner = IsWindow(state->notify) ? state->notify : WindowTree::TopLevelOf(bar);
    request.bar = state;
    request.barIndex = index;
    request.byKey = byKey;
    UINT command = 0;
    // Keeps the state alive while the tracker runs, even if the bar is destroyed meanwhile.
    State::Hold hold(*state);
    return MenuTracker::Run(request, command);
}

HWND MenuBar::FindIn(HWND topLevel)
{
    return IsWindow(topLevel) ? FindBelow(topLevel, 0) : HWND();
}

void MenuBar::OnDefaultKey(HWND hwnd, UINT message, WPARAM key, LPARAM flags)
{
    bool open = false;
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        // Bit 30 of a key message's lParam is set when the key was already down, as on autorepeat.
        bool repeat = (flags & 0x40000000) != 0;
        if (key == VK_MENU) {
            // Alt down, Shift down, then an Alt repeat keeps the flag false: a repeat never sets
            // it again, only a fresh press does.
            gAltAlone = gAltAlone || !repeat;
            return;
        }
        gAltAlone = false;
        open = key == VK_F10;
    } else if ((message == WM_KEYUP || message == WM_SYSKEYUP) && key == VK_MENU) {
        // Releasing Alt while the left button is held does not open the bar.
        open = gAltAlone && !(GetKeyState(VK_LBUTTON) & 0x8000);
        gAltAlone = false;
    } else if (message == WM_LBUTTONDOWN) {
        gAltAlone = false;
    }
    if (!open || MenuTracker::Current())
        return;
    HWND bar = FindIn(WindowTree::TopLevelOf(hwnd));
    // Opens the first item that has a pop-up and is neither grayed nor disabled; with no bar the
    // count is -1 and nothing opens.
    int count = GetMenuItemCount(GetMenu(bar));
    for (int i = 0; i < count; ++i) {
        if (GetSubMenu(GetMenu(bar), i) && !(GetMenuState(GetMenu(bar), static_cast<UINT>(i), MF_BYPOSITION) &
                                             (MF_GRAYED | MF_DISABLED))) {
            Open(bar, i, true);
            return;
        }
    }
}

void MenuBar::ForgetAlt()
{
    gAltAlone = false;
}

}  // namespace platform
