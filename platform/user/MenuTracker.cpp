// Tracking a menu: opening pop-ups, selecting, choosing and cancelling.
//
// While a menu is open every key and stylus message is the menu's: Up and Down move the
// selection over the selectable items, Right opens a sub-menu (or, on a menu bar, the next
// bar item), Left closes one (or moves to the previous bar item), Enter chooses, Escape
// closes the innermost pop-up, Alt or F10 cancel; a character chooses the item whose
// mnemonic (else whose first letter) it is. A press selects the item under the stylus and
// opens its sub-menu, lifting the stylus over a command chooses it, and a press outside
// every pop-up (and outside the bar) cancels the menu and goes no further. Separators and
// greyed or disabled items are never selected.
//
// Messages to the owner, unless TPM_NONOTIFY: WM_ENTERMENULOOP, WM_INITMENU, then
// WM_INITMENUPOPUP before each pop-up is shown, WM_MENUSELECT as the selection moves and
// (0xFFFF, null) when the menu closes, WM_EXITMENULOOP, and the chosen command as a posted
// WM_COMMAND (unless TPM_RETURNCMD), so it arrives after the tracking call has returned.
// WM_ENTERMENULOOP and WM_EXITMENULOOP are sent even with TPM_NONOTIFY.
//
// Keys and stylus messages reach the menu through the modal loop's filter step
// (FilterMessage), whichever window they were routed to; a hidden child window of the
// owner's top-level window ("MenuKeys") holds the capture while the menu is open, so that
// a press anywhere on the screen comes to the menu and activates nothing.
//
// Not supported: TPM_RIGHTBUTTON (the stylus is the only button), TPM_VERTICAL exclusion,
// scrolling of pop-ups taller than the screen, WM_MENUCHAR, WM_ENTERIDLE.
#include "user/MenuTracker.h"

#include "core/LastError.h"
#include "user/DisplayLink.h"
#include "user/InputApi.h"
#include "user/Menu.h"
#include "user/MenuBar.h"
#include "user/MenuPainter.h"
#include "user/MenuWindows.h"
#include "user/ModalLoop.h"
#include "user/PaintApi.h"
#include "user/SystemMetrics.h"
#include "user/WindowApi.h"
#include "user/WindowTree.h"

#include <algorithm>
#include <cwctype>

namespace platform {

namespace {

MenuTracker* gCurrent = nullptr;

// How far a sub-menu overlaps the pop-up it opens from.
constexpr int kSubMenuOverlap = 3;

RECT KeptOnScreen(RECT rect)
{
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int left = std::max(0, std::min(static_cast<int>(rect.left), screenWidth - width));
    int top = std::max(0, std::min(static_cast<int>(rect.top), screenHeight - height));
    return RECT{left, top, left + width, top + height};
}

WCHAR FirstLetter(const std::u16string& label)
{
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == u'&' && i + 1 < label.size() && label[i + 1] != u'&')
            continue;
        return static_cast<WCHAR>(std::towlower(label[i]));
    }
    return 0;
}

std::u16string ShownLabel(const std::u16string& label)
{
    std::u16string shown;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == u'&' && i + 1 < label.size())
            ++i;
        shown += label[i];
    }
    return shown;
}

}  // namespace

MenuTracker::MenuTracker(const MenuTrackRequest& request) : request_(request) {}

MenuTracker* MenuTracker::Current()
{
    return gCurrent;
}

bool MenuTracker::Run(const MenuTrackRequest& request, UINT& command)
{
    command = 0;
    if (gCurrent) {
        SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
        return false;
    }
    if (!Menu::Get(request.menu))
        return false;
    if (!IsWindow(request.owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    MenuTracker tracker(request);
    gCurrent = &tracker;
    command = tracker.Track();
    gCurrent = nullptr;
    return true;
}

void MenuTracker::MenuChanged(const Menu* menu)
{
    if (!gCurrent)
        return;
    for (const Level& level : gCurrent->levels_) {
        if (Menu::Get(level.menu).get() == menu)
            InvalidateRect(level.window, nullptr, FALSE);
    }
}

UINT MenuTracker::Track()
{
    Begin();
    bool opened = request_.bar ? SwitchBar(request_.barIndex, request_.byKey)
                               : OpenLevel(request_.menu, 0, Placement::AtPoint);
    if (opened && request_.byKey && !request_.bar)
        MoveSelection(1);
    // Without a screen to look at or a hook to answer, nobody could close the menu.
    bool answerable = !DisplayLink::IsHeadless() || ModalLoopsAreDriven();
    if (opened && answerable && !done_ && IsWindow(sink_)) {
        ModalLoopSteps steps;
        steps.filter = [this](MSG& msg) { return FilterMessage(msg); };
        RunModalLoop(sink_, done_, steps);
    }
    End();
    return chosen_;
}

void MenuTracker::Begin()
{
    MenuBar::ForgetAlt();
    pressed_ = request_.stylusOnBar;
    armed_ = false;
    SendMessageW(request_.owner, WM_ENTERMENULOOP, request_.bar ? FALSE : TRUE, 0);
    Notify(WM_INITMENU, static_cast<WPARAM>(request_.menu.value), 0);
    sink_ = MenuWindows::CreateKeySink(WindowTree::TopLevelOf(request_.owner));
    if (sink_)
        SetCapture(sink_);
}

void MenuTracker::End()
{
    ending_ = true;
    CloseLevelsFrom(0);
    if (request_.bar)
        request_.bar->BarOpened(-1);
    // A press that closed the menu is the menu's to the end of the stroke: the sink keeps
    // the capture and swallows the rest of it, so the lift lands nowhere else.
    if (pressed_ && IsWindow(sink_) && GetCapture() == sink_) {
        MenuWindows::SwallowRestOfStroke(sink_);
    } else {
        if (GetCapture() == sink_)
            ReleaseCapture();
        if (IsWindow(sink_))
            DestroyWindow(sink_);
    }
    Notify(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (IsWindow(request_.owner))
        SendMessageW(request_.owner, WM_EXITMENULOOP, request_.bar ? FALSE : TRUE, 0);
    if (chosen_ && !(request_.flags & (TPM_RETURNCMD | TPM_NONOTIFY)) && IsWindow(request_.owner))
        PostMessageW(request_.owner, WM_COMMAND, MAKEWPARAM(chosen_, 0), 0);
}

void MenuTracker::Notify(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!(request_.flags & TPM_NONOTIFY) && IsWindow(request_.owner))
        SendMessageW(request_.owner, message, wParam, lParam);
}

std::shared_ptr<Menu> MenuTracker::MenuOf(size_t level) const
{
    return level < levels_.size() ? Menu::Get(levels_[level].menu) : nullptr;
}

// Tells the owner, measures, places and shows one pop-up. False when the menu is gone or
// has no items (nothing is shown then).
bool MenuTracker::OpenLevel(HMENU menu, int itemIndex, Placement placement)
{
    Notify(WM_INITMENUPOPUP, static_cast<WPARAM>(menu.value), MAKELPARAM(itemIndex, 0));
    auto object = Menu::Get(menu);
    if (done_ || !object || object->items.empty())
        return false;
    Level level{menu, HWND(), MenuLayout::Measure(*object)};
    level.screen = Place(level.layout, placement);
    level.window = MenuWindows::CreatePopup(request_.owner, level.screen);
    if (!level.window)
        return false;
    levels_.push_back(level);
    ShowWindow(level.window, SW_SHOWNOACTIVATE);
    return true;
}

RECT MenuTracker::Place(const MenuLayout& layout, Placement placement) const
{
    int width = layout.width;
    int height = layout.height;
    if (placement == Placement::BelowBarItem) {
        RECT item = request_.bar->BarItemRect(barIndex_);
        int top = item.bottom + height <= GetSystemMetrics(SM_CYSCREEN) ? item.bottom : item.top - height;
        return KeptOnScreen(RECT{item.left, top, item.left + width, top + height});
    }
    if (placement == Placement::BesideItem) {
        const Level& parent = levels_.back();
        RECT item = parent.layout.items[static_cast<size_t>(parent.selected)];
        int top = parent.screen.top + item.top - MenuLayout::kEdge - MenuLayout::kInset;
        int left = parent.screen.right - kSubMenuOverlap;
        if (left + width > GetSystemMetrics(SM_CXSCREEN))
            left = parent.screen.left - width + kSubMenuOverlap;
        return KeptOnScreen(RECT{left, top, left + width, top + height});
    }
    UINT flags = request_.flags;
    int left = request_.at.x;
    if (flags & TPM_RIGHTALIGN)
        left -= width;
    else if (flags & TPM_CENTERALIGN)
        left -= width / 2;
    int top = request_.at.y;
    if (flags & TPM_BOTTOMALIGN)
        top -= height;
    else if (flags & TPM_VCENTERALIGN)
        top -= height / 2;
    RECT rect{left, top, left + width, top + height};
    RECT overlap;
    if (request_.exclude && IntersectRect(&overlap, &rect, request_.exclude)) {
        // Below the excluded area, or above it when there is no room below.
        top = request_.exclude->bottom + height <= GetSystemMetrics(SM_CYSCREEN) ? request_.exclude->bottom
                                                                                  : request_.exclude->top - height;
        rect = RECT{left, top, left + width, top + height};
    }
    return KeptOnScreen(rect);
}

void MenuTracker::CloseLevelsFrom(size_t first)
{
    while (levels_.size() > first) {
        HWND window = levels_.back().window;
        levels_.pop_back();
        if (IsWindow(window))
            DestroyWindow(window);
    }
}

// Opens the pop-up of a bar item in place of whatever was open. Bar items without a
// pop-up are commands: chosen at once.
bool MenuTracker::SwitchBar(int index, bool byKey)
{
    CloseLevelsFrom(0);
    barIndex_ = index;
    request_.bar->BarOpened(index);
    HMENU bar = request_.bar->BarMenu();
    HMENU popup = GetSubMenu(bar, index);
    if (!popup) {
        UINT command = GetMenuItemID(bar, index);
        if (command != static_cast<UINT>(-1) && (GetMenuState(bar, static_cast<UINT>(index), MF_BYPOSITION) &
                                                 (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) == 0)
            Choose(command);
        else
            Cancel();
        return true;
    }
    bool opened = OpenLevel(popup, index, Placement::BelowBarItem);
    if (opened && byKey)
        MoveSelection(1);
    // A bar item whose pop-up is empty stays open, so Left and Right still move on.
    return true;
}

void MenuTracker::Select(size_t level, int item, bool byStylus)
{
    if (level >= levels_.size())
        return;
    Level& open = levels_[level];
    auto menu = MenuOf(level);
    if (!menu)
        return;
    if (item >= 0 && (static_cast<size_t>(item) >= menu->items.size() || !menu->items[item].IsSelectable()))
        item = -1;
    if (open.selected == item)
        return;
    auto invalidate = [&](int index) {
        if (index >= 0 && static_cast<size_t>(index) < open.layout.items.size())
            InvalidateRect(open.window, &open.layout.items[static_cast<size_t>(index)], FALSE);
    };
    invalidate(open.selected);
    open.selected = item;
    invalidate(item);
    if (item < 0)
        return;
    const MenuEntry& entry = menu->items[static_cast<size_t>(item)];
    UINT flags = (entry.flags & 0xFFFF) | (byStylus ? MF_MOUSESELECT : 0);
    Notify(WM_MENUSELECT, MAKEWPARAM(entry.IsPopup() ? static_cast<UINT>(item) : entry.command, flags),
           static_cast<LPARAM>(open.menu.value));
}

bool MenuTracker::OpenSubMenu(size_t level, bool selectFirst)
{
    auto menu = MenuOf(level);
    int item = level < levels_.size() ? levels_[level].selected : -1;
    if (!menu || item < 0 || static_cast<size_t>(item) >= menu->items.size() || !menu->items[item].IsPopup())
        return false;
    CloseLevelsFrom(level + 1);
    if (!OpenLevel(menu->items[static_cast<size_t>(item)].popup, item, Placement::BesideItem))
        return false;
    if (selectFirst)
        MoveSelection(1);
    return true;
}

// Enter, a mnemonic or a tap on an item: a sub-menu opens, a command is chosen.
void MenuTracker::Activate(size_t level, int item, bool byKey)
{
    Select(level, item, !byKey);
    auto menu = MenuOf(level);
    if (!menu || levels_[level].selected < 0)
        return;
    const MenuEntry& entry = menu->items[static_cast<size_t>(levels_[level].selected)];
    if (entry.IsPopup())
        OpenSubMenu(level, byKey);
    else
        Choose(entry.command);
}

void MenuTracker::Choose(UINT command)
{
    chosen_ = command;
    done_ = true;
}

void MenuTracker::Cancel()
{
    if (ending_)
        return;
    chosen_ = 0;
    done_ = true;
}

std::vector<HWND> MenuTracker::OpenWindows() const
{
    std::vector<HWND> windows;
    for (const Level& level : levels_)
        windows.push_back(level.window);
    return windows;
}

int MenuTracker::SelectedItem() const
{
    return levels_.empty() ? -1 : levels_.back().selected;
}

bool MenuTracker::FindItem(const std::u16string& label, RECT& screen) const
{
    for (size_t i = levels_.size(); i-- > 0;) {
        auto menu = MenuOf(i);
        size_t count = menu ? std::min(menu->items.size(), levels_[i].layout.items.size()) : 0;
        for (size_t item = 0; item < count; ++item) {
            if (menu->items[item].IsSeparator() || ShownLabel(menu->items[item].Label()) != label)
                continue;
            screen = levels_[i].layout.items[item];
            OffsetRect(&screen, levels_[i].screen.left, levels_[i].screen.top);
            return true;
        }
    }
    return false;
}

void MenuTracker::Paint(HWND window, HDC hdc) const
{
    for (const Level& level : levels_) {
        if (level.window != window)
            continue;
        if (auto menu = Menu::Get(level.menu))
            MenuPainter::Paint(hdc, *menu, level.layout, level.selected);
    }
}

bool MenuTracker::FilterMessage(const MSG& msg)
{
    if (done_)
        return false;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return OnKey(static_cast<UINT>(msg.wParam));
    case WM_CHAR:
    case WM_SYSCHAR:
        return OnChar(static_cast<WCHAR>(msg.wParam));
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_DEADCHAR:
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        POINT screen{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
        ClientToScreen(msg.hwnd, &screen);
        OnStylus(msg.message, screen);
        return true;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_CONTEXTMENU:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCLBUTTONUP:
    case WM_NCMOUSEMOVE:
        return true;
    default:
        return false;
    }
}

bool MenuTracker::OnKey(UINT key)
{
    size_t innermost = levels_.empty() ? 0 : levels_.size() - 1;
    int barCount = request_.bar ? GetMenuItemCount(request_.bar->BarMenu()) : 0;
    if (barCount > 0 && NextBarItem(1) == barIndex_)
        barCount = 0;  // no other bar item to move to
    switch (key) {
    case VK_UP:
        MoveSelection(-1);
        break;
    case VK_DOWN:
        MoveSelection(1);
        break;
    case VK_RIGHT:
        if (!OpenSubMenu(innermost, true) && barCount > 0)
            SwitchBar(NextBarItem(1), true);
        break;
    case VK_LEFT:
        if (levels_.size() > 1)
            CloseLevelsFrom(levels_.size() - 1);
        else if (barCount > 0)
            SwitchBar(NextBarItem(-1), true);
        break;
    case VK_RETURN:
        if (!levels_.empty() && levels_.back().selected >= 0)
            Activate(innermost, levels_.back().selected, true);
        break;
    case VK_ESCAPE:
        if (levels_.size() > 1)
            CloseLevelsFrom(levels_.size() - 1);
        else
            Cancel();
        break;
    case VK_MENU:
    case VK_F10:
        Cancel();
        break;
    default:
        break;
    }
    return true;
}

// The item whose mnemonic is the character is chosen; without mnemonics, the first letters
// move the selection, and choose when only one item starts with it.
bool MenuTracker::OnChar(WCHAR ch)
{
    if (levels_.empty() || ch < u' ')
        return true;
    auto menu = MenuOf(levels_.size() - 1);
    if (!menu)
        return true;
    WCHAR wanted = static_cast<WCHAR>(std::towlower(ch));
    size_t level = levels_.size() - 1;
    std::vector<int> matches;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        if (menu->items[i].IsSelectable() && menu->items[i].Mnemonic() == wanted)
            matches.push_back(static_cast<int>(i));
    }
    if (matches.empty()) {
        for (size_t i = 0; i < menu->items.size(); ++i) {
            if (menu->items[i].IsSelectable() && FirstLetter(menu->items[i].Label()) == wanted)
                matches.push_back(static_cast<int>(i));
        }
    }
    if (matches.size() == 1) {
        Activate(level, matches.front(), true);
    } else if (!matches.empty()) {
        auto next = std::upper_bound(matches.begin(), matches.end(), levels_[level].selected);
        Select(level, next == matches.end() ? matches.front() : *next, false);
    }
    return true;
}

// The next bar item with an enabled pop-up, round the end; the arrows do not fire the
// commands of the bar itself.
int MenuTracker::NextBarItem(int step) const
{
    HMENU bar = request_.bar->BarMenu();
    int count = GetMenuItemCount(bar);
    for (int n = 1; n < count; ++n) {
        int candidate = ((barIndex_ + step * n) % count + count) % count;
        if (GetSubMenu(bar, candidate) &&
            !(GetMenuState(bar, static_cast<UINT>(candidate), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
            return candidate;
    }
    return barIndex_;
}

// The next selectable item of the innermost pop-up, round the end.
void MenuTracker::MoveSelection(int step)
{
    if (levels_.empty())
        return;
    size_t level = levels_.size() - 1;
    auto menu = MenuOf(level);
    if (!menu || menu->items.empty())
        return;
    int count = static_cast<int>(menu->items.size());
    int current = levels_[level].selected;
    int start = current < 0 ? (step > 0 ? -1 : count) : current;
    for (int n = 1; n <= count; ++n) {
        int candidate = ((start + step * n) % count + count) % count;
        if (menu->items[static_cast<size_t>(candidate)].IsSelectable()) {
            Select(level, candidate, false);
            return;
        }
    }
}

bool MenuTracker::HitItem(POINT screen, size_t& level, int& item) const
{
    for (size_t i = levels_.size(); i-- > 0;) {
        if (!PtInRect(&levels_[i].screen, screen))
            continue;
        level = i;
        item = levels_[i].layout.ItemAt(POINT{screen.x - levels_[i].screen.left, screen.y - levels_[i].screen.top});
        return true;
    }
    return false;
}

void MenuTracker::OnStylus(UINT message, POINT screen)
{
    bool press = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
    if (message == WM_MOUSEMOVE && !pressed_)
        return;
    if (press) {
        pressed_ = true;
        armed_ = true;
    }
    size_t level = 0;
    int item = -1;
    if (HitItem(screen, level, item)) {
        if (item < 0)
            return;
        bool newItem = levels_[level].selected != item;
        if (message == WM_MOUSEMOVE && request_.stylusOnBar && newItem)
            armed_ = true;
        if (message == WM_LBUTTONUP) {
            pressed_ = false;
            if (armed_)
                Activate(level, item, false);
            return;
        }
        if (newItem || press) {
            CloseLevelsFrom(level + 1);
            Select(level, item, true);
            OpenSubMenu(level, false);
        }
        return;
    }
    int barItem = request_.bar ? request_.bar->BarItemAt(screen) : -1;
    if (barItem >= 0) {
        if (press && barItem == barIndex_)
            Cancel();
        else if (barItem != barIndex_ && (press || message == WM_MOUSEMOVE))
            SwitchBar(barItem, false);
    } else if (press) {
        Cancel();
    }
    if (message == WM_LBUTTONUP)
        pressed_ = false;
}

}  // namespace platform
