#include "gdi/Blitter.h"

#include "gdi/Gdi.h"
#include "gdi/RasterOp.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

int PositiveModulo(int value, int modulus)
{
    int result = value % modulus;
    return result < 0 ? result + modulus : result;
}

// Nearest-neighbour sampling at pixel centres: index i of count destination pixels maps to
// a source index among sourceCount.
int SampleIndex(int index, int count, int sourceCount)
{
    if (count == sourceCount)
        return index;
    long long scaled = (2LL * index + 1) * sourceCount / (2LL * count);
    return static_cast<int>(std::min<long long>(scaled, sourceCount - 1));
}

// A rectangle given as origin and signed sizes. A negative size runs back from the origin,
// the origin's own pixel included, as a mirroring transfer counts it (x = width - 1 with
// -width mirrors a whole image).
RECT SpannedRect(const RECT& spans)
{
    RECT rect{spans.left, spans.top, ClampedSum(spans.left, spans.right), ClampedSum(spans.top, spans.bottom)};
    if (spans.right < 0) {
        rect.left = ClampedSum(rect.right, 1);
        rect.right = ClampedSum(spans.left, 1);
    }
    if (spans.bottom < 0) {
        rect.top = ClampedSum(rect.bottom, 1);
        rect.bottom = ClampedSum(spans.top, 1);
    }
    return rect;
}

}  // namespace

bool Blitter::PatternBlit(int x, int y, int width, int height, DWORD rop)
{
    RECT logical = NormalizedRect(x, y, ClampedSum(x, width), ClampedSum(y, height));
    Brush hollow;
    hollow.style = BS_NULL;
    const Brush& brush = destination_.State().brushObject ? *destination_.State().brushObject : hollow;
    return FillDeviceRect(destination_.ToDevice(logical), brush, rop);
}

bool Blitter::FillDeviceRect(const RECT& area, const Brush& brush, DWORD rop)
{
    bool usesPattern = Rop3UsesPattern(rop);
    if (usesPattern && brush.style == BS_NULL)
        return true;  // a hollow brush paints nothing
    Canvas canvas = destination_.MakeCanvas();
    // A solid brush is the same colour at every pixel: looked up once, not per pixel.
    if (!usesPattern || brush.style != BS_PATTERN) {
        DWORD pattern = usesPattern ? PatternAt(brush, 0, 0) : 0;
        if (((rop >> 16) & 0xFF) == ((PATCOPY >> 16) & 0xFF))
            canvas.Apply(area, [pattern](DWORD& pixel, int, int) { pixel = pattern; });
        else
            canvas.Apply(area, [&](DWORD& pixel, int, int) { pixel = ApplyRop3(rop, pattern, 0, pixel); });
        return true;
    }
    canvas.Apply(area, [&](DWORD& pixel, int x, int y) { pixel = ApplyRop3(rop, PatternAt(brush, x, y), 0, pixel); });
    return true;
}

// The brush's colour at a device pixel: solid colours directly, patterns repeated from the
// brush origin; a monochrome pattern takes the text and background colours.
DWORD Blitter::PatternAt(const Brush& brush, int x, int y) const
{
    const DcState& state = destination_.State();
    DWORD pixel;
    if (brush.style == BS_PATTERN && brush.pattern && brush.pattern->Width() > 0 && brush.pattern->Height() > 0) {
        const Surface& pattern = *brush.pattern;
        pixel = pattern.Pixel(PositiveModulo(x - state.brushOrigin.x, pattern.Width()),
                              PositiveModulo(y - state.brushOrigin.y, pattern.Height()));
        if (brush.patternIsMonochrome && !destination_.IsMonochrome())
            pixel = PixelFromColor(pixel ? state.backgroundColor : state.textColor);
    } else {
        pixel = PixelFromColor(brush.color);
    }
    return destination_.IsMonochrome() ? Canvas::ToMonochrome(pixel) : pixel;
}

// Monochrome to colour: black becomes the destination's text colour and white its background
// colour. Colour to monochrome: the source's background colour becomes white, all else black.
DWORD Blitter::ConvertSourcePixel(DWORD pixel, const DeviceContext& source) const
{
    bool sourceMono = source.IsMonochrome();
    bool destinationMono = destination_.IsMonochrome();
    if (sourceMono && !destinationMono)
        return PixelFromColor(pixel ? destination_.State().backgroundColor : destination_.State().textColor);
    if (!sourceMono && destinationMono)
        return pixel == PixelFromColor(source.State().backgroundColor) ? 0xFFFFFF : 0x000000;
    return pixel;
}

bool Blitter::Blit(const BlitRequest& request)
{
    DWORD foreground = request.rop & 0x00FFFFFF;
    DWORD background = request.mask ? ((request.rop >> 8) & 0x00FF0000) : foreground;
    bool usesSource = Rop3UsesSource(foreground) || Rop3UsesSource(background) || request.transparentPixel;
    if (!usesSource)
        return PatternBlit(request.destination.left, request.destination.top, request.destination.right,
                           request.destination.bottom, foreground);
    if (!request.source)
        return false;
    const Brush* brush = destination_.State().brushObject.get();
    bool usesPattern = Rop3UsesPattern(foreground) || Rop3UsesPattern(background);
    if (usesPattern && (!brush || brush->style == BS_NULL))
        return true;

    const RECT& d = request.destination;
    const RECT& s = request.sourceArea;
    int width = std::abs(d.right);
    int height = std::abs(d.bottom);
    int sourceWidth = std::abs(s.right);
    int sourceHeight = std::abs(s.bottom);
    if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0)
        return true;
    bool mirrorX = (d.right < 0) != (s.right < 0);
    bool mirrorY = (d.bottom < 0) != (s.bottom < 0);
    RECT destinationArea = destination_.ToDevice(SpannedRect(d));
    RECT sourceArea = request.source->ToDevice(SpannedRect(s));
    Canvas canvas = destination_.MakeCanvas();
    // A transfer within one surface (scrolling) reads the pixels as they were before it.
    const Surface* sourceSurface = request.source->Target();
    if (!sourceSurface)
        return false;
    Surface snapshot;
    if (!canvas.IsEmpty() && sourceSurface == &canvas.Target()) {
        snapshot = *sourceSurface;
        sourceSurface = &snapshot;
    }
    canvas.Apply(destinationArea, [&](DWORD& pixel, int x, int y) {
        int column = SampleIndex(x - destinationArea.left, width, sourceWidth);
        int row = SampleIndex(y - destinationArea.top, height, sourceHeight);
        if (mirrorX)
            column = sourceWidth - 1 - column;
        if (mirrorY)
            row = sourceHeight - 1 - row;
        int sourceX = sourceArea.left + column;
        int sourceY = sourceArea.top + row;
        if (!sourceSurface->Contains(sourceX, sourceY))
            return;
        DWORD original = sourceSurface->Row(sourceY)[sourceX] & 0xFFFFFF;
        if (request.transparentPixel && original == *request.transparentPixel)
            return;
        DWORD source = ConvertSourcePixel(original, *request.source);
        DWORD rop = foreground;
        if (request.mask) {
            const Surface& mask = *request.mask->surface;
            int maskX = request.maskOrigin.x + (x - destinationArea.left);
            int maskY = request.maskOrigin.y + (y - destinationArea.top);
            rop = (mask.Contains(maskX, maskY) && mask.Pixel(maskX, maskY) != 0) ? foreground : background;
        }
        DWORD pattern = usesPattern ? PatternAt(*brush, x, y) : 0;
        pixel = rop == SRCCOPY ? source : ApplyRop3(rop, pattern, source, pixel);
    });
    return true;
}

}  // namespace platform
