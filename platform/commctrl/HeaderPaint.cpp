// Painting the header: raised items in the face colour, each with its image at the left, its
// title cut with an ellipsis where it does not fit, and its bitmap left of the title or, with
// HDF_BITMAP_ON_RIGHT, right of it; the tapped item sunken; while an item is dragged, its
// copy under the stylus and a mark where it would land.
//
// Not supported: HDS_HOTTRACK's hot look, HDF_RTLREADING, filter bars.
#include "commctrl/HeaderState.h"

#include "commctrl/ImageList.h"
#include "user/OwnerDraw.h"

#include <algorithm>

namespace platform {

namespace {

// Inside an item: the edge and a little air on each side, and between its parts.
constexpr int kMargin = 4;
constexpr int kGap = 3;

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

void DrawBitmapAt(HDC hdc, HBITMAP bitmap, int x, int y, SIZE size)
{
    HDC source = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(hdc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

}  // namespace

void HeaderState::Paint(HDC hdc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(hdc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    int left = 0;
    for (int index : order) {
        int width = items[static_cast<size_t>(index)].width;
        if (width > 0)
            PaintItem(hdc, index, RECT{left, 0, left + width, client.bottom},
                      mode == Mode::Pressed && pressedLook && index == activeItem);
        left += width;
    }
    if (left < client.right) {
        RECT filler{left, 0, client.right, client.bottom};
        DrawEdge(hdc, &filler, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    if (mode == Mode::Dragging && IsIndex(activeItem)) {
        int width = items[static_cast<size_t>(activeItem)].width;
        PaintItem(hdc, activeItem, RECT{dragX, 0, dragX + width, client.bottom}, false);
        int slot = DropPosition(dragX + dragGrab);
        int markX = 0;
        for (int position = 0; position < slot; ++position)
            markX += items[static_cast<size_t>(order[static_cast<size_t>(position)])].width;
        RECT mark{std::max(0, markX - 1), 0, std::max(0, markX - 1) + 2, client.bottom};
        FillRect(hdc, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    SelectObject(hdc, oldFont);
}

void HeaderState::PaintItem(HDC hdc, int index, RECT rect, bool pressed)
{
    const HeaderItem& item = items[static_cast<size_t>(index)];
    if (item.format & HDF_OWNERDRAW) {
        DRAWITEMSTRUCT draw{ODT_HEADER, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index),
                            ODA_DRAWENTIRE, pressed ? ODS_SELECTED : 0u, hwnd, hdc, rect,
                            static_cast<ULONG_PTR>(item.param)};
        int saved = SaveDC(hdc);
        SendMessageW(notify, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        RestoreDC(hdc, saved);
        return;
    }
    RECT edge = rect;
    if (pressed)
        DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_MIDDLE);
    else
        DrawEdge(hdc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    if (pressed)
        OffsetRect(&rect, 1, 1);
    int saved = SaveDC(hdc);
    IntersectClipRect(hdc, rect.left, rect.top, rect.right, rect.bottom);
    PaintContent(hdc, item, rect);
    RestoreDC(hdc, saved);
}

// Lays out image, title and bitmap as one group aligned as the format says; the title takes
// what room is left. An image wider than the item is centred on it instead.
void HeaderState::PaintContent(HDC hdc, const HeaderItem& item, RECT rect)
{
    int imageWidth = 0;
    int imageHeight = 0;
    bool hasImage = (item.format & HDF_IMAGE) && images && item.image >= 0 &&
                    item.image < ImageList_GetImageCount(images) &&
                    ImageList_GetIconSize(images, &imageWidth, &imageHeight);
    SIZE bitmap = (item.format & HDF_BITMAP) ? BitmapSize(item.bitmap) : SIZE{0, 0};
    bool hasText = (item.format & HDF_STRING) && !item.text.empty();
    SIZE text{0, 0};
    if (hasText)
        GetTextExtentPoint32W(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &text);
    int width = rect.right - rect.left;
    int middle = (rect.top + rect.bottom) / 2;
    if (hasImage && imageWidth + 2 * kMargin > width) {
        ImageList_Draw(images, item.image, hdc, rect.left + (width - imageWidth) / 2, middle - imageHeight / 2,
                       ILD_NORMAL);
        return;
    }
    int room = width - 2 * kMargin;
    int fixed = (hasImage ? imageWidth + kGap : 0) + (bitmap.cx > 0 ? bitmap.cx + kGap : 0);
    int textWidth = hasText ? std::clamp(static_cast<int>(text.cx), 0, std::max(0, room - fixed)) : 0;
    int group = fixed + textWidth;
    int x = rect.left + kMargin;
    int justify = item.format & HDF_JUSTIFYMASK;
    if (justify == HDF_RIGHT)
        x = std::max(x, rect.right - kMargin - group);
    else if (justify == HDF_CENTER)
        x = std::max(x, rect.left + (width - group) / 2);
    bool bitmapRight = (item.format & HDF_BITMAP_ON_RIGHT) != 0;
    if (bitmap.cx > 0 && !bitmapRight) {
        DrawBitmapAt(hdc, item.bitmap, x, middle - bitmap.cy / 2, bitmap);
        x += bitmap.cx + kGap;
    }
    if (hasImage) {
        ImageList_Draw(images, item.image, hdc, x, middle - imageHeight / 2, ILD_NORMAL);
        x += imageWidth + kGap;
    }
    if (hasText) {
        RECT textRect{x, rect.top, x + textWidth, rect.bottom};
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT);
        x += textWidth;
    }
    if (bitmap.cx > 0 && bitmapRight)
        DrawBitmapAt(hdc, item.bitmap, x + (hasText ? kGap : 0), middle - bitmap.cy / 2, bitmap);
}

// The boundary (0 = before the first item, Count() = after the last) nearest to x.
int HeaderState::DropPosition(int x) const
{
    int left = 0;
    int slot = 0;
    for (int index : order) {
        int width = items[static_cast<size_t>(index)].width;
        if (x < left + width / 2)
            return slot;
        left += width;
        ++slot;
    }
    return slot;
}

}  // namespace platform
