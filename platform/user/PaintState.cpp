// Invalidation: InvalidateRect, ValidateRect, GetUpdateRect, UpdateWindow, RedrawWindow
// (the common flags), and WM_PAINT generation.
//
// Not supported: update regions are kept as one bounding rectangle per window;
// InvalidateRgn, ValidateRgn, GetUpdateRgn; RedrawWindow's region argument and the
// RDW_NOERASE, RDW_NOFRAME, RDW_NOCHILDREN and RDW_INTERNALPAINT flags.
#include "user/PaintState.h"

#include "core/LastError.h"
#include "user/MessageQueue.h"
#include "user/PaintApi.h"
#include "user/Painting.h"
#include "user/WindowTree.h"

namespace platform {

namespace {

// The client area, in window coordinates, leaves a margin on some side: a 100x80 window with
// client {2,20,98,78} has a frame, one with client {0,0,100,80} has none, and InvalidateFrame then
// does nothing.
bool HasFrame(const Window& window)
{
    RECT client = window.ClientInWindow();
    return client.left > 0 || client.top > 0 || client.right < window.Width() || client.bottom < window.Height();
}

}  // namespace

void PaintState::Invalidate(Window& window, const RECT* clientArea, bool erase)
{
    // The desktop always becomes wholly invalid, whatever area or erase flag is passed;
    // NextToPaint paints it directly rather than through WM_PAINT.
    if (Window::IsDesktop(window.handle)) {
        window.needsPaint = true;
        window.updateRect = window.ClientRect();
        return;
    }
    RECT client = window.ClientRect();
    RECT area = client;
    // The area is first clipped to the client rectangle, so a rectangle wholly outside it, or an
    // empty one, changes nothing.
    if (clientArea && !IntersectRect(&area, clientArea, &client))
        return;
    if (IsRectEmpty(&area))
        return;
    // Pending areas merge into one bounding rectangle: {0,0,10,10} and then {50,50,60,60} leave
    // {0,0,60,60} to repaint.
    UnionRect(&window.updateRect, &window.updateRect, &area);
    window.needsPaint = true;
    // Once any call asks for erasing, the request stays until Validate clears it.
    window.needsErase = window.needsErase || erase;
}

void PaintState::InvalidateFrame(Window& window)
{
    if (HasFrame(window))
        window.needsFramePaint = true;
}

void PaintState::InvalidateAll(Window& window)
{
    // Each window reached gets its whole client area marked with erase, plus its frame when it has
    // one.
    WindowTree::ForEachInDrawingOrder(window.handle, [](Window& each) {
        Invalidate(each, nullptr, true);
        InvalidateFrame(each);
    });
}

void PaintState::InvalidateScreen(const RECT& screenArea)
{
    if (IsRectEmpty(&screenArea))
        return;
    // Every shown window that is not being destroyed and whose screen rectangle meets the area
    // gets the overlap.
    WindowTree::ForEachInDrawingOrder(Window::Desktop(), [&](Window& window) {
        if (!IsShownOnScreen(window) || window.destroying)
            return;
        RECT screen = window.ScreenRect();
        RECT overlap;
        if (!IntersectRect(&overlap, &screen, &screenArea))
            return;
        // Invalidate takes client coordinates, so the screen overlap is moved by the client
        // origin.
        POINT origin = window.ClientOrigin();
        OffsetRect(&overlap, -origin.x, -origin.y);
        Invalidate(window, &overlap, true);
        RECT client = window.ClientRect();
        // When the overlap reaches outside the client area it touches the frame too: with the
        // client at origin, an overlap of {-2,-20,50,50} does not fit in the client, so the frame
        // is redrawn as well.
        RECT inner;
        if (!IntersectRect(&inner, &overlap, &client) || !EqualRect(&inner, &overlap))
            InvalidateFrame(window);
    });
}

void PaintState::Validate(Window& window, const RECT* clientArea)
{
    if (clientArea) {
        RECT rest;
        // If SubtractRect succeeds, its result becomes the update area and needsPaint and
        // needsErase stay set; otherwise, and for a null rectangle, the window is validated
        // entirely.
        if (SubtractRect(&rest, &window.updateRect, clientArea)) {
            window.updateRect = rest;
            return;
        }
    }
    window.updateRect = RECT{0, 0, 0, 0};
    window.needsPaint = false;
    window.needsErase = false;
}

HWND PaintState::NextToPaint(DWORD threadId, HWND filter)
{
    HWND found;
    auto desktop = Window::Get(Window::Desktop());
    // The desktop is painted here on every call that finds it invalid, whichever thread asks.
    if (desktop && desktop->needsPaint) {
        Painting::PaintDesktop(*desktop);
        desktop->needsPaint = false;
        desktop->updateRect = RECT{0, 0, 0, 0};
    }
    WindowTree::ForEachInDrawingOrder(Window::Desktop(), [&](Window& window) {
        // After the first match, later windows return at once, so their pending frames are drawn
        // on a later call.
        if (found || window.threadId != threadId || Window::IsDesktop(window.handle) || !window.redraw ||
            !IsShownOnScreen(window))
            return;
        // With a filter, only the filter window and its descendants are considered.
        if (filter && window.handle != filter && !WindowTree::IsDescendant(filter, window.handle))
            return;
        if (window.needsFramePaint) {
            window.needsFramePaint = false;
            Painting::DrawFrame(window);
        }
        // A window between BeginPaint and EndPaint is not handed out again.
        if (window.needsPaint && !window.inPaint)
            found = window.handle;
    });
    return found;
}

void PaintState::AfterPaintMessage(HWND hwnd)
{
    // The whole update area is cleared, whether or not the procedure called BeginPaint.
    if (auto window = Window::Get(hwnd))
        Validate(*window, nullptr);
}

platform::ClipRegion PaintState::VisibleRegion(const Window& window, bool clientOnly)
{
    // The window's own rectangle in screen coordinates, or with clientOnly its client rectangle
    // moved to the screen by the client origin.
    RECT start = window.ScreenRect();
    if (clientOnly) {
        start = window.ClientRect();
        POINT origin = window.ClientOrigin();
        OffsetRect(&start, origin.x, origin.y);
    }
    platform::ClipRegion region(start);
    // A window that is not shown on screen has no visible region.
    if (!IsShownOnScreen(window))
        return platform::ClipRegion();
    // Children cover the client area, except transparent ones (group boxes), which draw
    // only their outline over what lies beneath them.
    for (HWND hwnd : window.children) {
        auto child = Window::Get(hwnd);
        if (child && child->IsVisible() && !(child->exStyle & WS_EX_TRANSPARENT))
            region.Subtract(child->ScreenRect());
    }
    // Each ancestor's client area clips, and the siblings above each level cover, again
    // except transparent ones.
    const Window* level = &window;
    // keep holds the current parent alive so that level stays valid while the walk goes up.
    std::shared_ptr<Window> keep;
    while (auto parent = ParentOf(*level)) {
        RECT parentClient = parent->ClientRect();
        POINT origin = parent->ClientOrigin();
        OffsetRect(&parentClient, origin.x, origin.y);
        region.Intersect(parentClient);
        for (HWND hwnd : parent->children) {
            // Only the siblings listed before this level are subtracted, which this code treats as
            // lying above it.
            if (hwnd == level->handle)
                break;
            auto sibling = Window::Get(hwnd);
            if (sibling && sibling->IsVisible() && !(sibling->exStyle & WS_EX_TRANSPARENT))
                region.Subtract(sibling->ScreenRect());
        }
        keep = parent;
        level = keep.get();
    }
    return region;
}

}  // namespace platform

using platform::PaintState;
using platform::Window;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (!hwnd) {
        // The whole screen, as the platform does for a null window.
        auto desktop = Window::Get(Window::Desktop());
        // A null window invalidates the desktop's whole rectangle on every window that shows part
        // of it.
        PaintState::InvalidateScreen(desktop->rect);
        return TRUE;
    }
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    PaintState::Invalidate(*window, rect, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    PaintState::Validate(*window, rect);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    // An unknown window returns FALSE without setting a last error.
    auto window = Window::Get(hwnd);
    if (!window)
        return FALSE;
    if (rect)
        *rect = window->needsPaint ? window->updateRect : RECT{0, 0, 0, 0};
    // With erase set, a pending erase is done now through WM_ERASEBKGND and not again by the next
    // BeginPaint.
    if (erase && window->needsPaint && window->needsErase) {
        window->needsErase = false;
        platform::Painting::Erase(*window);
    }
    return window->needsPaint ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The window and then its children, each painted at once if it needs it.
    platform::WindowTree::ForEachInDrawingOrder(hwnd, [](Window& each) {
        if (!platform::IsShownOnScreen(each) || !each.redraw)
            return;
        if (each.needsFramePaint) {
            each.needsFramePaint = false;
            platform::Painting::DrawFrame(each);
        }
        // IsWindow is checked again because an earlier WM_PAINT in the same walk can destroy this
        // window.
        if (each.needsPaint && !each.inPaint && IsWindow(each.handle)) {
            SendMessageW(each.handle, WM_PAINT, 0, 0);
            // Validation follows even when the procedure skipped BeginPaint, so the walk never
            // leaves the window pending.
            PaintState::AfterPaintMessage(each.handle);
        }
    });
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    // A null window stands for the desktop.
    auto window = Window::Get(hwnd ? hwnd : Window::Desktop());
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // FIXME: a region is taken as the whole window.
    const RECT* part = region ? nullptr : rect;
    if (flags & RDW_INVALIDATE) {
        if (flags & RDW_ALLCHILDREN) {
            platform::WindowTree::ForEachInDrawingOrder(window->handle, [&](Window& each) {
                // The rectangle is in the top window's client coordinates, so it applies to that
                // window only and descendants are invalidated whole.
                PaintState::Invalidate(each, each.handle == window->handle ? part : nullptr, (flags & RDW_ERASE) != 0);
                if (flags & RDW_FRAME)
                    PaintState::InvalidateFrame(each);
            });
        } else {
            PaintState::Invalidate(*window, part, (flags & RDW_ERASE) != 0);
            if (flags & RDW_FRAME)
                PaintState::InvalidateFrame(*window);
        }
    }
    // Validation runs after invalidation, so when both flags are given it clears what was just
    // marked.
    if (flags & RDW_VALIDATE)
        PaintState::Validate(*window, part);
    // RDW_ERASENOW is handled the same as RDW_UPDATENOW: a full UpdateWindow.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(window->handle);
    return TRUE;
}
