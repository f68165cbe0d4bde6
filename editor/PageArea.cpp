/*
 * Computes the rectangles in which page-filling windows sit.
 */
#include "editor/PageArea.h"

#include "app/Screen.h"
#include "user/User.h"

namespace {

constexpr int kSideMargin = 6;
constexpr int kTopMargin = 4;
constexpr int kTallBottomMargin = 4;
constexpr int kShortBottomMargin = 60;

}  // namespace

RECT PageContentRect(HWND page)
{
    RECT area{};
    GetClientRect(page, &area);
    area.left += kSideMargin;
    area.right -= kSideMargin;
    area.top += kTopMargin;
    // Example: a 240 by 200 client on a short screen gives left 6, right 234, top 4 and bottom
    // 140.
    area.bottom -= IsTallScreen() ? kTallBottomMargin : kShortBottomMargin;
    return area;
}

void FitToPage(HWND page, HWND window)
{
    if (!window)
        return;
    RECT area{};
    GetClientRect(page, &area);
    // Unlike PageContentRect, the margin is 6 on all four sides, with no case for screen height.
    MoveWindow(window, area.left + kSideMargin, area.top + kSideMargin, area.right - area.left - 2 * kSideMargin,
               area.bottom - area.top - 2 * kSideMargin, TRUE);
}
