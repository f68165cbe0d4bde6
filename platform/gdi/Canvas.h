// Where a drawing operation writes: a surface, the clip in surface coordinates, and whether
// the surface is a monochrome bitmap (every pixel written becomes black or white).
#pragma once

#include "gdi/ClipRegion.h"
#include "gdi/Surface.h"

namespace platform {

class Canvas {
public:
    Canvas() = default;
    Canvas(Surface* surface, ClipRegion clip, bool monochrome);

    bool IsEmpty() const { return !surface_ || clip_.IsEmpty(); }
    Surface& Target() const { return *surface_; }
    const ClipRegion& Clip() const { return clip_; }
    bool IsMonochrome() const { return monochrome_; }

    // The same canvas with its clip narrowed to the rectangle.
    Canvas Narrowed(const RECT& rect) const;
    bool Visible(int x, int y) const { return clip_.Contains(x, y); }
    DWORD Get(int x, int y) const { return surface_ ? surface_->Pixel(x, y) : 0; }
    void Put(int x, int y, DWORD pixel);
    // Mixes the colour into the pixel by coverage (0..255).
    void Blend(int x, int y, DWORD pixel, int coverage);

    // Calls change(pixel, x, y) for every visible pixel of the area; change rewrites the pixel.
    template <class Change>
    void Apply(const RECT& area, Change&& change)
    {
        if (!surface_)
            return;
        for (const RECT& part : clip_.Rects()) {
            RECT cut = RectIntersection(part, area);
            for (int y = cut.top; y < cut.bottom; ++y) {
                DWORD* row = surface_->Row(y);
                for (int x = cut.left; x < cut.right; ++x) {
                    change(row[x], x, y);
                    if (monochrome_)
                        row[x] = ToMonochrome(row[x]);
                }
            }
        }
    }

    // Black or white, whichever is nearer by luminance.
    static DWORD ToMonochrome(DWORD pixel);

private:
    Surface* surface_ = nullptr;
    ClipRegion clip_;
    bool monochrome_ = false;
};

}  // namespace platform
