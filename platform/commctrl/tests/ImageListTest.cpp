// Image lists: images cut from bitmaps, masks from a mask bitmap or a key colour, and the
// pixels each drawing style puts on a memory surface; bad handles and indexes fail.
#include "NotifyLog.h"

#include "commctrl/ImageList.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using commctrltest::MakeBitmap;

namespace {

// These are pixel values compared directly with pixels read back from a canvas.
constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kBlue = 0x0000FF;
constexpr DWORD kGreen = 0x00FF00;
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;

// A 4x4 image: the left half red, the right half blue (the key colour of the masked cases).
HBITMAP RedAndBlue()
{
    return MakeBitmap(4, 4, [](int x, int) { return x < 2 ? kRed : kBlue; });
}

// A surface in memory, green all over, to draw on.
class Canvas {
public:
    // The 16x16 bitmap is selected into a memory DC, so drawing through Dc() lands in the bitmap.
    // Pixel reads the result straight from the bitmap's surface.
    Canvas()
    {
        bitmap_ = MakeBitmap(16, 16, [](int, int) { return kGreen; });
        dc_ = CreateCompatibleDC(HDC());
        SelectObject(dc_, bitmap_);
    }
    // The DC is deleted before the bitmap, so the bitmap is no longer selected into a DC when it
    // is freed.
    ~Canvas()
    {
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC Dc() const { return dc_; }
    DWORD Pixel(int x, int y) const { return platform::SurfaceOfBitmap(bitmap_)->Pixel(x, y); }

private:
    HBITMAP bitmap_;
    HDC dc_;
};

// Both sizes must be positive, and 5000 by 5 also fails. A list that is made reports the size it
// was given and starts with no images.
TEST(ImageListTest, CreationNeedsPositiveSizes)
{
    struct Case {
        int cx, cy;
        bool made;
    } cases[] = {{12, 12, true}, {16, 8, true}, {0, 12, false}, {12, 0, false}, {-1, 12, false}, {5000, 5, false}};
    for (const Case& each : cases) {
        SCOPED_TRACE(::testing::Message() << each.cx << "x" << each.cy);
        // The two 4s are the initial and growth counts of the list.
        HIMAGELIST list = ImageList_Create(each.cx, each.cy, ILC_MASK, 4, 4);
        EXPECT_EQ(static_cast<bool>(list), each.made);
        if (!list)
            continue;
        int cx = 0;
        int cy = 0;
        EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
        EXPECT_EQ(cx, each.cx);
        EXPECT_EQ(cy, each.cy);
        EXPECT_EQ(ImageList_GetImageCount(list), 0);
        EXPECT_TRUE(ImageList_Destroy(list));
    }
}

TEST(ImageListTest, ABitmapGivesAsManyImagesAsItsWidthHolds)
{
    // Images are 12x12. The 36-pixel strip holds 36 / 12 = 3 images, while the 8-pixel bitmap
    // holds not even one.
    HIMAGELIST list = ImageList_Create(12, 12, ILC_COLOR, 3, 0);
    HBITMAP strip = MakeBitmap(36, 12, [](int x, int) { return x < 12 ? kRed : kBlue; });
    HBITMAP narrow = MakeBitmap(8, 12, [](int, int) { return kRed; });
    // ImageList_Add returns the index of the first image it added: 0 the first time and 3 the
    // second.
    EXPECT_EQ(ImageList_Add(list, strip, HBITMAP()), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    EXPECT_EQ(ImageList_Add(list, strip, HBITMAP()), 3) << "the first index of the images added";
    EXPECT_EQ(ImageList_GetImageCount(list), 6);
    EXPECT_EQ(ImageList_Add(list, narrow, HBITMAP()), -1) << "narrower than one image";
    // The test expects HBITMAP(0x1234u) to name no bitmap, whether passed as the image or as the
    // mask. Every failed add leaves the count at 6.
    EXPECT_EQ(ImageList_Add(list, HBITMAP(0x1234u), HBITMAP()), -1) << "no such bitmap";
    EXPECT_EQ(ImageList_Add(list, strip, HBITMAP(0x1234u)), -1) << "no such mask";
    EXPECT_EQ(ImageList_GetImageCount(list), 6);
    // Removing image 1 leaves 5 images at indexes 0 to 4, so removing index 5 then fails.
    EXPECT_TRUE(ImageList_Remove(list, 1));
    EXPECT_EQ(ImageList_GetImageCount(list), 5);
    EXPECT_FALSE(ImageList_Remove(list, 5));
    // ImageList_SetImageCount can grow the list past the images actually added.
    EXPECT_TRUE(ImageList_SetImageCount(list, 8));
    EXPECT_EQ(ImageList_GetImageCount(list), 8);
    EXPECT_TRUE(ImageList_RemoveAll(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    ImageList_Add(list, strip, HBITMAP());
    // Changing the image size to 6x6 removes all images, including the three just added.
    EXPECT_TRUE(ImageList_SetIconSize(list, 6, 6));
    EXPECT_EQ(ImageList_GetImageCount(list), 0) << "a new size empties the list";
    DeleteObject(strip);
    DeleteObject(narrow);
    ImageList_Destroy(list);
}

TEST(ImageListTest, BadHandlesAndIndexesFail)
{
    // A list created and destroyed at once gives a handle that no longer names a list. It is tried
    // with every call alongside the null handle.
    HIMAGELIST gone = ImageList_Create(4, 4, ILC_MASK, 1, 1);
    ImageList_Destroy(gone);
    HBITMAP image = RedAndBlue();
    Canvas canvas;
    int cx = 0;
    int cy = 0;
    for (HIMAGELIST list : {HIMAGELIST(), gone}) {
        EXPECT_EQ(ImageList_Add(list, image, HBITMAP()), -1);
        EXPECT_EQ(ImageList_AddMasked(list, image, RGB(0, 0, 255)), -1);
        // Both bad handles report a count of 0 and not an error value.
        EXPECT_EQ(ImageList_GetImageCount(list), 0);
        EXPECT_FALSE(ImageList_GetIconSize(list, &cx, &cy));
        EXPECT_FALSE(ImageList_Draw(list, 0, canvas.Dc(), 0, 0, ILD_NORMAL));
        EXPECT_FALSE(ImageList_Remove(list, -1));
        EXPECT_FALSE(ImageList_Replace(list, 0, image, HBITMAP()));
        EXPECT_FALSE(ImageList_Destroy(list));
    }
    // A valid list with one image checks the index, DC and pointer arguments on their own.
    HIMAGELIST list = ImageList_Create(4, 4, ILC_MASK, 1, 1);
    ImageList_Add(list, image, HBITMAP());
    EXPECT_FALSE(ImageList_GetIconSize(list, nullptr, &cy));
    EXPECT_FALSE(ImageList_Draw(list, 1, canvas.Dc(), 0, 0, ILD_NORMAL)) << "no image 1";
    EXPECT_FALSE(ImageList_Draw(list, -1, canvas.Dc(), 0, 0, ILD_NORMAL));
    EXPECT_FALSE(ImageList_Draw(list, 0, HDC(), 0, 0, ILD_NORMAL));
    EXPECT_FALSE(ImageList_Replace(list, 3, image, HBITMAP()));
    // Drawing at -3,14 on the 16x16 canvas leaves most of the image off the surface, and the call
    // still succeeds.
    EXPECT_TRUE(ImageList_Draw(list, 0, canvas.Dc(), -3, 14, ILD_NORMAL)) << "partly off the surface";
    ImageList_Destroy(list);
    DeleteObject(image);
}

// Adding says how the image gets its mask: none, a key colour passed to ImageList_AddMasked, or a
// mask bitmap passed to ImageList_Add.
enum class Adding { Plain, KeyColour, MaskBitmap };

struct DrawCase {
    const char* name;
    UINT flags;
    Adding adding;
    COLORREF background;  // the list's background colour
    // style holds the ILD_ flags passed to ImageList_Draw.
    UINT style;
    DWORD shown;          // the pixel drawn where the image is red
    DWORD masked;         // the pixel drawn where the image is blue
};

TEST(ImageListTest, EachStyleDrawsItsPixels)
{
    // With ILC_COLOR the key colour yields no mask, so blue shows. With ILC_MASK the blue part
    // lets the green canvas through, unless a background colour is set under ILD_NORMAL, which
    // fills that part. ILD_TRANSPARENT ignores the background colour. ILD_MASK draws the mask
    // itself. Adding with neither mask nor key colour keeps the whole image opaque.
    const DrawCase cases[] = {
        {"no mask: everything shows", ILC_COLOR, Adding::KeyColour, CLR_NONE, ILD_NORMAL, kRed, kBlue},
        {"key colour: transparent", ILC_MASK, Adding::KeyColour, CLR_NONE, ILD_NORMAL, kRed, kGreen},
        {"mask bitmap: transparent", ILC_MASK, Adding::MaskBitmap, CLR_NONE, ILD_NORMAL, kRed, kGreen},
        {"no mask given: opaque", ILC_MASK, Adding::Plain, CLR_NONE, ILD_NORMAL, kRed, kBlue},
        {"background colour under the mask", ILC_MASK, Adding::KeyColour, RGB(255, 255, 255), ILD_NORMAL, kRed, kWhite},
        {"transparent style ignores it", ILC_MASK, Adding::KeyColour, RGB(255, 255, 255), ILD_TRANSPARENT, kRed, kGreen},
        {"selected: half the selection colour", ILC_MASK, Adding::KeyColour, CLR_NONE, ILD_SELECTED, 0x7F0040, kGreen},
        {"focus: a quarter", ILC_MASK, Adding::KeyColour, CLR_NONE, ILD_FOCUS, 0xBF0020, kGreen},
        {"the mask itself", ILC_MASK, Adding::KeyColour, CLR_NONE, ILD_MASK, kBlack, kWhite},
    };
    HBITMAP image = RedAndBlue();
    // The mask is black on the red half and white on the blue half. So white marks the hidden
    // pixels, matching the key colour case.
    HBITMAP mask = MakeBitmap(4, 4, [](int x, int) { return x < 2 ? kBlack : kWhite; });
    for (const DrawCase& each : cases) {
        SCOPED_TRACE(each.name);
        HIMAGELIST list = ImageList_Create(4, 4, each.flags, 1, 1);
        ImageList_SetBkColor(list, each.background);
        if (each.adding == Adding::KeyColour)
            EXPECT_EQ(ImageList_AddMasked(list, image, RGB(0, 0, 255)), 0);
        else
            EXPECT_EQ(ImageList_Add(list, image, each.adding == Adding::MaskBitmap ? mask : HBITMAP()), 0);
        Canvas canvas;
        // The image is drawn at 4,4, so 4,4 is its top-left red pixel and 7,7 its bottom-right
        // blue pixel. 3,4 and 8,8 lie just outside its 4x4 square.
        EXPECT_TRUE(ImageList_Draw(list, 0, canvas.Dc(), 4, 4, each.style));
        EXPECT_EQ(canvas.Pixel(4, 4), each.shown);
        EXPECT_EQ(canvas.Pixel(7, 7), each.masked);
        EXPECT_EQ(canvas.Pixel(3, 4), kGreen) << "nothing outside the image";
        EXPECT_EQ(canvas.Pixel(8, 8), kGreen);
        ImageList_Destroy(list);
    }
    DeleteObject(image);
    DeleteObject(mask);
}

TEST(ImageListTest, DrawExDrawsPartAndTakesItsOwnColours)
{
    HIMAGELIST list = ImageList_Create(4, 4, ILC_MASK, 1, 1);
    HBITMAP image = RedAndBlue();
    ImageList_AddMasked(list, image, RGB(0, 0, 255));
    Canvas canvas;
    // A width of 1 and a height of 2 draw only the top-left 1x2 part of the image at 0,0.
    EXPECT_TRUE(ImageList_DrawEx(list, 0, canvas.Dc(), 0, 0, 1, 2, CLR_NONE, CLR_NONE, ILD_NORMAL));
    EXPECT_EQ(canvas.Pixel(0, 1), kRed);
    EXPECT_EQ(canvas.Pixel(1, 0), kGreen) << "only one column drawn";
    EXPECT_EQ(canvas.Pixel(0, 2), kGreen) << "only two rows drawn";
    // A size of 0,0 draws the whole image. Its bottom-right pixel at 11,11 gets the given black
    // background under the mask, and ILD_BLEND50 mixes the shown pixels half and half with the
    // given white foreground.
    EXPECT_TRUE(ImageList_DrawEx(list, 0, canvas.Dc(), 8, 8, 0, 0, RGB(0, 0, 0), RGB(255, 255, 255), ILD_BLEND50));
    EXPECT_EQ(canvas.Pixel(8, 8), 0xFF7F7F) << "red half white";
    EXPECT_EQ(canvas.Pixel(11, 11), kBlack) << "the given background under the mask";
    HBITMAP white = MakeBitmap(4, 4, [](int, int) { return kWhite; });
    // Replacing without a mask makes the image opaque. Pixel 3,11 is the replaced image's
    // bottom-right pixel, drawn at 0,8, in the area the old mask hid.
    EXPECT_TRUE(ImageList_Replace(list, 0, white, HBITMAP()));
    EXPECT_TRUE(ImageList_Draw(list, 0, canvas.Dc(), 0, 8, ILD_TRANSPARENT));
    EXPECT_EQ(canvas.Pixel(3, 11), kWhite) << "replaced without a mask: all of it shows";
    DeleteObject(white);
    DeleteObject(image);
    ImageList_Destroy(list);
}

}  // namespace
