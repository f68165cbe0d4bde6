// A window: its place in the tree, its styles and geometry, and the state the painting,
// focus and scroll-bar code keeps for it.
#pragma once

#include "user/ScrollBar.h"
#include "user/WindowApi.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class WindowClass;

// Where the non-client parts of a window lie, relative to its top-left corner.
struct FrameLayout {
    int frame = 0;        // border or dialog frame width
    int edge = 0;         // client or static edge width, inside the frame
    RECT caption{};       // empty without WS_CAPTION
    RECT verticalBar{};   // empty without WS_VSCROLL
    RECT horizontalBar{}; // empty without WS_HSCROLL
    RECT corner{};        // between the two bars when both exist
    RECT client{};
};

class Window {
public:
    // The window behind a handle; null for a null, stale or foreign handle. The pointer
    // keeps the object alive while a caller uses it, even if the window is destroyed.
    static std::shared_ptr<Window> Get(HWND hwnd);
    static HWND Add(std::shared_ptr<Window> window);
    static void Remove(HWND hwnd);
    // The root of the tree: its client area is the screen; top-level windows are its children.
    static HWND Desktop();
    static bool IsDesktop(HWND hwnd) { return hwnd && hwnd == Desktop(); }

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool IsVisible() const { return (style & WS_VISIBLE) != 0; }
    bool IsEnabled() const { return (style & WS_DISABLED) == 0; }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    FrameLayout Layout() const;
    // The client area relative to the window's own top-left corner.
    RECT ClientInWindow() const { return Layout().client; }
    // The window's rectangle in screen coordinates and the origin of its client area there.
    RECT ScreenRect() const;
    POINT ClientOrigin() const;
    RECT ClientRect() const;
    // Where a screen point lies on the window: HTCLIENT, HTVSCROLL, HTCAPTION, ...
    LRESULT HitTest(POINT screen) const;

    HWND handle;
    DWORD threadId = 0;
    std::shared_ptr<WindowClass> windowClass;
    HWND parent;                // the desktop for top-level windows
    HWND owner;                 // top-level windows only
    std::vector<HWND> children; // z-order, topmost first
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};                // in the parent's client coordinates
    std::u16string text;
    WNDPROC proc = nullptr;
    HINSTANCE instance;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;            // child windows: the control identifier; else the menu
    std::vector<BYTE> extraBytes;
    std::array<LONG_PTR, 3> dialogSlots{};  // DWL_MSGRESULT, DWL_DLGPROC, DWL_USER
    bool isDialog = false;
    // A stand-in for a window of another process (FindWindowW): never in the tree.
    int foreignPid = 0;
    DWORD foreignHandle = 0;
    bool destroying = false;
    HICON smallIcon;
    HICON bigIcon;
    HFONT font;  // WM_SETFONT of a window whose procedure leaves it to DefWindowProcW

    // Painting: the part of the client area to repaint, in client coordinates.
    RECT updateRect{};
    bool needsPaint = false;
    bool needsErase = false;
    bool needsFramePaint = false;
    bool redraw = true;     // WM_SETREDRAW
    bool inPaint = false;

    ScrollBar verticalBar;
    ScrollBar horizontalBar;
    // The scroll bar part pressed while the stylus is down on it.
    LRESULT trackingHit = HTNOWHERE;
    ScrollBar::Part trackingPart = ScrollBar::Part::None;
    int grabOffset = 0;
    int frameChangeDepth = 0;
};

// Inline helpers for the tree walks every file needs.
std::shared_ptr<Window> ParentOf(const Window& window);
// True when the window and all its ancestors are visible.
bool IsShownOnScreen(const Window& window);

}  // namespace platform
