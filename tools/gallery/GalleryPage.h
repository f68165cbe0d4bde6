// One screen of the gallery: the controls of one kind, built into a page window that fills
// the screen below the gallery's navigation bar. The page window answers its controls'
// commands and notifications through handlers the page registers while it is built.
#pragma once

#include "user/User.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace gallery {

class PageBuilder;

struct PageSpec {
    const char16_t* name;
    void (*build)(PageBuilder& page);
};

// Every page, in the order the gallery shows them.
const std::vector<PageSpec>& Pages();

// The pages of each group (StandardPages.cpp, MenuPages.cpp, CommonPages.cpp, BarPages.cpp,
// DialogPages.cpp).
void AddStandardPages(std::vector<PageSpec>& pages);
void AddMenuPages(std::vector<PageSpec>& pages);
void AddCommonPages(std::vector<PageSpec>& pages);
void AddBarPages(std::vector<PageSpec>& pages);
void AddDialogPages(std::vector<PageSpec>& pages);

// The gallery's module, whose resources hold the property sheet's pages.
HINSTANCE Instance();
void SetInstance(HINSTANCE instance);

// What a page's build function works with: the page window, its size, and helpers that
// make controls and register what they do.
class PageBuilder {
public:
    using Handler = std::function<LRESULT(HWND page, WPARAM wParam, LPARAM lParam)>;

    explicit PageBuilder(HWND page);

    HWND Page() const { return page_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Wide() const { return width_ > 479; }

    // A visible child control of the page; rect in the page's client coordinates.
    HWND Make(const char16_t* className, const char16_t* text, DWORD style, RECT rect, int id = 0,
              DWORD exStyle = 0);
    // A left-aligned label one line high at x, y, as wide as the text needs up to right.
    HWND Label(const char16_t* text, int x, int y, int right, int id = 0);

    // What the page does when a control sends WM_COMMAND or WM_NOTIFY (by the control's
    // identifier), and when the page gets another message (WM_DRAWITEM, WM_HSCROLL,
    // WM_DESTROY...).
    void OnCommand(int id, Handler handler);
    void OnNotify(int id, Handler handler);
    void OnMessage(UINT message, Handler handler);

    // The page window's procedure looks its handlers up here.
    static LRESULT Dispatch(HWND page, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // Forgets a page's handlers when its window goes.
    static void Forget(HWND page);

private:
    HWND page_;
    int width_;
    int height_;
};

// The menu bar's and the task menu's commands, by the names pages report them with
// (MenuPages.cpp).
struct MenuCommand {
    int id;
    const char16_t* name;
};
std::span<const MenuCommand> MenuCommands();

// The menu of a menu bar, and the pop-up menu of a task (MenuPages.cpp); the caller
// destroys them.
HMENU MakeBarMenu();
HMENU MakeTaskMenu();

// The height of one line of the controls' font, and of a one-line control around it.
int LineHeight();
int FieldHeight();

}  // namespace gallery
