// Image lists: a set of images of one size, each with an optional mask, drawn by index.
//
// FIXME: ImageList_AddIcon and ImageList_ReplaceIcon wait for the window library's icons.
#pragma once

#include "core/WinTypes.h"
#include "gdi/Gdi.h"

// ImageList_Create flags.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

// ImageList_Draw styles.
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_BLEND = ILD_BLEND50;
constexpr UINT ILD_MASK = 0x0010;
constexpr UINT ILD_IMAGE = 0x0020;
constexpr UINT ILD_OVERLAYMASK = 0x0F00;

// CLR_DEFAULT as the blend colour of ImageList_DrawEx: the selection colour.
constexpr COLORREF CLR_HILIGHT = CLR_DEFAULT;

// Image indexes that name no image.
constexpr int I_IMAGECALLBACK = -1;
constexpr int I_IMAGENONE = -2;

// Fails (null) unless both sizes are positive. cInitial and cGrow only size the first
// allocation and the steps in which the list grows.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds as many images as the bitmap's width holds (width / cx); returns the index of the
// first, or -1. The mask bitmap's white pixels are transparent; it is used only by lists
// made with ILC_MASK, and without one every pixel shows.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// As ImageList_Add, the pixels of colour maskColor being transparent (lists with ILC_MASK).
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// index -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST list, int index);
inline BOOL ImageList_RemoveAll(HIMAGELIST list)
{
    return ImageList_Remove(list, -1);
}
int ImageList_GetImageCount(HIMAGELIST list);
// Grows the list with black, opaque images or cuts it to the count.
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Changes the size of the images; the list loses all of its images.
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);
// The colour under the masked pixels when drawn with ILD_NORMAL; CLR_NONE (the default)
// draws them transparently.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);
// dx, dy: the part of the image drawn from its top-left corner (0: all of it).
// background: CLR_DEFAULT the list's colour, CLR_NONE transparent, else that colour under
// the masked pixels. blend: the colour ILD_BLEND25 and ILD_BLEND50 mix in (CLR_DEFAULT
// the selection colour, CLR_NONE none).
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF blend, UINT style);

namespace platform {

// The list's image size; 0 by 0 for no list, which is what a control without images
// lays out.
SIZE ImageSizeOf(HIMAGELIST list);

}  // namespace platform
