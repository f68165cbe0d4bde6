// Image lists: equal-sized images kept in the list's own memory, each with a mask when the
// list has one, drawn through the drawing library so that the target's origin and clip hold.
//
// Not supported: overlay images (ILD_OVERLAYMASK, ImageList_SetOverlayImage), icons
// (ImageList_AddIcon, ImageList_ReplaceIcon, ImageList_GetIcon), drag images, ImageList_Merge,
// ImageList_Copy, ImageList_GetImageInfo, ILD_ROP and ILD_IMAGE, colour depths (every list
// keeps 32-bit pixels whatever ILC_COLOR* asks for), and ImageList_AddMasked turning the
// masked pixels of the caller's bitmap black.
#include "commctrl/ImageList.h"

#include "core/HandleTable.h"
#include "core/LastError.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Colours here are plain 0xRRGGBB-ordered pixel values with the top byte clear, matching the
// pixels CopyImage stores after masking with 0xFFFFFF.
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;
// MaskBlt's four-operand code: copy the source where the mask is set, keep the target elsewhere.
constexpr DWORD kDestinationCopy = 0x00AA0029;
// MaskBlt takes the foreground code in the low bytes and the background code's high byte in the
// top byte. Here that gives 0xAA002900 masked to 0xAA000000, ORed with SRCCOPY. Where the mask bit
// is 1 the source is copied, and where it is 0 the target stays.
constexpr DWORD kMaskedCopy = ((kDestinationCopy << 8) & 0xFF000000) | SRCCOPY;

// Blends the three low 8-bit channels separately, truncating. For example, 0x000000 with tint
// 0xFFFFFF at 50 gives (0*50 + 255*50)/100 = 127 per channel, so 0x7F7F7F.
DWORD Mix(DWORD pixel, DWORD tint, int tintPercent)
{
    DWORD mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int own = static_cast<int>((pixel >> shift) & 0xFF);
        int other = static_cast<int>((tint >> shift) & 0xFF);
        int channel = (own * (100 - tintPercent) + other * tintPercent) / 100;
        mixed |= static_cast<DWORD>(channel) << shift;
    }
    return mixed;
}

class ImageList {
public:
    // grow_ is kept at least 1 so that SetCount always reserves past the count it is asked for.
    ImageList(int cx, int cy, UINT flags, int initial, int grow)
        : cx_(cx), cy_(cy), hasMask_((flags & ILC_MASK) != 0), grow_(std::max(grow, 1))
    {
        Reserve(std::max(initial, 0));
    }
    ~ImageList() { FreeScratch(); }
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    int Width() const { return cx_; }
    int Height() const { return cy_; }
    int Count() const { return count_; }
    COLORREF Background() const { return background_; }
    COLORREF SetBackground(COLORREF color)
    {
        COLORREF old = background_;
        background_ = color;
        return old;
    }

    // Appends the images of a bitmap; -1 when it holds none or a handle is bad.
    int Add(HBITMAP image, HBITMAP mask, bool keyed, COLORREF key)
    {
        const Surface* source = SurfaceOfBitmap(image);
        const Surface* maskSource = MaskSurface(mask);
        if (!source || (mask && !maskSource))
            return -1;
        // Only whole images are taken. A 50-pixel-wide bitmap in a 16-wide list adds 3 images and
        // ignores the last 2 columns.
        int added = source->Width() / cx_;
        if (added <= 0)
            return -1;
        int first = count_;
        // SetCount grows both buffers before CopyImage writes into the new slots, so the writes
        // stay inside them.
        SetCount(count_ + added);
        for (int k = 0; k < added; ++k)
            CopyImage(first + k, *source, k * cx_, maskSource, keyed, PixelFromColor(key));
        return first;
    }

    bool Replace(int index, HBITMAP image, HBITMAP mask)
    {
        const Surface* source = SurfaceOfBitmap(image);
        const Surface* maskSource = MaskSurface(mask);
        if (index < 0 || index >= count_ || !source || (mask && !maskSource))
            return false;
        // A replacement always reads from the bitmap's first column and never applies a colour
        // key.
        CopyImage(index, *source, 0, maskSource, false, 0);
        return true;
    }

    bool Remove(int index)
    {
        // An index of -1 empties the whole list.
        if (index == -1) {
            SetCount(0);
            return true;
        }
        if (index < 0 || index >= count_)
            return false;
        size_t size = ImageSize();
        // Erasing shifts every later image down one slot, so their indexes each drop by one;
        // pixels_ and opaque_ must be cut at the same offsets to stay in step.
        pixels_.erase(pixels_.begin() + static_cast<long>(index * size), pixels_.begin() + static_cast<long>((index + 1) * size));
        opaque_.erase(opaque_.begin() + static_cast<long>(index * size), opaque_.begin() + static_cast<long>((index + 1) * size));
        --count_;
        return true;
    }

    void SetCount(int count)
    {
        // ImageSize is never zero because both creation and SetIconSize reject sizes below 1.
        // Capacity grows by grow_ images beyond the request only when it runs out; shrinking keeps
        // it.
        if (count > static_cast<int>(pixels_.capacity() / ImageSize()))
            Reserve(count + grow_);
        count_ = count;
        // New slots start black and fully shown.
        pixels_.resize(static_cast<size_t>(count) * ImageSize(), kBlack);
        opaque_.resize(static_cast<size_t>(count) * ImageSize(), 1);
    }

    void SetSize(int cx, int cy)
    {
        // Stored images and the scratch bitmaps have the old size, so all are dropped;
        // EnsureScratch makes new scratch bitmaps at the next Draw.
        SetCount(0);
        FreeScratch();
        cx_ = cx;
        cy_ = cy;
    }

    bool Draw(int index, HDC hdc, int x, int y, int dx, int dy, COLORREF background, COLORREF blend, UINT style)
    {
        if (index < 0 || index >= count_ || !hdc || !EnsureScratch())
            return false;
        // A positive dx or dy can only shrink the drawn area below the image size; zero or less
        // draws the whole image.
        int width = dx > 0 ? std::min(dx, cx_) : cx_;
        int height = dy > 0 ? std::min(dy, cy_) : cy_;
        if (background == CLR_DEFAULT)
            background = background_;
        // A transparent draw needs a list with a mask and no ILD_MASK, and then either
        // ILD_TRANSPARENT or a CLR_NONE background after CLR_DEFAULT has been resolved to the
        // list's own colour.
        bool transparent = hasMask_ && !(style & ILD_MASK) && ((style & ILD_TRANSPARENT) || background == CLR_NONE);
        Compose(index, style, background, blend, transparent);
        if (transparent)
            return MaskBlt(hdc, x, y, width, height, scratchDc_, 0, 0, scratchMask_, 0, 0, kMaskedCopy) != FALSE;
        // An opaque draw copies the full rectangle, so hidden pixels appear in the background
        // colour, or black when it is CLR_NONE.
        return BitBlt(hdc, x, y, width, height, scratchDc_, 0, 0, SRCCOPY) != FALSE;
    }

private:
    size_t ImageSize() const { return static_cast<size_t>(cx_) * cy_; }

    void Reserve(int count)
    {
        pixels_.reserve(static_cast<size_t>(count) * ImageSize());
        opaque_.reserve(static_cast<size_t>(count) * ImageSize());
    }

    const Surface* MaskSurface(HBITMAP mask) const { return mask ? SurfaceOfBitmap(mask) : nullptr; }

    // Copies one image from the source at column sourceX. With a mask bitmap its white
    // pixels are transparent; keyed, the pixels of the key colour are, and turn black.
    void CopyImage(int index, const Surface& source, int sourceX, const Surface* mask, bool keyed, DWORD key)
    {
        DWORD* pixels = pixels_.data() + static_cast<size_t>(index) * ImageSize();
        BYTE* opaque = opaque_.data() + static_cast<size_t>(index) * ImageSize();
        for (int y = 0; y < cy_; ++y) {
            for (int x = 0; x < cx_; ++x) {
                int sx = sourceX + x;
                // Columns or rows past the source's edge read as black. The top byte is dropped so
                // pixels compare with the key and kWhite as plain colours.
                DWORD pixel = source.Contains(sx, y) ? source.Pixel(sx, y) & 0xFFFFFF : kBlack;
                bool shows = true;
                // A mask bitmap wins over a key. A mask pixel outside the mask bitmap leaves the
                // image pixel shown, and a list without a mask shows every pixel.
                if (hasMask_ && mask)
                    shows = !(mask->Contains(sx, y) && (mask->Pixel(sx, y) & 0xFFFFFF) == kWhite);
                else if (hasMask_ && keyed)
                    shows = pixel != key;
                // With no mask in the list, shows stays true, so keyed pixels keep their colour.
                if (keyed && !shows)
                    pixel = kBlack;
                pixels[y * cx_ + x] = pixel;
                opaque[y * cx_ + x] = shows ? 1 : 0;
            }
        }
    }

    // Puts the pixels to draw into the scratch bitmap and, for a transparent draw, the
    // shown pixels into the scratch mask.
    void Compose(int index, UINT style, COLORREF background, COLORREF blend, bool transparent)
    {
        const DWORD* pixels = pixels_.data() + static_cast<size_t>(index) * ImageSize();
        const BYTE* opaque = opaque_.data() + static_cast<size_t>(index) * ImageSize();
        Surface* target = SurfaceOfBitmap(scratch_);
        Surface* mask = SurfaceOfBitmap(scratchMask_);
        // ILD_BLEND50 is checked first, so it wins when both blend bits are set.
        int tintPercent = (style & ILD_BLEND50) ? 50 : (style & ILD_BLEND25) ? 25 : 0;
        if (blend == CLR_NONE)
            tintPercent = 0;
        // CLR_DEFAULT tints with the system highlight colour.
        DWORD tint = PixelFromColor(blend == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : blend);
        DWORD under = background == CLR_NONE ? kBlack : PixelFromColor(background);
        for (int y = 0; y < cy_; ++y) {
            DWORD* row = target->Row(y);
            DWORD* maskRow = mask->Row(y);
            for (int x = 0; x < cx_; ++x) {
                bool shows = opaque[y * cx_ + x] != 0;
                DWORD pixel = pixels[y * cx_ + x];
                // ILD_MASK draws the mask itself: black where the image shows, white where it is
                // hidden.
                if (style & ILD_MASK)
                    pixel = shows ? kBlack : kWhite;
                else if (!shows)
                    pixel = under;
                else if (tintPercent)
                    pixel = Mix(pixel, tint, tintPercent);
                row[x] = pixel;
                // When the draw is not transparent, the mask is white everywhere, so nothing is
                // hidden.
                maskRow[x] = (shows || !transparent) ? kWhite : kBlack;
            }
        }
    }

    bool EnsureScratch()
    {
        // The scratch bitmaps are made once at the list's current size and reused by every Draw
        // until SetSize or destruction frees them.
        if (scratchDc_)
            return true;
        scratch_ = CreateBitmap(cx_, cy_, 1, 32, nullptr);
        scratchMask_ = CreateBitmap(cx_, cy_, 1, 1, nullptr);
        // A null HDC asks for a memory DC compatible with the screen. Only the colour bitmap is
        // selected into it; the 1-bit mask is handed to MaskBlt separately.
        scratchDc_ = CreateCompatibleDC(HDC());
        if (!scratch_ || !scratchMask_ || !scratchDc_) {
            // A partial failure releases whatever was made, so a later Draw tries again from
            // scratch.
            FreeScratch();
            return false;
        }
        SelectObject(scratchDc_, scratch_);
        return true;
    }

    void FreeScratch()
    {
        if (scratchDc_)
            DeleteDC(scratchDc_);
        if (scratch_)
            DeleteObject(scratch_);
        if (scratchMask_)
            DeleteObject(scratchMask_);
        // The handles are reset because EnsureScratch treats a non-null scratchDc_ as meaning
        // everything exists.
        scratchDc_ = HDC();
        scratch_ = HBITMAP();
        scratchMask_ = HBITMAP();
    }

    int cx_;
    int cy_;
    bool hasMask_;
    int grow_;
    int count_ = 0;
    COLORREF background_ = CLR_NONE;
    std::vector<DWORD> pixels_;  // the images one after another, each cx * cy, row by row
    std::vector<BYTE> opaque_;   // 1 where the image shows
    HBITMAP scratch_;
    HBITMAP scratchMask_;
    HDC scratchDc_;
};

// Maps HIMAGELIST handles to shared ImageList objects. Each API function below holds the returned
// pointer for its whole call.
const TypedHandles<ImageList, HIMAGELIST> kImageLists{HandleKind::ImageList};

std::shared_ptr<ImageList> LookUp(HIMAGELIST list)
{
    auto object = kImageLists.Get(list);
    // Callers only see -1, 0, FALSE or CLR_NONE, so the last error is what tells a bad handle
    // apart.
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

}  // namespace

}  // namespace platform

using platform::LookUp;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow)
{
    // Both sides must lie in 1..4096, the same range ImageList_SetIconSize accepts.
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HIMAGELIST();
    }
    return platform::kImageLists.Add(std::make_shared<platform::ImageList>(cx, cy, flags, cInitial, cGrow));
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    if (!platform::kImageLists.Remove(list)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    auto object = LookUp(list);
    return object ? object->Add(image, mask, false, 0) : -1;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor)
{
    auto object = LookUp(list);
    return object ? object->Add(image, HBITMAP(), true, maskColor) : -1;
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask)
{
    auto object = LookUp(list);
    return object && object->Replace(index, image, mask) ? TRUE : FALSE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    auto object = LookUp(list);
    return object && object->Remove(index) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    auto object = LookUp(list);
    // A bad handle also gives 0, the same as an empty list; only the last error tells them apart.
    return object ? object->Count() : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count)
{
    auto object = LookUp(list);
    // The count is capped at 65536 before the cast, so it always fits the int SetCount takes. New
    // images start black and shown.
    if (!object || count > 65536)
        return FALSE;
    object->SetCount(static_cast<int>(count));
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    auto object = LookUp(list);
    if (!object || !cx || !cy)
        return FALSE;
    *cx = object->Width();
    *cy = object->Height();
    return TRUE;
}

SIZE platform::ImageSizeOf(HIMAGELIST list)
{
    int cx = 0;
    int cy = 0;
    // A null list gives 0 by 0 without a lookup, so the last error is left untouched;
    // HeaderState::Height relies on this when the header has no images.
    if (!list || !ImageList_GetIconSize(list, &cx, &cy))
        return SIZE{0, 0};
    return SIZE{cx, cy};
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy)
{
    auto object = LookUp(list);
    if (!object || cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return FALSE;
    object->SetSize(cx, cy);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color)
{
    auto object = LookUp(list);
    // Returns the previous colour, or CLR_NONE when the handle is bad.
    return object ? object->SetBackground(color) : CLR_NONE;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list)
{
    auto object = LookUp(list);
    return object ? object->Background() : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style)
{
    // A zero dx and dy draw the full image. CLR_DEFAULT for the background and the tint means the
    // list's own background and the system highlight colour.
    return ImageList_DrawEx(list, index, hdc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF blend, UINT style)
{
    auto object = LookUp(list);
    return object && object->Draw(index, hdc, x, y, dx, dy, background, blend, style) ? TRUE : FALSE;
}
