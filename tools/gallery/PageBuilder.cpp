/*
 * Creates the child controls of a gallery page and routes the page's messages to callbacks. A
 * PageBuilder measures the page's client area once, when it is constructed. Make and Label place
 * children in that area. OnCommand, OnNotify and OnMessage store callbacks in a process-wide table
 * keyed by the page window. Dispatch later finds the page there and runs the callback that matches
 * a message, and Forget drops all of the page's entries. The file also holds shared helpers: the
 * program instance, text line and field heights from the system font, and the page list, built
 * once.
 */
#include "GalleryPage.h"

#include "commctrl/Notify.h"

#include <algorithm>

namespace gallery {

namespace {

// One page's callbacks, kept in three tables so that a control id and a message number with the
// same value never collide.
struct Handlers {
    std::map<int, PageBuilder::Handler> commands;
    std::map<int, PageBuilder::Handler> notifications;
    std::map<int, PageBuilder::Handler> messages;
};

std::map<DWORD, Handlers>& AllHandlers()
{
    // Allocated once and never freed, so the table outlives every static destructor.
    static auto* handlers = new std::map<DWORD, Handlers>;
    return *handlers;
}

// The handler a message goes to, or null.
const PageBuilder::Handler* HandlerOf(const Handlers& handlers, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returns a pointer into the map, so the result is only valid until that map entry is replaced
    // or erased.
    auto find = [](const std::map<int, PageBuilder::Handler>& map, int id) {
        auto found = map.find(id);
        return found == map.end() ? nullptr : &found->second;
    };
    // WM_COMMAND and WM_NOTIFY are looked up only by control id, so an OnMessage entry for either
    // of them is never reached.
    switch (message) {
    case WM_COMMAND:
        return find(handlers.commands, LOWORD(wParam));
    case WM_NOTIFY:
        // A notification with no header carries no id, so it gets no handler instead of a null
        // read.
        return lParam ? find(handlers.notifications, static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->idFrom))
                      : nullptr;
    default:
        return find(handlers.messages, static_cast<int>(message));
    }
}

}  // namespace

PageBuilder::PageBuilder(HWND page) : page_(page)
{
    // A client rectangle starts at 0,0, so its right and bottom edges are the page's width and
    // height.
    RECT client{};
    GetClientRect(page, &client);
    width_ = client.right;
    height_ = client.bottom;
}

HWND PageBuilder::Make(const char16_t* className, const char16_t* text, DWORD style, RECT rect, int id,
                       DWORD exStyle)
{
    // Every child gets WS_CHILD and WS_VISIBLE. Its id goes in the menu argument, which is where
    // child windows take it.
    return CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, page_, HMENU(static_cast<DWORD>(id)),
                           HINSTANCE(), nullptr);
}

HWND PageBuilder::Label(const char16_t* text, int x, int y, int right, int id)
{
    return Make(u"STATIC", text, SS_LEFT | SS_NOPREFIX, RECT{x, y, right, y + LineHeight()}, id);
}

void PageBuilder::OnCommand(int id, Handler handler)
{
    // Registering the same id again replaces the earlier callback.
    AllHandlers()[page_.value].commands[id] = std::move(handler);
}

void PageBuilder::OnNotify(int id, Handler handler)
{
    AllHandlers()[page_.value].notifications[id] = std::move(handler);
}

void PageBuilder::OnMessage(UINT message, Handler handler)
{
    AllHandlers()[page_.value].messages[static_cast<int>(message)] = std::move(handler);
}

LRESULT PageBuilder::Dispatch(HWND page, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    auto found = AllHandlers().find(page.value);
    const Handler* handler = found == AllHandlers().end() ? nullptr : HandlerOf(found->second, message, wParam, lParam);
    // With no entry for the page, or no match within it, handled is false and the result is 0.
    handled = handler != nullptr;
    // A copy: the handler may run a modal loop during which the page is rebuilt.
    return handled ? Handler(*handler)(page, wParam, lParam) : 0;
}

void PageBuilder::Forget(HWND page)
{
    AllHandlers().erase(page.value);
}

namespace {
HINSTANCE gInstance;
}  // namespace

HINSTANCE Instance()
{
    return gInstance;
}

void SetInstance(HINSTANCE instance)
{
    gInstance = instance;
}

int LineHeight()
{
    HDC hdc = CreateCompatibleDC(HDC());
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(hdc, &metrics);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    // Builds a memory DC on each call and measures the stock system font. If measuring fails, the
    // zeroed metrics give 0, and the floor of 12 still applies.
    return std::max<int>(metrics.tmHeight, 12);
}

int FieldHeight()
{
    return LineHeight() + 6;
}

const std::vector<PageSpec>& Pages()
{
    // Filled once, on the first call, in the order of these calls; that order is the order of the
    // pages.
    static const std::vector<PageSpec> pages = [] {
        std::vector<PageSpec> all;
        AddStandardPages(all);
        AddMenuPages(all);
        AddCommonPages(all);
        AddBarPages(all);
        AddDialogPages(all);
        return all;
    }();
    return pages;
}

}  // namespace gallery
