// Painting the command bands in the face colour: each band's gripper as two raised vertical
// lines, its image (at its smallest, with RBS_SMARTLABELS) or its label, etched lines
// between the bands of a row and between rows (RBS_BANDBORDERS), and the adornments.
//
// Not supported: band colours and background bitmaps (RBBIM_COLORS, RBBIM_BACKGROUND are
// kept but not drawn), RBS_VERTICALGRIPPER.
#include "commctrl/CommandBandsState.h"

namespace platform {

namespace {

constexpr int kLineWidth = 3;
constexpr int kLineGap = 1;
constexpr int kLineInset = 2;
constexpr int kLead = 2;
constexpr int kGap = 2;

void PaintGripper(HDC hdc, RECT area)
{
    int left = area.left + kLineInset;
    for (int line = 0; line < 2; ++line) {
        RECT raised{left, area.top + kLineInset, left + kLineWidth, area.bottom - kLineInset};
        DrawEdge(hdc, &raised, BDR_RAISEDINNER, BF_RECT);
        left += kLineWidth + kLineGap;
    }
}

}  // namespace

void CommandBandsState::Paint(HDC hdc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(hdc, Font());
    bool borders = (Style() & RBS_BANDBORDERS) != 0;
    for (int i = 0; i < Count(); ++i) {
        const Band& band = bands[static_cast<size_t>(i)];
        if (band.IsHidden())
            continue;
        if (borders && RowSpan(band.row).first != i) {
            RECT line{band.rect.left - 2, band.rect.top + 1, band.rect.left, band.rect.bottom - 1};
            DrawEdge(hdc, &line, EDGE_ETCHED, BF_LEFT);
        }
        PaintBand(hdc, i);
    }
    for (size_t row = 1; borders && row < rowTops.size(); ++row) {
        RECT line{client.left, rowTops[row] - 2, client.right, rowTops[row]};
        DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
    }
    adornments.Paint(hdc, Font());
    SelectObject(hdc, oldFont);
}

void CommandBandsState::PaintBand(HDC hdc, int index)
{
    const Band& band = bands[static_cast<size_t>(index)];
    RECT header = HeaderRect(index);
    int saved = SaveDC(hdc);
    IntersectClipRect(hdc, header.left, header.top, header.right, header.bottom);
    int x = header.left + kLead;
    if (HasGripper(band)) {
        PaintGripper(hdc, GripperRect(index));
        x = GripperRect(index).right;
    }
    bool smart = (Style() & RBS_SMARTLABELS) != 0;
    int width = 0;
    int height = 0;
    if ((!smart || band.minimized) && images && band.image >= 0 && band.image < ImageList_GetImageCount(images) &&
        ImageList_GetIconSize(images, &width, &height)) {
        ImageList_Draw(images, band.image, hdc, x, (header.top + header.bottom - height) / 2, ILD_TRANSPARENT);
        x += width + kGap;
    }
    if ((!smart || !band.minimized) && !band.text.empty()) {
        RECT label{x, header.top, header.right, header.bottom};
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(hdc, band.text.c_str(), static_cast<int>(band.text.size()), &label,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    RestoreDC(hdc, saved);
}

}  // namespace platform
