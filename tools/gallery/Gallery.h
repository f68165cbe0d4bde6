// The gallery's main window: a navigation bar (the previous page, a drop-down list of the
// pages, the next page) over the current page, which fills the rest of the screen.
#pragma once

#include "user/User.h"

#include <string_view>

namespace gallery {

class Gallery {
public:
    static constexpr int kPrevious = 10;
    static constexpr int kPageList = 11;
    static constexpr int kNext = 12;
    static constexpr int kPage = 20;

    // Makes the main window showing the page with the name (the first page when no page
    // has it); false when the window cannot be made.
    bool Create(std::u16string_view startPage);
    HWND Window() const { return window_; }

private:
    static LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void RegisterClasses();

    void MakeNavigation();
    void Layout();
    void ShowPage(int index);
    LRESULT OnCommand(WORD id, WORD code);

    HWND window_;
    HWND previous_;
    HWND pageList_;
    HWND next_;
    HWND page_;
    int current_ = 0;
};

}  // namespace gallery
