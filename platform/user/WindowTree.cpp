// The window tree and its queries: GetParent, SetParent, GetWindow, IsChild, GetDlgItem,
// GetDlgCtrlID, EnumWindows, EnumChildWindows, WindowFromPoint, ChildWindowFromPoint.
//
// Not supported: GetAncestor, GetLastActivePopup, GetTopWindow, FindWindowExW.
#include "user/WindowTree.h"

#include "core/LastError.h"
#include "user/PaintState.h"

#include <algorithm>

namespace platform {

// Places the window in its parent's children, where the front is the top of the z-order. Topmost
// windows form a leading band ahead of the plain ones, and the window is kept inside its own band.
void WindowTree::Link(Window& window, HWND insertAfter)
{
    auto parent = Window::Get(window.parent);
    // Without a parent the window is placed nowhere; it is not even removed from any list.
    if (!parent)
        return;
    auto& list = parent->children;
    // Removing first lets re-linking move a window already listed. It also means an insertAfter
    // equal to the window itself is not found and falls back to the top of the band.
    std::erase(list, window.handle);
    auto isTopmost = [](HWND hwnd) {
        auto other = Window::Get(hwnd);
        return other && (other->exStyle & WS_EX_TOPMOST);
    };
    // HWND_TOPMOST and HWND_NOTOPMOST change the window's band and then place it at that band's
    // top.
    if (insertAfter == HWND_TOPMOST)
        window.exStyle |= WS_EX_TOPMOST;
    else if (insertAfter == HWND_NOTOPMOST)
        window.exStyle &= ~WS_EX_TOPMOST;
    bool topmost = (window.exStyle & WS_EX_TOPMOST) != 0;
    // The first slot this window may take and the first it may not.
    auto firstPlain = std::find_if(list.begin(), list.end(), [&](HWND hwnd) { return !isTopmost(hwnd); });
    auto low = topmost ? list.begin() : firstPlain;
    auto high = topmost ? firstPlain : list.end();
    // HWND_TOP, a null handle, HWND_TOPMOST and HWND_NOTOPMOST all end at the top of the band.
    auto where = low;
    // HWND_BOTTOM goes to the bottom of the band only, so a topmost window stays above every plain
    // one.
    if (insertAfter == HWND_BOTTOM) {
        where = high;
    } else if (insertAfter && insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
        auto sibling = std::find(list.begin(), list.end(), insertAfter);
        if (sibling != list.end())
            where = std::clamp(sibling + 1, low, high);
    }
    list.insert(where, window.handle);
}

void WindowTree::Unlink(Window& window)
{
    if (auto parent = Window::Get(window.parent))
        std::erase(parent->children, window.handle);
}

// Climbs parent links while the window is a child and stops below the desktop. A top-level window
// yields itself, and an unknown handle yields null.
HWND WindowTree::TopLevelOf(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    while (window && window->IsChild()) {
        auto up = ParentOf(*window);
        if (!up || Window::IsDesktop(up->handle))
            break;
        window = up;
    }
    return window ? window->handle : HWND();
}

// Strict: a window is not its own descendant. Only the parent links of child windows are followed,
// so an owner and the windows it owns are unrelated here.
bool WindowTree::IsDescendant(HWND ancestor, HWND hwnd)
{
    if (!ancestor)
        return false;
    auto window = Window::Get(hwnd);
    while (window && window->IsChild()) {
        if (window->parent == ancestor)
            return true;
        window = ParentOf(*window);
    }
    return false;
}

std::vector<HWND> WindowTree::Children(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    // A copy is returned, so callers may keep iterating while callbacks change the tree.
    return window ? window->children : std::vector<HWND>();
}

// Visits a window before its children, and the children from back to front, so later visits lie on
// top.
void WindowTree::ForEachInDrawingOrder(HWND root, const std::function<void(Window&)>& visit)
{
    auto window = Window::Get(root);
    if (!window)
        return;
    visit(*window);
    // Copied so that a visit that restacks or removes children does not disturb the loop.
    std::vector<HWND> children = window->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        ForEachInDrawingOrder(*it, visit);
}

namespace {

// A point on a window's frame belongs to the window; one in its client area to the topmost
// child there, else to the window itself.
HWND DeepestAt(const Window& window, POINT screen, const std::vector<HWND>& passed)
{
    // A passed window is never returned itself, but its children may still be.
    bool isPassed = std::find(passed.begin(), passed.end(), window.handle) != passed.end();
    POINT origin = window.ClientOrigin();
    RECT client = window.ClientRect();
    // Child rectangles are compared in the parent's client coordinates.
    POINT local{screen.x - origin.x, screen.y - origin.y};
    if (PtInRect(&client, local)) {
        // Front to back, so the topmost matching child wins. Disabled children are not skipped;
        // only hidden ones and those with WS_EX_TRANSPARENT are.
        for (HWND hwnd : window.children) {
            auto child = Window::Get(hwnd);
            if (!child || !child->IsVisible() || (child->exStyle & WS_EX_TRANSPARENT) || !PtInRect(&child->rect, local))
                continue;
            if (std::find(passed.begin(), passed.end(), hwnd) != passed.end())
                continue;
            if (HWND found = DeepestAt(*child, screen, passed))
                return found;
        }
    }
    // The point is not tested against the window's own rectangle here, because the caller's child
    // test or the desktop root covers that.
    return isPassed ? HWND() : window.handle;
}

}  // namespace

HWND WindowTree::WindowAt(POINT screen)
{
    return WindowAt(screen, {});
}

HWND WindowTree::WindowAt(POINT screen, const std::vector<HWND>& passed)
{
    auto desktop = Window::Get(Window::Desktop());
    // When no other window covers the point, the desktop itself is the result.
    return desktop ? DeepestAt(*desktop, screen, passed) : HWND();
}

std::vector<HWND> WindowTree::OwnedBy(HWND owner)
{
    std::vector<HWND> owned;
    // Only top-level windows are scanned, in z-order.
    for (HWND hwnd : Children(Window::Desktop())) {
        auto window = Window::Get(hwnd);
        if (window && window->owner == owner)
            owned.push_back(hwnd);
    }
    return owned;
}

}  // namespace platform

using platform::Window;
using platform::WindowTree;

HWND GetDesktopWindow()
{
    return Window::Desktop();
}

// A child's parent, or a top-level window's owner.
HWND GetParent(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return HWND();
    }
    return window->IsChild() ? window->parent : window->owner;
}

HWND SetParent(HWND child, HWND newParent)
{
    auto window = Window::Get(child);
    if (!window || Window::IsDesktop(child) || (newParent && !Window::Get(newParent)) ||
        (newParent && (newParent == child || WindowTree::IsDescendant(child, newParent)))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HWND();
    }
    // A null new parent means the desktop.
    HWND target = newParent ? newParent : Window::Desktop();
    HWND old = window->parent;
    bool shown = platform::IsShownOnScreen(*window);
    RECT before = window->ScreenRect();
    // The window is unlinked from the old parent's list before the parent changes, and then linked
    // at the top of its new siblings.
    WindowTree::Unlink(*window);
    window->parent = target;
    WindowTree::Link(*window, HWND_TOP);
    // The old area is repainted if it was on screen, and the whole window and its frame are
    // invalidated in every case.
    if (shown)
        platform::PaintState::InvalidateScreen(before);
    platform::PaintState::Invalidate(*window, nullptr, true);
    platform::PaintState::InvalidateFrame(*window);
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return HWND();
    }
    if (relation == GW_CHILD)
        return window->children.empty() ? HWND() : window->children.front();
    if (relation == GW_OWNER)
        return window->owner;
    // A window without a parent has no siblings, so every sibling relation yields null.
    auto parent = platform::ParentOf(*window);
    if (!parent)
        return HWND();
    const auto& siblings = parent->children;
    auto self = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.empty() ? HWND() : siblings.front();
    case GW_HWNDLAST:
        return siblings.empty() ? HWND() : siblings.back();
    case GW_HWNDNEXT:
        // A window missing from its parent's list has no next or previous sibling.
        return self == siblings.end() || self + 1 == siblings.end() ? HWND() : *(self + 1);
    case GW_HWNDPREV:
        return self == siblings.end() || self == siblings.begin() ? HWND() : *(self - 1);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return HWND();
    }
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    // Counts grandchildren and deeper descendants too, not only direct children.
    return WindowTree::IsDescendant(parent, hwnd) ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    // Only direct child windows are searched, and the first one in z-order with the id wins.
    for (HWND hwnd : WindowTree::Children(dialog)) {
        auto child = Window::Get(hwnd);
        if (child && child->IsChild() && static_cast<int>(child->id) == id)
            return hwnd;
    }
    // A failed search sets ERROR_INVALID_PARAMETER when the dialog exists.
    SetLastError(Window::Get(dialog) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return HWND();
}

int GetDlgCtrlID(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    if (!window || !window->IsChild()) {
        SetLastError(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Top-level windows have no control id; there, 0 is returned with an error.
    return static_cast<int>(window->id);
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam)
{
    if (!callback)
        return FALSE;
    // The top-level windows are a snapshot. Windows destroyed by earlier callbacks are skipped,
    // and a FALSE from the callback stops the walk with FALSE.
    for (HWND hwnd : WindowTree::Children(Window::Desktop()))
        if (IsWindow(hwnd) && !callback(hwnd, lParam))
            return FALSE;
    return TRUE;
}

namespace {

// Depth first: each window comes before its own descendants. A false from any depth stops the
// whole walk.
bool EnumDescendants(HWND parent, WNDENUMPROC callback, LPARAM lParam)
{
    for (HWND hwnd : WindowTree::Children(parent)) {
        if (!IsWindow(hwnd))
            continue;
        if (!callback(hwnd, lParam))
            return false;
        if (!EnumDescendants(hwnd, callback, lParam))
            return false;
    }
    return true;
}

}  // namespace

// Children, each followed by its own descendants, in z-order.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam)
{
    if (!callback)
        return FALSE;
    // A null parent enumerates every window under the desktop.
    return EnumDescendants(parent ? parent : Window::Desktop(), callback, lParam) ? TRUE : FALSE;
}

HWND WindowFromPoint(POINT point)
{
    HWND hwnd = WindowTree::WindowAt(point);
    // A point that only the desktop covers gives null.
    return Window::IsDesktop(hwnd) ? HWND() : hwnd;
}

// The child (or the parent itself) that contains a point of the parent's client area,
// hidden and disabled children included.
HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    auto window = Window::Get(parent);
    if (!window)
        return HWND();
    RECT client = window->ClientRect();
    // The point is in the parent's client coordinates; outside that area the result is null.
    if (!PtInRect(&client, point))
        return HWND();
    // Only direct children are tested, front first. Visibility and WS_EX_TRANSPARENT are not
    // checked here.
    for (HWND hwnd : window->children) {
        auto child = Window::Get(hwnd);
        if (child && PtInRect(&child->rect, point))
            return hwnd;
    }
    return parent;
}
