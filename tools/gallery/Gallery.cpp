/*
 * Runs the gallery's main window: a full-screen window with a navigation bar of previous,
 * page-list and next controls above one page window. Create registers both window classes, picks
 * the start page, makes the main window, then the navigation, then shows the page, in that order.
 * The Gallery object travels through CreateWindowExW's create parameter into GWLP_USERDATA, where
 * MainProc finds it for commands and resizes. Each shown page is a fresh child window built by its
 * PageSpec. Its messages go through PageBuilder's handler table, and its handlers are forgotten
 * when the window is destroyed.
 */
#include "Gallery.h"

#include "GalleryPage.h"
#include "core/WideText.h"

#include <algorithm>
#include <cwctype>

namespace gallery {

namespace {

constexpr const char16_t* kMainClass = u"Gallery";
constexpr const char16_t* kPageClass = u"GalleryPage";
constexpr int kButtonWidth = 28;
constexpr int kMargin = 2;
constexpr int kTallScreenWidth = 240;

// The bar's height, one field plus a margin above and below; for example, field 20 gives 24.
int BarHeight()
{
    return FieldHeight() + 2 * kMargin;
}

// Compares lengths first, then each character lower-cased, so "list VIEW" matches "List view".
bool SameName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return std::towlower(x) == std::towlower(y);
           });
}

}  // namespace

void Gallery::RegisterClasses()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MainProc;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kMainClass;
    RegisterClassW(&windowClass);
    windowClass.lpfnWndProc = PageProc;
    windowClass.lpszClassName = kPageClass;
    RegisterClassW(&windowClass);
}

bool Gallery::Create(std::u16string_view startPage)
{
    RegisterClasses();
    const std::vector<PageSpec>& pages = Pages();
    // The loop does not stop at a match, so the last page with the name wins. With no match
    // current_ keeps its value.
    for (size_t i = 0; i < pages.size(); ++i) {
        if (SameName(pages[i].name, startPage))
            current_ = static_cast<int>(i);
    }
    window_ = CreateWindowExW(0, kMainClass, u"Gallery", WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                              GetSystemMetrics(SM_CYSCREEN), HWND(), HMENU(), HINSTANCE(), this);
    if (!window_)
        return false;
    MakeNavigation();
    ShowPage(current_);
    return true;
}

void Gallery::MakeNavigation()
{
    // Makes each navigation control as a 10-by-10 child; Layout gives them their real places.
    auto make = [this](const char16_t* className, const char16_t* text, DWORD style, int id) {
        return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 10, 10,
                               window_, HMENU(static_cast<DWORD>(id)), HINSTANCE(), nullptr);
    };
    previous_ = make(u"BUTTON", u"<", BS_PUSHBUTTON, kPrevious);
    pageList_ = make(u"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_VSCROLL, kPageList);
    next_ = make(u"BUTTON", u">", BS_PUSHBUTTON, kNext);
    for (const PageSpec& page : Pages())
        SendMessageW(pageList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(page.name));
    Layout();
}

// The navigation bar across the top, as wide as a tall screen; the list's drop-down
// reaches down over the page.
void Gallery::Layout()
{
    RECT client{};
    GetClientRect(window_, &client);
    int height = FieldHeight();
    int listLeft = 2 * kMargin + kButtonWidth;
    // The bar spans at most 240 pixels. The list is centred between the buttons: listLeft is
    // 2·2+28 = 32, so on a 480-wide screen the list is 240−64 = 176 wide and the next button
    // starts at 210.
    int listWidth = std::min<int>(client.right, kTallScreenWidth) - 2 * listLeft;
    MoveWindow(previous_, kMargin, kMargin, kButtonWidth, height, TRUE);
    // The extra 12 lines set the combo box's drop-down height.
    MoveWindow(pageList_, listLeft, kMargin, listWidth, height + 12 * LineHeight(), TRUE);
    MoveWindow(next_, listLeft + listWidth + kMargin, kMargin, kButtonWidth, height, TRUE);
    if (page_)
        MoveWindow(page_, 0, BarHeight(), client.right, client.bottom - BarHeight(), TRUE);
}

// A page is built afresh each time it is shown, at the size of the screen it is shown on.
void Gallery::ShowPage(int index)
{
    const std::vector<PageSpec>& pages = Pages();
    // Out-of-range indexes are clamped, so −1 shows the first page.
    current_ = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    // Destroying the old page sends its WM_DESTROY, which runs its handlers and then has PageProc
    // forget them.
    if (page_)
        DestroyWindow(page_);
    RECT client{};
    GetClientRect(window_, &client);
    // The page is made hidden and shown only after its build function has placed all its controls.
    page_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, pages[current_].name, WS_CHILD, 0, BarHeight(),
                            client.right, client.bottom - BarHeight(), window_, HMENU(kPage), HINSTANCE(), nullptr);
    PageBuilder builder(page_);
    pages[current_].build(builder);
    ShowWindow(page_, SW_SHOW);
    // Keeps the list's selection matching the page when the buttons change it, and disables each
    // button at its end of the list.
    SendMessageW(pageList_, CB_SETCURSEL, static_cast<WPARAM>(current_), 0);
    EnableWindow(previous_, current_ > 0);
    EnableWindow(next_, current_ + 1 < static_cast<int>(pages.size()));
}

LRESULT Gallery::OnCommand(WORD id, WORD code)
{
    if (id == kPrevious && code == BN_CLICKED)
        ShowPage(current_ - 1);
    else if (id == kNext && code == BN_CLICKED)
        ShowPage(current_ + 1);
    else if (id == kPageList && code == CBN_SELCHANGE)
        ShowPage(static_cast<int>(SendMessageW(pageList_, CB_GETCURSEL, 0, 0)));
    return 0;
}

LRESULT CALLBACK Gallery::MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return 0;
    }
    // Messages before WM_CREATE find no pointer yet, hence the null checks below.
    auto* gallery = reinterpret_cast<Gallery*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_COMMAND:
        return gallery ? gallery->OnCommand(LOWORD(wParam), HIWORD(wParam)) : 0;
    case WM_SIZE:
        // The screen changed size: the page is built again for it.
        if (gallery && gallery->page_) {
            gallery->Layout();
            gallery->ShowPage(gallery->current_);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK Gallery::PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = false;
    LRESULT result = PageBuilder::Dispatch(hwnd, message, wParam, lParam, handled);
    // Forgetting comes after Dispatch, so a page's own WM_DESTROY handler still runs.
    if (message == WM_DESTROY)
        PageBuilder::Forget(hwnd);
    // Messages no handler took go to the default procedure.
    return handled ? result : DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace gallery
