// Painting the tab control in the raised style: the display area framed by a raised edge,
// each tab raised on three sides with its image and text (cut with an ellipsis where the
// tab is too narrow), the selected tab larger and open into the display area, a focus
// rectangle on it while the control has the focus, and the scroll arrows of a line of tabs
// that does not fit.
//
// Not supported: TCS_OWNERDRAWFIXED (WM_DRAWITEM), TCS_HOTTRACK, TCIS_HIGHLIGHTED's look,
// TCS_FLATBUTTONS, the look of TCS_BUTTONS.
#include "commctrl/TabControlState.h"

#include "commctrl/ImageList.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kLift = 2;
constexpr int kSide = 2;
constexpr int kImageGap = 3;

// A tab's edges: raised on the left, top and right, the two top corners cut.
void DrawTabEdges(HDC hdc, RECT rect)
{
    DrawEdge(hdc, &rect, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_MIDDLE);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    RECT corner{rect.left, rect.top, rect.left + 1, rect.top + 1};
    FillRect(hdc, &corner, face);
    corner = RECT{rect.right - 1, rect.top, rect.right, rect.top + 1};
    FillRect(hdc, &corner, face);
}

}  // namespace

// The image and text of a tab, centred together in the content rectangle.
void TabControlState::PaintTab(HDC hdc, int index, RECT rect)
{
    const TabItem& item = items[static_cast<size_t>(index)];
    RECT content{rect.left + padding.cx, rect.top, rect.right - padding.cx, rect.bottom};
    SIZE image = ImageSizeOf(images);
    bool hasImage = item.image >= 0 && image.cx > 0;
    SIZE text{0, 0};
    if (!item.text.empty())
        GetTextExtentPoint32W(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &text);
    int used = (hasImage ? image.cx + (item.text.empty() ? 0 : kImageGap) : 0) + text.cx;
    int x = content.left + std::max(0, (static_cast<int>(content.right - content.left) - used) / 2);
    if (hasImage) {
        ImageList_Draw(images, item.image, hdc, x, rect.top + (rect.bottom - rect.top - image.cy) / 2, ILD_TRANSPARENT);
        x += image.cx + kImageGap;
    }
    RECT label{x, content.top, content.right, content.bottom};
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &label,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void TabControlState::PaintArrows(HDC hdc)
{
    const TabLayout& layout = Layout();
    RECT left = layout.leftArrow;
    RECT right = layout.rightArrow;
    DrawFrameControl(hdc, &left, DFC_SCROLL,
                     DFCS_SCROLLLEFT | (CanScroll(-1) ? 0 : DFCS_INACTIVE) | (pressedArrow < 0 ? DFCS_PUSHED : 0));
    DrawFrameControl(hdc, &right, DFC_SCROLL,
                     DFCS_SCROLLRIGHT | (CanScroll(1) ? 0 : DFCS_INACTIVE) | (pressedArrow > 0 ? DFCS_PUSHED : 0));
}

void TabControlState::Paint(HDC hdc)
{
    const TabLayout layout = Layout();
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(hdc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    int saved = SaveDC(hdc);
    IntersectClipRect(hdc, 0, 0, layout.clipRight, client.bottom);
    for (int i = 0; i < Count(); ++i) {
        RECT rect = layout.rects[static_cast<size_t>(i)];
        if (i == selected || rect.right <= 0 || rect.left >= layout.clipRight)
            continue;
        DrawTabEdges(hdc, rect);
        PaintTab(hdc, i, rect);
    }
    RestoreDC(hdc, saved);
    RECT frame{0, layout.areaHeight, client.right, client.bottom};
    DrawEdge(hdc, &frame, EDGE_RAISED, BF_RECT);
    if (IsIndex(selected)) {
        saved = SaveDC(hdc);
        IntersectClipRect(hdc, 0, 0, layout.clipRight, client.bottom);
        RECT rect = layout.rects[static_cast<size_t>(selected)];
        RECT raised{rect.left - kSide, rect.top - kLift, rect.right + kSide, layout.areaHeight + 2};
        DrawTabEdges(hdc, raised);
        RECT content{rect.left, rect.top - 1, rect.right, rect.bottom - 1};
        PaintTab(hdc, selected, content);
        if (hasFocus) {
            RECT focus = content;
            InflateRect(&focus, -2, -2);
            DrawFocusRect(hdc, &focus);
        }
        RestoreDC(hdc, saved);
    }
    if (layout.scrolls)
        PaintArrows(hdc);
    SelectObject(hdc, oldFont);
}

}  // namespace platform
