// Lines and shapes drawn with the selected pen and brush and the binary raster operation.
#pragma once

#include "gdi/DeviceContext.h"

namespace platform {

class ShapePainter {
public:
    explicit ShapePainter(DeviceContext& dc);

    // From one logical point to another, the last point left out, as the platform draws lines.
    void Line(POINT from, POINT to);
    void Rectangle(const RECT& logical);
    void Ellipse(const RECT& logical);
    void RoundRectangle(const RECT& logical, int cornerWidth, int cornerHeight);
    void Polygon(const POINT* points, int count);

private:
    bool HasPen() const;
    bool HasBrush() const;
    void PenPixel(int x, int y, bool dashOn);
    void PenDot(int x, int y);
    void BrushPixel(int x, int y);
    void FillSpan(int y, int left, int right);
    template <class Inside>
    void PaintShape(const RECT& area, Inside&& inside);

    DeviceContext& dc_;
    Canvas canvas_;
    const Pen* pen_ = nullptr;
    const Brush* brush_ = nullptr;
    int dashStep_ = 0;
};

}  // namespace platform
