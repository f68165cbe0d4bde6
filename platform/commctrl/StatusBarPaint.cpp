// Painting the status bar: the face colour, each part sunken by one pixel (raised with
// SBT_POPOUT, flat with SBT_NOBORDERS) with its text, or one part across the bar in simple
// mode; owner-drawn parts are drawn by the parent (WM_DRAWITEM, ODT_STATIC, the part's
// index and data).
#include "commctrl/StatusBarState.h"

#include "user/OwnerDraw.h"

#include <string_view>

namespace platform {

namespace {

constexpr int kTextIndent = 3;

// The part's edge inside rect; rect shrinks to what is inside the edge.
void DrawPartEdge(HDC hdc, RECT& rect, UINT flags)
{
    if (flags & SBT_NOBORDERS) {
        InflateRect(&rect, -1, -1);
        return;
    }
    DrawEdge(hdc, &rect, (flags & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
}

void DrawSegment(HDC hdc, std::u16string_view text, RECT rect, UINT align)
{
    if (text.empty())
        return;
    DrawTextW(hdc, text.data(), static_cast<int>(text.size()), &rect,
              align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

void StatusBarState::Paint(HDC hdc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(hdc, Font());
    if (simple) {
        PaintPart(hdc, simplePart, SimpleRect(), SB_SIMPLEID);
    } else {
        for (size_t i = 0; i < parts.size() && !destroyed; ++i)
            PaintPart(hdc, parts[i], PartRect(static_cast<int>(i)), static_cast<int>(i));
    }
    SelectObject(hdc, oldFont);
}

void StatusBarState::PaintPart(HDC hdc, const StatusPart& part, RECT rect, int index)
{
    if (rect.right <= rect.left)
        return;
    if (!(part.type & SBT_OWNERDRAW)) {
        DrawStatusTextW(hdc, &rect, part.text.c_str(), part.type);
        return;
    }
    DrawPartEdge(hdc, rect, part.type);
    DRAWITEMSTRUCT draw{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index), ODA_DRAWENTIRE,
                        0, hwnd, hdc, rect, static_cast<ULONG_PTR>(part.data)};
    int saved = SaveDC(hdc);
    SendMessageW(GetParent(hwnd), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    RestoreDC(hdc, saved);
}

}  // namespace platform

void DrawStatusTextW(HDC hdc, LPCRECT rect, LPCWSTR text, UINT flags)
{
    if (!hdc || !rect)
        return;
    RECT inside = *rect;
    platform::DrawPartEdge(hdc, inside, flags);
    if (!text)
        return;
    int saved = SaveDC(hdc);
    IntersectClipRect(hdc, inside.left, inside.top, inside.right, inside.bottom);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    inside.left += platform::kTextIndent;
    inside.right -= platform::kTextIndent;
    std::u16string_view all(text);
    const UINT aligns[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    for (UINT align : aligns) {
        size_t tab = align == DT_RIGHT ? std::u16string_view::npos : all.find(u'\t');
        platform::DrawSegment(hdc, all.substr(0, tab), inside, align);
        if (tab == std::u16string_view::npos)
            break;
        all.remove_prefix(tab + 1);
    }
    RestoreDC(hdc, saved);
}
