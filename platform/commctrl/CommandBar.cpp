// The command bar: a flat toolbar without a divider whose separators can host its menu bar
// and combo boxes (each placeholder separator as wide as what it hosts), with adornments.
//
// Not supported: HINST_COMMCTRL's standard images in CommandBar_AddBitmap, more than one
// menu bar in a bar, CommandBar_AlignAdornments.
#include "commctrl/CommandBar.h"

#include "commctrl/CommandBands.h"
#include "commctrl/ControlProc.h"
#include "commctrl/ToolbarState.h"
#include "user/MenuBar.h"

#include <algorithm>

using platform::MenuBar;
using platform::ToolbarState;

namespace {

constexpr int kComboListHeight = 120;
constexpr int kImageSize = 16;

HWND Create(HINSTANCE instance, HWND parent, int id, DWORD style)
{
    // The control id travels in the menu parameter, as child windows take it. The window gets no
    // WS_VISIBLE, so callers show it themselves.
    HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, u"", WS_CHILD | TBSTYLE_FLAT | CCS_NODIVIDER | style, 0, 0, 0,
                               0, parent, HMENU(static_cast<DWORD>(id)), instance, nullptr);
    ToolbarState* state = ToolbarState::Of(bar);
    // A failed creation gives no toolbar state, so null is returned.
    if (!state)
        return HWND();
    state->SetBitmapSize(kImageSize, kImageSize);
    return bar;
}

bool IsMenuBar(HWND hwnd)
{
    // Class names that do not fit the 16-character buffer come back cut short and fail the
    // comparison. GetClassNameW returns 0 on failure.
    WCHAR name[16] = {};
    return IsWindow(hwnd) && GetClassNameW(hwnd, name, 16) && std::u16string_view(name) == MenuBar::kClassName;
}

int MenuBarIndex(const ToolbarState& state)
{
    // Returns the first button that hosts a menu bar. InsertMenu removes any old menu bar first,
    // so there is at most one.
    for (int i = 0; i < state.Count(); ++i)
        if (IsMenuBar(state.buttons[static_cast<size_t>(i)].hosted))
            return i;
    return -1;
}

// Inserts a separator as wide as the window and lets it host the window.
void Host(ToolbarState& state, HWND window, int width, int position)
{
    TBBUTTON placeholder{};
    // A zero or negative width becomes a 1-wide separator.
    placeholder.iBitmap = std::max(1, width);
    placeholder.fsStyle = TBSTYLE_SEP;
    // A position past the end goes to the end: with 3 buttons, position 0xFFFF becomes index 3.
    int index = std::min(position, state.Count());
    state.Insert(index, placeholder);
    // The hosted window is attached after Insert, at the index that was actually used.
    state.buttons[static_cast<size_t>(index)].hosted = window;
    // The bar is redocked and laid out, then the command bands parent, if any, is relaid out, in
    // that order.
    platform::RedockBar(state.hwnd);
    state.Layout();
    platform::RelayoutCommandBands(GetParent(state.hwnd));
}

// The bar's one menu bar: an old one goes, with the menu the bar loaded for it.
BOOL InsertMenu(ToolbarState& state, HMENU menu, bool owned, WORD button)
{
    int old = MenuBarIndex(state);
    if (old >= 0) {
        state.Delete(old);
        // Deleting the old menu bar moves later buttons down one place. With the old bar at 2 and
        // button 5, position 4 now names the same place.
        if (button > old)
            --button;
    }
    // The menu loaded for the old bar is destroyed. A caller's menu (owned false) is never
    // destroyed.
    if (state.ownMenu)
        DestroyMenu(state.ownMenu);
    state.ownMenu = owned ? menu : HMENU();
    HWND menuBar = MenuBar::Create(state.hwnd, RECT{0, 0, 0, 0}, 0, menu, state.notify);
    if (!menuBar)
        return FALSE;
    SIZE ideal = MenuBar::IdealSize(menuBar);
    // The menu bar gets its ideal size so it matches the width of its placeholder separator.
    MoveWindow(menuBar, 0, 0, ideal.cx, ideal.cy, FALSE);
    Host(state, menuBar, ideal.cx, button);
    return TRUE;
}

// The menu bar into a command bar, its state held alive meanwhile; failure when bar is no
// command bar or menu no menu (a menu loaded for such a bar is destroyed again).
BOOL WithMenu(HWND bar, HMENU menu, bool owned, WORD button)
{
    ToolbarState* state = ToolbarState::Of(bar);
    // On every failure, a menu the bar loaded is destroyed here, so nothing leaks.
    if (!state || !IsMenu(menu)) {
        if (owned && IsMenu(menu))
            DestroyMenu(menu);
        return FALSE;
    }
    // The state is held alive while the menu bar is created and hosted, since the parent may
    // destroy the bar meanwhile.
    return platform::HoldState(*state, [&](ToolbarState& held) { return InsertMenu(held, menu, owned, button); });
}

}  // namespace

namespace platform {

HWND CreateHostedCommandBar(HINSTANCE instance, HWND parent, int id)
{
    // CCS_NOPARENTALIGN and CCS_NORESIZE leave position and size to the host.
    return Create(instance, parent, id, CCS_NOPARENTALIGN | CCS_NORESIZE);
}

}  // namespace platform

HWND CommandBar_Create(HINSTANCE instance, HWND parent, int id)
{
    HWND bar = Create(instance, parent, id, 0);
    // The bar is shown without activating it.
    if (bar)
        ShowWindow(bar, SW_SHOWNA);
    return bar;
}

BOOL CommandBar_Show(HWND bar, BOOL show)
{
    if (!ToolbarState::Of(bar))
        return FALSE;
    ShowWindow(bar, show ? SW_SHOWNA : SW_HIDE);
    return TRUE;
}

int CommandBar_AddBitmap(HWND bar, HINSTANCE instance, int bitmapId, int imageCount, int imageWidth,
                         int imageHeight)
{
    if (!ToolbarState::Of(bar))
        return -1;
    // The image size is set first, so TB_ADDBITMAP cuts the strip into images of that size.
    SendMessageW(bar, TB_SETBITMAPSIZE, 0, MAKELONG(imageWidth, imageHeight));
    TBADDBITMAP strip{instance, static_cast<UINT_PTR>(bitmapId)};
    return static_cast<int>(SendMessageW(bar, TB_ADDBITMAP, static_cast<WPARAM>(imageCount),
                                         reinterpret_cast<LPARAM>(&strip)));
}

HWND CommandBar_InsertComboBox(HWND bar, HINSTANCE instance, int width, UINT style, WORD id, WORD button)
{
    ToolbarState* state = ToolbarState::Of(bar);
    if (!state || width <= 0)
        return HWND();
    // WS_POPUP is stripped and the box is forced to be a visible child of the bar. The height of
    // 120 is the height of its drop-down list.
    HWND combo = CreateWindowExW(0, u"COMBOBOX", u"", (style & ~WS_POPUP) | WS_CHILD | WS_VISIBLE, 0, 0, width,
                                 kComboListHeight, bar, HMENU(static_cast<DWORD>(id)), instance, nullptr);
    if (!combo)
        return HWND();
    // The combo box uses the bar's font.
    SendMessageW(combo, WM_SETFONT, static_cast<WPARAM>(state->Font().value), FALSE);
    platform::HoldState(*state, [&](ToolbarState& held) {
        Host(held, combo, width, button);
        return 0;
    });
    return combo;
}

BOOL CommandBar_InsertMenubar(HWND bar, HINSTANCE instance, WORD menuId, WORD button)
{
    if (!ToolbarState::Of(bar))
        return FALSE;
    return WithMenu(bar, LoadMenuW(instance, MAKEINTRESOURCEW(menuId)), true, button);
}

BOOL CommandBar_InsertMenubarEx(HWND bar, HINSTANCE instance, LPWSTR menuName, WORD button)
{
    if (!ToolbarState::Of(bar))
        return FALSE;
    if (!instance)
        return WithMenu(bar, HMENU(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(menuName))), false, button);
    if (!menuName)
        return FALSE;
    return WithMenu(bar, LoadMenuW(instance, menuName), true, button);
}

BOOL CommandBar_DrawMenuBar(HWND bar, WORD button)
{
    ToolbarState* state = ToolbarState::Of(bar);
    if (!state || !state->IsIndex(button) || !IsMenuBar(state->buttons[button].hosted))
        return FALSE;
    HWND menuBar = state->buttons[button].hosted;
    SIZE ideal = MenuBar::IdealSize(menuBar);
    // The placeholder width (the separator's image value, as Host set iBitmap) is brought up to
    // date for the changed menu, never below 1.
    state->buttons[button].image = std::max<int>(1, ideal.cx);
    InvalidateRect(menuBar, nullptr, TRUE);
    return platform::HoldState(*state, [](ToolbarState& held) {
        held.Layout();
        return TRUE;
    });
}

HMENU CommandBar_GetMenu(HWND bar, WORD button)
{
    ToolbarState* state = ToolbarState::Of(bar);
    if (!state || !state->IsIndex(button) || !IsMenuBar(state->buttons[button].hosted))
        return HMENU();
    return MenuBar::GetMenu(state->buttons[button].hosted);
}

BOOL CommandBar_AddAdornments(HWND bar, DWORD flags, DWORD reserved)
{
    ToolbarState* state = ToolbarState::Of(bar);
    if (!state || reserved != 0)
        return FALSE;
    // flags is captured by value for the held work.
    return platform::HoldState(*state, [flags](ToolbarState& held) {
        held.adornments.Add(flags);
        held.Layout();
        return TRUE;
    });
}

int CommandBar_Height(HWND bar)
{
    RECT rect{};
    // Returns 0 when bar is not a command bar or its rectangle can't be read.
    if (!ToolbarState::Of(bar) || !GetWindowRect(bar, &rect))
        return 0;
    return rect.bottom - rect.top;
}
