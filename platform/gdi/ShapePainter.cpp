/*
 * Draws lines, rectangles, rounded rectangles, ellipses and polygons into the context's canvas
 * with the pen and brush that are selected when the painter is made. Each pixel is combined with
 * the old one through the context's binary raster mode. Line walks device pixels by Bresenham's
 * method with a dash counter kept in the painter, so successive lines from one painter, such as a
 * polygon's edges, continue one dash pattern. Rectangle fills and then draws its outline band;
 * RoundRectangle, and Ellipse through it, hand a test of pixel centres to PaintShape; Polygon
 * fills even-odd spans and then strokes its edges with Line.
 */
#include "gdi/ShapePainter.h"

#include "gdi/Gdi.h"
#include "gdi/RasterOp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// Dashes are 6 pixels drawn and 4 left out, counted along the whole line.
constexpr int kDashOn = 6;
constexpr int kDashPeriod = 10;

}  // namespace

// Either pointer may be null, which HasPen and HasBrush test. A later selection on the context is
// not seen by this painter.
ShapePainter::ShapePainter(DeviceContext& dc) : dc_(dc), canvas_(dc.MakeCanvas())
{
    pen_ = dc.State().penObject.get();
    brush_ = dc.State().brushObject.get();
}

bool ShapePainter::HasPen() const
{
    return pen_ && pen_->style != PS_NULL;
}

bool ShapePainter::HasBrush() const
{
    return brush_ && brush_->style != BS_NULL;
}

void ShapePainter::PenDot(int x, int y)
{
    int width = std::max(1, pen_->width);
    // The square is centred on the point, with the extra pixel of an even width going right and
    // down: width 3 covers offsets -1..1 and width 4 covers -1..2.
    int start = -(width - 1) / 2;
    DWORD color = PixelFromColor(pen_->color);
    for (int dy = start; dy < start + width; ++dy) {
        for (int dx = start; dx < start + width; ++dx) {
            if (canvas_.Visible(x + dx, y + dy))
                canvas_.Put(x + dx, y + dy, ApplyRop2(dc_.State().rop2, color, canvas_.Get(x + dx, y + dy)));
        }
    }
}

// Dash gaps show the background colour in opaque mode and nothing in transparent mode.
void ShapePainter::PenPixel(int x, int y, bool dashOn)
{
    if (dashOn) {
        PenDot(x, y);
    } else if (dc_.State().backgroundMode == OPAQUE) {
        canvas_.Put(x, y, PixelFromColor(dc_.State().backgroundColor));
    }
}

void ShapePainter::BrushPixel(int x, int y)
{
    if (!canvas_.Visible(x, y))
        return;
    DWORD color = PixelFromColor(brush_->color);
    if (brush_->style == BS_PATTERN && brush_->pattern && brush_->pattern->Width() > 0) {
        const Surface& pattern = *brush_->pattern;
        // The double modulo keeps the index non-negative left of the origin: an offset of -3 on an
        // 8-wide pattern gives -3 % 8 = -3, then (-3 + 8) % 8 = 5.
        int px = ((x - dc_.State().brushOrigin.x) % pattern.Width() + pattern.Width()) % pattern.Width();
        int py = ((y - dc_.State().brushOrigin.y) % pattern.Height() + pattern.Height()) % pattern.Height();
        color = pattern.Pixel(px, py);
        if (brush_->patternIsMonochrome)
            color = PixelFromColor(color ? dc_.State().backgroundColor : dc_.State().textColor);
    }
    canvas_.Put(x, y, ApplyRop2(dc_.State().rop2, color, canvas_.Get(x, y)));
}

void ShapePainter::FillSpan(int y, int left, int right)
{
    for (int x = left; x < right; ++x)
        BrushPixel(x, y);
}

// Bresenham's line in device coordinates.
void ShapePainter::Line(POINT from, POINT to)
{
    if (!HasPen())
        return;
    POINT a = dc_.ToDevice(from.x, from.y);
    POINT b = dc_.ToDevice(to.x, to.y);
    // Differences are taken in 64 bits so that far-apart points cannot overflow; dy is kept
    // negative, as the error term needs.
    long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
    long long dy = -std::llabs(static_cast<long long>(b.y) - a.y);
    int stepX = a.x < b.x ? 1 : -1;
    int stepY = a.y < b.y ? 1 : -1;
    long long error = dx + dy;
    // Lines far outside any surface are not walked pixel by pixel.
    if (dx > 1 << 16 || -dy > 1 << 16)
        return;
    int x = a.x;
    int y = a.y;
    // The walk stops on reaching b without drawing it, so the last point is left out and a line
    // from a point to itself draws nothing.
    while (x != b.x || y != b.y) {
        bool on = pen_->style != PS_DASH || (dashStep_ % kDashPeriod) < kDashOn;
        PenPixel(x, y, on);
        ++dashStep_;
        // Both steps may happen in one pass, which gives a diagonal move. From (0,0) to (3,1): dx
        // is 3, dy is -1 and error starts at 2, and the pixels drawn are (0,0), (1,0) and (2,1).
        long long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

// The outline lies inside the rectangle (a wide pen grows inwards); the inside is filled with
// the brush.
void ShapePainter::Rectangle(const RECT& logical)
{
    RECT area = dc_.ToDevice(NormalizedRect(logical.left, logical.top, logical.right, logical.bottom));
    // The band is as wide as the pen. A 10-pixel square with a pen of width 1 is filled on 1..8 in
    // each axis and outlined on 0 and 9.
    int inset = HasPen() ? std::max(1, pen_->width) : 0;
    if (HasBrush()) {
        RECT inside = RectIntersection(
            RECT{area.left + inset, area.top + inset, area.right - inset, area.bottom - inset}, canvas_.Clip().Bounds());
        for (int y = inside.top; y < inside.bottom; ++y)
            FillSpan(y, inside.left, inside.right);
    }
    if (!HasPen())
        return;
    DWORD color = PixelFromColor(pen_->color);
    RECT bounds = RectIntersection(area, canvas_.Clip().Bounds());
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            bool edge = x < area.left + inset || x >= area.right - inset || y < area.top + inset ||
                        y >= area.bottom - inset;
            if (edge && canvas_.Visible(x, y))
                canvas_.Put(x, y, ApplyRop2(dc_.State().rop2, color, canvas_.Get(x, y)));
        }
    }
}

// Paints a convex shape given by a test of pixel centres: a pixel inside is outline when a
// pixel a pen width away is outside, otherwise it takes the brush.
template <class Inside>
void ShapePainter::PaintShape(const RECT& area, Inside&& inside)
{
    int width = HasPen() ? std::max(1, pen_->width) : 0;
    DWORD color = HasPen() ? PixelFromColor(pen_->color) : 0;
    RECT bounds = RectIntersection(area, canvas_.Clip().Bounds());
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            if (!inside(x, y))
                continue;
            // With no pen the width is 0, so every inside pixel takes the brush, or is left alone
            // when there is no brush either.
            bool edge = width > 0 && (!inside(x - width, y) || !inside(x + width, y) || !inside(x, y - width) ||
                                      !inside(x, y + width));
            if (edge)
                canvas_.Put(x, y, ApplyRop2(dc_.State().rop2, color, canvas_.Get(x, y)));
            else if (HasBrush())
                BrushPixel(x, y);
        }
    }
}

// The ellipse inscribed in the rectangle.
void ShapePainter::Ellipse(const RECT& logical)
{
    // The rectangle's own width and height become the corner size, so the radii reach half the
    // area and the four corners join into one ellipse.
    RoundRectangle(logical, ClampedSum(logical.right, -static_cast<long long>(logical.left)),
                   ClampedSum(logical.bottom, -static_cast<long long>(logical.top)));
}

// A rectangle whose corners are quarters of an ellipse of the given size.
void ShapePainter::RoundRectangle(const RECT& logical, int cornerWidth, int cornerHeight)
{
    RECT area = dc_.ToDevice(NormalizedRect(logical.left, logical.top, logical.right, logical.bottom));
    double radiusX = std::min<double>(std::abs(cornerWidth), area.right - area.left) / 2.0;
    double radiusY = std::min<double>(std::abs(cornerHeight), area.bottom - area.top) / 2.0;
    if (RectIsEmpty(area))
        return;
    PaintShape(area, [&](int x, int y) {
        if (x < area.left || x >= area.right || y < area.top || y >= area.bottom)
            return false;
        if (radiusX <= 0 || radiusY <= 0)
            return true;
        double px = x + 0.5;
        double py = y + 0.5;
        // Clamping the centre into the rectangle shrunk by the radii finds the nearest corner
        // centre, and along the straight sides the offset is 0. With area 0,0,10,10 and corner 4,
        // pixel (0,0) has offsets of -0.75 and a sum of 1.125, so it is outside; pixel (1,1) gives
        // 0.125 and is inside.
        double centreX = std::clamp(px, area.left + radiusX, area.right - radiusX);
        double centreY = std::clamp(py, area.top + radiusY, area.bottom - radiusY);
        double nx = (px - centreX) / radiusX;
        double ny = (py - centreY) / radiusY;
        return nx * nx + ny * ny <= 1.0;
    });
}

// Even-odd scan-line fill at pixel centres, then the outline.
void ShapePainter::Polygon(const POINT* points, int count)
{
    if (!points || count < 2)
        return;
    std::vector<POINT> device(count);
    for (int i = 0; i < count; ++i)
        device[i] = dc_.ToDevice(points[i].x, points[i].y);
    if (HasBrush()) {
        RECT bounds = canvas_.Clip().Bounds();
        for (int y = bounds.top; y < bounds.bottom; ++y) {
            double centreY = y + 0.5;
            std::vector<double> crossings;
            for (int i = 0; i < count; ++i) {
                POINT a = device[i];
                POINT b = device[(i + 1) % count];
                // An edge counts only when exactly one end is at or above the row centre, so a
                // shared vertex is counted once and horizontal edges are never counted.
                if ((a.y <= centreY) == (b.y <= centreY))
                    continue;
                crossings.push_back(a.x + (centreY - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                // A pixel is filled when its centre lies between two crossings. A left crossing at
                // 2.3 starts the span at pixel 2 (centre 2.5), and a right crossing at 6.5 ends it
                // after pixel 5.
                int left = std::max<int>(bounds.left, static_cast<int>(std::ceil(crossings[i] - 0.5)));
                int right = std::min<int>(bounds.right, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)));
                FillSpan(y, left, right);
            }
        }
    }
    for (int i = 0; i < count; ++i)
        Line(points[i], points[(i + 1) % count]);
}

}  // namespace platform
