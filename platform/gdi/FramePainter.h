// The platform's frame drawing: DrawEdge's bevels, DrawFrameControl's buttons, check boxes,
// radio buttons and scroll arrows, and the dotted focus rectangle, in the system colours.
#pragma once

#include "gdi/DeviceContext.h"

namespace platform {

class FramePainter {
public:
    explicit FramePainter(DeviceContext& dc) : dc_(dc), canvas_(dc.MakeCanvas()) {}

    bool Edge(RECT& rect, UINT edge, UINT flags);
    bool FrameControl(const RECT& rect, UINT type, UINT state);
    void FocusRect(const RECT& rect);

private:
    void Fill(const RECT& logical, COLORREF color);
    void Pixel(int x, int y, COLORREF color);
    void Bevel(RECT& rect, UINT flags, COLORREF topLeft, COLORREF bottomRight);
    void PushButton(RECT rect, UINT state);
    void CheckBox(const RECT& rect, UINT state);
    void RadioButton(const RECT& rect, UINT state);
    void ScrollArrow(RECT rect, UINT state);
    void CheckMark(const RECT& box, COLORREF color);
    void Arrow(const RECT& rect, int direction, COLORREF color);

    DeviceContext& dc_;
    Canvas canvas_;
};

}  // namespace platform
