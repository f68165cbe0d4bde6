/*
 * Writes pixels into a surface through a clip kept in surface coordinates. The constructor trims
 * the clip to the surface bounds, so Put and Blend only need a clip test before indexing a row. On
 * a monochrome canvas, Put and Blend force their result to black or white, as Apply does.
 */
#include "gdi/Canvas.h"

namespace platform {

Canvas::Canvas(Surface* surface, ClipRegion clip, bool monochrome)
    : surface_(surface), clip_(std::move(clip)), monochrome_(monochrome)
{
    // A canvas without a surface gets an empty clip, so IsEmpty holds and no pixel is visible.
    if (surface_)
        clip_.Intersect(RECT{0, 0, surface_->Width(), surface_->Height()});
    else
        clip_.Clear();
}

Canvas Canvas::Narrowed(const RECT& rect) const
{
    Canvas narrowed = *this;
    narrowed.clip_.Intersect(rect);
    return narrowed;
}

void Canvas::Put(int x, int y, DWORD pixel)
{
    if (surface_ && clip_.Contains(x, y))
        surface_->Row(y)[x] = monochrome_ ? ToMonochrome(pixel) : (pixel & 0xFFFFFF);
}

void Canvas::Blend(int x, int y, DWORD pixel, int coverage)
{
    if (coverage <= 0 || !surface_ || !clip_.Contains(x, y))
        return;
    DWORD& target = surface_->Row(y)[x];
    if (coverage >= 255) {
        target = pixel & 0xFFFFFF;
    } else {
        DWORD mixed = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            int over = static_cast<int>((pixel >> shift) & 0xFF);
            int under = static_cast<int>((target >> shift) & 0xFF);
            // Rounded blend per channel. For example, over 200, under 100 and coverage 128 give
            // (25600 + 12700 + 127) / 255 = 150.
            int channel = (over * coverage + under * (255 - coverage) + 127) / 255;
            mixed |= static_cast<DWORD>(channel) << shift;
        }
        target = mixed;
    }
    if (monochrome_)
        target = ToMonochrome(target);
}

DWORD Canvas::ToMonochrome(DWORD pixel)
{
    int red = (pixel >> 16) & 0xFF;
    int green = (pixel >> 8) & 0xFF;
    int blue = pixel & 0xFF;
    // Integer luminance with weights that sum to 1000. Pure green 0x00FF00 gives 255 * 587 / 1000
    // = 149, which is at least 128, so it becomes white.
    int luminance = (red * 299 + green * 587 + blue * 114) / 1000;
    return luminance >= 128 ? 0xFFFFFF : 0x000000;
}

}  // namespace platform
