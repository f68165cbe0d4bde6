// The looks of buttons: raised push buttons (sunken while pressed, a black frame for the
// default one, a dotted focus rectangle inside), 13 x 13 check boxes and radio buttons
// with their label, etched group boxes, and WM_DRAWITEM for owner-drawn buttons.
#include "user/InputApi.h"
#include "user/PaintApi.h"
#include "user/PaintWith.h"
#include "user/controls/ButtonState.h"
#include "user/controls/ControlSupport.h"

#include <algorithm>

namespace platform {

namespace {

// The check or radio box is a square of kBoxSize pixels, with kLabelGap pixels between it and its
// label. PaintCheck centres the box vertically: in a client 20 high, top = (20 - 13) / 2 = 3, so
// the box spans rows 3 to 16.
constexpr int kBoxSize = 13;
constexpr int kLabelGap = 4;

// BS_CENTER is BS_LEFT and BS_RIGHT together, so the mask yields one of four values. Neither bit
// set means no alignment was asked for, and the caller's default applies: centred for push
// buttons, left for check boxes and group boxes.
UINT HorizontalAlignment(DWORD style, UINT fallback)
{
    switch (style & BS_CENTER) {
    case BS_LEFT:
        return DT_LEFT;
    case BS_RIGHT:
        return DT_RIGHT;
    case BS_CENTER:
        return DT_CENTER;
    default:
        return fallback;
    }
}

// Multi-line labels wrap and start at the top of their area. Single-line labels are centred
// vertically and end in an ellipsis when they are too wide.
UINT LabelFormat(DWORD style, UINT alignment)
{
    UINT format = HorizontalAlignment(style, alignment);
    if (style & BS_MULTILINE)
        return format | DT_WORDBREAK;
    return format | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
}

// The rectangle the label takes inside area (for the focus rectangle around it).
RECT LabelExtent(HDC hdc, const std::u16string& text, const RECT& area, UINT format)
{
    // DT_CALCRECT only measures. DT_VCENTER is dropped from the measuring format; vertical
    // centring is done by the offset further down.
    RECT measured = area;
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &measured, (format & ~DT_VCENTER) | DT_CALCRECT);
    // The measured size is clamped to the area, so the focus rectangle never grows past it. For a
    // 60-pixel area and an 80-pixel label, the width is 60.
    int width = std::min(measured.right - measured.left, area.right - area.left);
    int height = std::min(measured.bottom - measured.top, area.bottom - area.top);
    RECT extent{area.left, area.top, area.left + width, area.top + height};
    // For example, with an area 60 wide and a label 40 wide, DT_CENTER shifts the extent right by
    // 10 and DT_RIGHT shifts it by 20.
    if (format & DT_CENTER)
        OffsetRect(&extent, (area.right - area.left - width) / 2, 0);
    else if (format & DT_RIGHT)
        OffsetRect(&extent, area.right - area.left - width, 0);
    // Only single-line formats carry DT_VCENTER, so a multi-line label's extent stays at the top
    // of the area, as LabelFormat draws it.
    if (format & DT_VCENTER)
        OffsetRect(&extent, 0, (area.bottom - area.top - height) / 2);
    return extent;
}

// The caller decides pressed: either the button is pushed, or it is a push-like check or radio
// button that is checked.
void PaintPush(HWND hwnd, HDC hdc, const ButtonState& state, bool pressed)
{
    RECT face;
    GetClientRect(hwnd, &face);
    DWORD style = StyleOf(hwnd);
    ControlBrush(hwnd, hdc, WM_CTLCOLORBTN, COLOR_BTNFACE, COLOR_BTNTEXT);
    // The default button gets a one-pixel frame. The face then shrinks by one pixel on each side,
    // so the 3-D edge is drawn inside that frame.
    if (ButtonKind(hwnd) == BS_DEFPUSHBUTTON) {
        FrameRect(hdc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&face, -1, -1);
    }
    DrawFrameControl(hdc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    RECT label = face;
    // The label is inset 3 pixels across and 2 down. While pressed it also moves one pixel right
    // and down, so the text follows the sunken face.
    InflateRect(&label, -3, -2);
    if (pressed)
        OffsetRect(&label, 1, 1);
    DrawControlText(hdc, WindowText(hwnd), label, LabelFormat(style, DT_CENTER), IsWindowEnabled(hwnd) != FALSE);
    if (GetFocus() == hwnd) {
        RECT focus = face;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(hdc, &focus);
    }
}

// An indeterminate check is drawn checked with DFCS_BUTTON3STATE. DFCS_PUSHED draws the box
// pressed while the stylus or Space holds it.
UINT BoxState(HWND hwnd, const ButtonState& state)
{
    DWORD kind = ButtonKind(hwnd);
    UINT flags = IsRadioKind(kind) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (state.check == BST_CHECKED)
        flags |= DFCS_CHECKED;
    if (state.check == BST_INDETERMINATE)
        flags |= DFCS_CHECKED | DFCS_BUTTON3STATE;
    if (state.pushed)
        flags |= DFCS_PUSHED;
    if (!IsWindowEnabled(hwnd))
        flags |= DFCS_INACTIVE;
    return flags;
}

// Button's WM_ERASEBKGND returns 1 without erasing, so the whole client is filled here with the
// brush from the WM_CTLCOLORSTATIC query.
void PaintCheck(HWND hwnd, HDC hdc, const ButtonState& state)
{
    RECT client;
    GetClientRect(hwnd, &client);
    DWORD style = StyleOf(hwnd);
    HBRUSH brush = ControlBrush(hwnd, hdc, WM_CTLCOLORSTATIC, COLOR_BTNFACE, COLOR_BTNTEXT);
    FillRect(hdc, &client, brush);
    // With BS_LEFTTEXT the box sits at the right edge and the label takes the space to its left.
    bool boxRight = (style & BS_LEFTTEXT) != 0;
    int top = client.top + (client.bottom - client.top - kBoxSize) / 2;
    int left = boxRight ? client.right - kBoxSize : client.left;
    RECT box{left, top, left + kBoxSize, top + kBoxSize};
    DrawFrameControl(hdc, &box, DFC_BUTTON, BoxState(hwnd, state));
    RECT label = client;
    // The label loses kBoxSize + kLabelGap = 17 pixels on the box's side.
    if (boxRight)
        label.right -= kBoxSize + kLabelGap;
    else
        label.left += kBoxSize + kLabelGap;
    std::u16string text = WindowText(hwnd);
    UINT format = LabelFormat(style, DT_LEFT);
    DrawControlText(hdc, text, label, format, IsWindowEnabled(hwnd) != FALSE);
    // The focus rectangle surrounds only the label text, grown by one pixel and clipped to the
    // client. A button with no text shows no focus rectangle.
    if (GetFocus() == hwnd && !text.empty()) {
        RECT focus = LabelExtent(hdc, text, label, format);
        InflateRect(&focus, 1, 1);
        IntersectRect(&focus, &focus, &client);
        DrawFocusRect(hdc, &focus);
    }
}

// A group box fills no background of its own, in keeping with its WS_EX_TRANSPARENT style. Only
// the caption's strip is painted over.
void PaintGroup(HWND hwnd, HDC hdc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = ControlBrush(hwnd, hdc, WM_CTLCOLORSTATIC, COLOR_BTNFACE, COLOR_BTNTEXT);
    TEXTMETRICW metrics{};
    GetTextMetricsW(hdc, &metrics);
    RECT frame = client;
    // The etched frame starts half a text line down, so its top edge runs through the middle of
    // the caption. With tmHeight 16, it starts 8 pixels down.
    frame.top += metrics.tmHeight / 2;
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    std::u16string text = WindowText(hwnd);
    if (text.empty())
        return;
    // The caption is one text line high and inset 6 pixels from each side of the frame.
    RECT label{client.left + 6, client.top, client.right - 6, client.top + metrics.tmHeight};
    UINT format = DT_SINGLELINE | DT_END_ELLIPSIS | HorizontalAlignment(StyleOf(hwnd), DT_LEFT);
    RECT extent = LabelExtent(hdc, text, label, format);
    // The caption's extent is widened by 2 pixels on each side and filled, erasing the etched line
    // behind the text so the caption sits in a gap.
    extent.left -= 2;
    extent.right += 2;
    FillRect(hdc, &extent, brush);
    DrawControlText(hdc, text, label, format, IsWindowEnabled(hwnd) != FALSE);
}

// The parent draws the whole button. Each paint is sent as ODA_DRAWENTIRE, with pushed, focus and
// disabled mapped to ODS_ flags and the control identifier passed as wParam.
void PaintOwnerDrawn(HWND hwnd, HDC hdc, const ButtonState& state)
{
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (state.pushed ? ODS_SELECTED : 0) | (GetFocus() == hwnd ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    item.hwndItem = hwnd;
    item.hDC = hdc;
    GetClientRect(hwnd, &item.rcItem);
    SendMessageW(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

// PaintButton selects the control's font for every painter, picks a painter by button kind, and
// then puts the old font back.
void PaintButton(HWND hwnd, ButtonState& state)
{
    PaintWith(hwnd, [&](HDC hdc, const PaintArea&) {
        HGDIOBJ oldFont = SelectObject(hdc, ControlFont(state.font));
        DWORD kind = ButtonKind(hwnd);
        // BS_PUSHLIKE counts only for check boxes and radio buttons. These are drawn as push
        // buttons that stay pressed while checked or indeterminate.
        bool pushLike = (StyleOf(hwnd) & BS_PUSHLIKE) && (IsCheckKind(kind) || IsRadioKind(kind));
        if (kind == BS_OWNERDRAW)
            PaintOwnerDrawn(hwnd, hdc, state);
        else if (kind == BS_GROUPBOX)
            PaintGroup(hwnd, hdc);
        else if (IsPushKind(kind) || pushLike)
            PaintPush(hwnd, hdc, state, state.pushed || (pushLike && state.check != BST_UNCHECKED));
        else
            PaintCheck(hwnd, hdc, state);
        SelectObject(hdc, oldFont);
    });
}

}  // namespace platform
