/*
 * Draws bevels, button frames, check and radio boxes, scroll arrows and focus rectangles onto the
 * canvas that the device context made when the painter was built. Every shape is built from Fill
 * and Pixel, which move logical coordinates to device ones through dc_ and turn a COLORREF into
 * the canvas's 0x00RRGGBB pixel. FocusRect alone reads and writes device pixels directly.
 * FrameControl hands each control to its own drawer, and the drawers reuse Edge and Fill, looking
 * colours up by system index on every use.
 */
#include "gdi/FramePainter.h"

#include "gdi/Gdi.h"
#include "gdi/StockObjects.h"

#include <algorithm>

namespace platform {

namespace {

// Looked up in StockObjects on every call; nothing is cached here.
COLORREF System(int index)
{
    return StockObjects::SystemColor(index);
}

}  // namespace

void FramePainter::Fill(const RECT& logical, COLORREF color)
{
    DWORD pixel = PixelFromColor(color);
    // Apply hands each covered pixel to the lambda, which overwrites it; the coordinate arguments
    // are unused.
    canvas_.Apply(dc_.ToDevice(logical), [pixel](DWORD& target, int, int) { target = pixel; });
}

void FramePainter::Pixel(int x, int y, COLORREF color)
{
    POINT at = dc_.ToDevice(x, y);
    canvas_.Put(at.x, at.y, PixelFromColor(color));
}

// One pixel wide line of each side asked for; the rectangle shrinks by it.
void FramePainter::Bevel(RECT& rect, UINT flags, COLORREF topLeft, COLORREF bottomRight)
{
    // Top and left lines are drawn before bottom and right, so the top-right and bottom-left
    // corner pixels end in the bottom-right colour. On 0,0,10,10 with BF_RECT the lines cover rows
    // 0 and 9 and columns 0 and 9, and the rectangle becomes 1,1,9,9.
    if (flags & BF_TOP)
        Fill(RECT{rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    if (flags & BF_LEFT)
        Fill(RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    if (flags & BF_BOTTOM)
        Fill(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    if (flags & BF_RIGHT)
        Fill(RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    // Shrinking waits until every line is drawn, so each line spans the full original side.
    if (flags & BF_LEFT)
        ++rect.left;
    if (flags & BF_TOP)
        ++rect.top;
    if (flags & BF_RIGHT)
        --rect.right;
    if (flags & BF_BOTTOM)
        --rect.bottom;
}

// Outer line first, then the inner one. Raised edges are light at the top-left, sunken ones
// dark; BF_MONO draws both lines in the window frame colour and BF_FLAT in the shadow colour.
bool FramePainter::Edge(RECT& rect, UINT edge, UINT flags)
{
    RECT inner = rect;
    COLORREF outerTopLeft = 0, outerBottomRight = 0, innerTopLeft = 0, innerBottomRight = 0;
    bool outer = (edge & BDR_OUTER) != 0;
    bool innerLine = (edge & BDR_INNER) != 0;
    // When both outer bits are set the raised colours win; the same holds for the inner pair.
    if (edge & BDR_RAISEDOUTER) {
        outerTopLeft = System(COLOR_3DLIGHT);
        outerBottomRight = System(COLOR_3DDKSHADOW);
    } else if (edge & BDR_SUNKENOUTER) {
        outerTopLeft = System(COLOR_3DSHADOW);
        outerBottomRight = System(COLOR_3DHILIGHT);
    }
    if (edge & BDR_RAISEDINNER) {
        innerTopLeft = System(COLOR_3DHILIGHT);
        innerBottomRight = System(COLOR_3DSHADOW);
    } else if (edge & BDR_SUNKENINNER) {
        innerTopLeft = System(COLOR_3DDKSHADOW);
        innerBottomRight = System(COLOR_3DLIGHT);
    }
    // Under BF_MONO or BF_FLAT, the outer line takes the frame or shadow colour and the inner line
    // the window or face colour.
    if (flags & (BF_MONO | BF_FLAT)) {
        COLORREF line = (flags & BF_MONO) ? System(COLOR_WINDOWFRAME) : System(COLOR_3DSHADOW);
        outerTopLeft = outerBottomRight = line;
        innerTopLeft = innerBottomRight = (flags & BF_MONO) ? System(COLOR_WINDOW) : System(COLOR_3DFACE);
    }
    // Each Bevel shrinks inner, so the inner line sits inside the outer one: EDGE_SUNKEN with
    // BF_RECT on 0,0,20,20 leaves 2,2,18,18.
    if (outer)
        Bevel(inner, flags, outerTopLeft, outerBottomRight);
    if (innerLine)
        Bevel(inner, flags, innerTopLeft, innerBottomRight);
    if (flags & BF_MIDDLE)
        Fill(inner, (flags & BF_MONO) ? System(COLOR_WINDOW) : System(COLOR_3DFACE));
    // Only BF_ADJUST passes the shrunk rectangle back; otherwise the caller's rect is left as it
    // was. The result is always true.
    if (flags & BF_ADJUST)
        rect = inner;
    return true;
}

bool FramePainter::FrameControl(const RECT& rect, UINT type, UINT state)
{
    // DFCS_BUTTONPUSH is tested before the radio bits; anything else, plain or three-state, draws
    // as a check box.
    if (type == DFC_BUTTON) {
        if (state & DFCS_BUTTONPUSH)
            PushButton(rect, state);
        else if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK))
            RadioButton(rect, state);
        else
            CheckBox(rect, state);
        return true;
    }
    if (type == DFC_SCROLL) {
        ScrollArrow(rect, state);
        return true;
    }
    // Other control types draw nothing and report false.
    return false;  // FIXME: caption and menu frame controls are not drawn.
}

void FramePainter::PushButton(RECT rect, UINT state)
{
    // Flat and mono buttons get a frame-coloured outer line and a window-coloured inner line, then
    // a fill of the interior shrunk by two pixels, in the shadow colour when pushed.
    if (state & (DFCS_FLAT | DFCS_MONO)) {
        Edge(rect, EDGE_RAISED, BF_RECT | BF_MONO | BF_ADJUST);
        Fill(rect, (state & DFCS_PUSHED) ? System(COLOR_3DSHADOW) : System(COLOR_3DFACE));
        return;
    }
    // Otherwise a pushed or checked button gets a sunken edge and any other a raised one, with the
    // middle in the face colour.
    Edge(rect, (state & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
}

// A square with a sunken two-pixel edge, white inside (face-coloured when pushed or
// inactive), with a black tick when checked; an indeterminate box (DFCS_BUTTON3STATE with
// DFCS_CHECKED) has a grey tick.
void FramePainter::CheckBox(const RECT& rect, UINT state)
{
    // The box is a square as wide as the shorter side, left-aligned and centred vertically:
    // 0,0,13,20 gives a box from 0,3 to 13,16.
    int size = std::min(rect.right - rect.left, rect.bottom - rect.top);
    if (size <= 0)
        return;
    RECT box{rect.left, rect.top + (rect.bottom - rect.top - size) / 2, rect.left + size, 0};
    box.bottom = box.top + size;
    // BF_ADJUST moves box inside the two-pixel edge, so the fill and the tick stay within it.
    Edge(box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Fill(box, (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? System(COLOR_3DFACE) : System(COLOR_WINDOW));
    // DFCS_BUTTON3STATE alone makes the tick grey, but a tick appears only with DFCS_CHECKED.
    bool grey = (state & DFCS_INACTIVE) || (state & DFCS_BUTTON3STATE);
    if (state & DFCS_CHECKED)
        CheckMark(box, grey ? System(COLOR_GRAYTEXT) : System(COLOR_WINDOWTEXT));
}

// A tick of two strokes, three pixels thick, scaled to the box.
void FramePainter::CheckMark(const RECT& box, COLORREF color)
{
    int width = box.right - box.left;
    int height = box.bottom - box.top;
    // Boxes narrower or shorter than five pixels get no tick.
    if (width < 5 || height < 5)
        return;
    int x0 = box.left + width / 5;
    int xMid = box.left + width * 2 / 5;
    int x1 = box.right - width / 5;
    int yMid = box.top + height / 2;
    int yBottom = box.top + height * 3 / 4;
    int yTop = box.top + height / 5;
    // For box 2,2,11,11 the short stroke runs from (3,6) down to (5,8) and the long one up to
    // (10,3). The max(1, ...) guards keep the divisions away from zero.
    for (int x = x0; x <= x1; ++x) {
        int y = x <= xMid ? yMid + (x - x0) * (yBottom - yMid) / std::max(1, xMid - x0)
                          : yBottom - (x - xMid) * (yBottom - yTop) / std::max(1, x1 - xMid);
        for (int k = -1; k <= 1; ++k)
            Pixel(x, y + k, color);
    }
}

// A circle with a sunken two-pixel edge (dark on the upper left, light on the lower right),
// white inside, and a black dot in its middle when checked.
void FramePainter::RadioButton(const RECT& rect, UINT state)
{
    int size = std::min(rect.right - rect.left, rect.bottom - rect.top);
    if (size <= 0)
        return;
    int left = rect.left;
    int top = rect.top + (rect.bottom - rect.top - size) / 2;
    // Each pixel is tested at its centre against squared distances, so no square root is needed;
    // for size 13 the radius is 6.5 and the dot's radius 2.6.
    double radius = size / 2.0;
    double dotRadius = size / 5.0;
    COLORREF inside = (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? System(COLOR_3DFACE) : System(COLOR_WINDOW);
    COLORREF dot = (state & DFCS_INACTIVE) ? System(COLOR_GRAYTEXT) : System(COLOR_WINDOWTEXT);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double dx = x + 0.5 - radius;
            double dy = y + 0.5 - radius;
            double distance = dx * dx + dy * dy;
            if (distance > radius * radius)
                continue;
            // Upper-left means above the diagonal from lower left to upper right, where dx + dy is
            // negative.
            bool upperLeft = dx + dy < 0;
            COLORREF color = inside;
            // The outermost one-pixel ring takes shadow or highlight, the next ring dark shadow or
            // light, and the rest the dot or the fill.
            if (distance > (radius - 1) * (radius - 1))
                color = upperLeft ? System(COLOR_3DSHADOW) : System(COLOR_3DHILIGHT);
            else if (distance > (radius - 2) * (radius - 2))
                color = upperLeft ? System(COLOR_3DDKSHADOW) : System(COLOR_3DLIGHT);
            else if ((state & DFCS_CHECKED) && distance <= dotRadius * dotRadius)
                color = dot;
            Pixel(left + x, top + y, color);
        }
    }
}

// A button face with a solid triangle pointing up, down, left or right.
void FramePainter::ScrollArrow(RECT rect, UINT state)
{
    // Only the pushed, flat and mono bits reach PushButton, so checked or inactive bits do not
    // change the face.
    PushButton(rect, state & (DFCS_PUSHED | DFCS_FLAT | DFCS_MONO));
    // The low four bits pick the direction: 0 up, 1 down, 2 left, 3 right. The combo box value 5
    // draws down, and any other value falls to the right-pointing default.
    int direction = static_cast<int>(state & 0xF);
    if (direction == static_cast<int>(DFCS_SCROLLCOMBOBOX))
        direction = static_cast<int>(DFCS_SCROLLDOWN);
    // A pushed arrow moves one pixel right and down along with the sunken face.
    if (state & DFCS_PUSHED)
        OffsetRect(&rect, 1, 1);
    Arrow(rect, direction, (state & DFCS_INACTIVE) ? System(COLOR_GRAYTEXT) : System(COLOR_BTNTEXT));
}

void FramePainter::Arrow(const RECT& rect, int direction, COLORREF color)
{
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // The triangle is half pixels deep, a quarter of the shorter side and at least 1, with rows 1,
    // 3, 5 and so on pixels wide about the centre. A 16 by 16 rect at 0,0 gives half 4 and,
    // pointing up, rows y = 6 to 9 growing from 1 to 7 pixels, x 5 to 11 at the base.
    int half = std::max(1, std::min(width, height) / 4);
    int centreX = rect.left + width / 2;
    int centreY = rect.top + height / 2;
    for (int step = 0; step < half; ++step) {
        int span = step;
        switch (direction) {
        case 0:  // up
            Fill(RECT{centreX - span, centreY - half / 2 + step, centreX + span + 1, centreY - half / 2 + step + 1},
                 color);
            break;
        case 1:  // down
            Fill(RECT{centreX - span, centreY + half / 2 - step, centreX + span + 1, centreY + half / 2 - step + 1},
                 color);
            break;
        case 2:  // left
            Fill(RECT{centreX - half / 2 + step, centreY - span, centreX - half / 2 + step + 1, centreY + span + 1},
                 color);
            break;
        default:  // right
            Fill(RECT{centreX + half / 2 - step, centreY - span, centreX + half / 2 - step + 1, centreY + span + 1},
                 color);
            break;
        }
    }
}

// Every other pixel of the outline inverted, so drawing it twice takes it away again.
void FramePainter::FocusRect(const RECT& rect)
{
    RECT device = dc_.ToDevice(rect);
    auto invert = [&](int x, int y) {
        // Only pixels whose device x + y is even are inverted, so the dots line up with device
        // pixels; inverting the low 24 bits twice restores the original.
        if (((x + y) & 1) == 0 && canvas_.Visible(x, y))
            canvas_.Put(x, y, ~canvas_.Get(x, y) & 0xFFFFFF);
    };
    // The loops run only over the clip's bounds, and Visible filters each pixel within them.
    RECT visible = canvas_.Clip().Bounds();
    for (int x = std::max(device.left, visible.left); x < std::min(device.right, visible.right); ++x) {
        invert(x, device.top);
        // A one-pixel-high rectangle has its single row inverted once, not twice.
        if (device.bottom - 1 > device.top)
            invert(x, device.bottom - 1);
    }
    // Columns skip the top and bottom rows, so the corners are not inverted a second time.
    for (int y = std::max(device.top + 1, visible.top); y < std::min(device.bottom - 1, visible.bottom); ++y) {
        invert(device.left, y);
        if (device.right - 1 > device.left)
            invert(device.right - 1, y);
    }
}

}  // namespace platform
