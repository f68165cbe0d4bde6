// The stylus on the command bands. A press on a band's header (its gripper, image or label)
// and a release without moving is a tap: the band is maximised, or restored when it was
// maximised, and the parent hears RBN_LAYOUTCHANGED. Moving a gripper beyond a few pixels
// drags the band (RBN_BEGINDRAG first; non-zero refuses): sideways it moves the band's left
// edge, the band before it in the row giving or taking the room (the row keeps the widths
// it showed, and none of its bands stays maximised); above its row a band that starts its
// row joins the row above, below its row a band that does not start its row starts a new
// one with the bands after it (RBBS_BREAK). The release ends the drag with RBN_ENDDRAG and RBN_LAYOUTCHANGED.
//
// Not supported: moving a band past another one (the order stays, so restore information
// describes the whole arrangement), RBS_DBLCLKTOGGLE, the keyboard.
#include "commctrl/CommandBandsState.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

constexpr int kDragThreshold = 4;
constexpr int kBorder = 2;

}  // namespace

void CommandBandsState::OnButtonDown(POINT point)
{
    if (mode != Mode::None)
        return;
    if (adornments.Press(point)) {
        mode = Mode::Adorning;
        SetCapture(hwnd);
        Redraw();
        return;
    }
    UINT flags = 0;
    int index = HitTest(point, &flags);
    if (index < 0 || flags == RBHT_CLIENT || (bands[static_cast<size_t>(index)].style & RBBS_FIXEDSIZE))
        return;
    mode = Mode::Pressed;
    active = index;
    pressPoint = point;
    grab = point.x - bands[static_cast<size_t>(index)].rect.left;
    SetCapture(hwnd);
}

void CommandBandsState::OnMouseMove(POINT point)
{
    if (mode == Mode::Adorning) {
        if (adornments.Move(point))
            Redraw();
        return;
    }
    if (mode == Mode::Dragging) {
        DragTo(point);
        return;
    }
    if (mode != Mode::Pressed || !IsIndex(active))
        return;
    bool far = std::abs(point.x - pressPoint.x) > kDragThreshold || std::abs(point.y - pressPoint.y) > kDragThreshold;
    if (!far || !HasGripper(bands[static_cast<size_t>(active)]))
        return;
    if (Notify(RBN_BEGINDRAG, active)) {
        if (!destroyed)
            OnCaptureLost();
        return;
    }
    if (destroyed || mode != Mode::Pressed || !IsIndex(active))
        return;
    mode = Mode::Dragging;
    DragTo(point);
}

void CommandBandsState::OnButtonUp(POINT point)
{
    Mode was = mode;
    int index = active;
    mode = Mode::None;
    active = -1;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (was == Mode::Adorning) {
        adornments.Release(point, notify, hwnd);
        Redraw();
        return;
    }
    if (!IsIndex(index) || destroyed)
        return;
    if (was == Mode::Pressed) {
        Band& band = bands[static_cast<size_t>(index)];
        if (band.maximized) {
            band.maximized = false;
            Layout();
        } else {
            Maximize(index, true);
        }
        if (!destroyed)
            Notify(RBN_LAYOUTCHANGED, -1);
    } else if (was == Mode::Dragging) {
        Notify(RBN_ENDDRAG, index);
        if (!destroyed)
            Notify(RBN_LAYOUTCHANGED, -1);
    }
}

// Another window took the stylus: the press ends, a drag stays where it got to.
void CommandBandsState::OnCaptureLost()
{
    if (mode == Mode::None)
        return;
    mode = Mode::None;
    active = -1;
    adornments.Cancel();
    if (GetCapture() == hwnd)
        ReleaseCapture();
    Redraw();
}

void CommandBandsState::FreezeRow(int row)
{
    for (Band& band : bands) {
        if (band.IsHidden() || band.row != row || (band.style & RBBS_FIXEDSIZE))
            continue;
        band.width = band.rect.right - band.rect.left;
        band.maximized = false;
    }
}

void CommandBandsState::DragTo(POINT point)
{
    Band& band = bands[static_cast<size_t>(active)];
    int row = band.row;
    auto [first, last] = RowSpan(row);
    int top = rowTops[static_cast<size_t>(row)];
    int bottom = top + rowHeights[static_cast<size_t>(row)];
    if (point.y < top && row > 0 && first == active && (band.style & RBBS_BREAK)) {
        band.style &= ~RBBS_BREAK;
        Layout();
        return;
    }
    if (point.y >= bottom && first != active) {
        band.style |= RBBS_BREAK;
        Layout();
        return;
    }
    if (first == active)
        return;
    int before = active - 1;
    while (before >= first && (bands[static_cast<size_t>(before)].IsHidden()))
        --before;
    Band& left = bands[static_cast<size_t>(before)];
    int least = left.rect.left + MinWidth(left) + kBorder;
    int most = band.rect.right - MinWidth(band);
    if (most < least)
        return;
    int x = std::clamp(static_cast<int>(point.x) - grab, least, most);
    if (x == band.rect.left)
        return;
    FreezeRow(row);
    left.width = x - kBorder - left.rect.left;
    left.maximized = false;
    band.width = band.rect.right - x;
    band.maximized = false;
    Layout();
}

}  // namespace platform
