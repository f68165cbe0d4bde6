/*
 * Draws the whole picker in one pass from a layout: the background, the check box (ticked when the
 * picker holds a date), the field texts and the drop-down or up-down buttons. It keeps the device
 * context, picker and layout given to the constructor. It reads the dropped and pressed state from
 * the picker when it paints.
 */
#include "commctrl/DateTimePickPainter.h"

#include "user/User.h"

namespace platform {

DateTimePickPainter::DateTimePickPainter(HDC hdc, const DateTimePicker& picker, const DateTimePickLayout& layout)
    : hdc_(hdc), picker_(picker), layout_(layout)
{
}

void DateTimePickPainter::Paint(const RECT& client, bool focused, bool enabled)
{
    // A disabled picker gets the button-face colour instead of the window colour.
    FillRect(hdc_, &client, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    if (!IsRectEmpty(&layout_.CheckBox())) {
        RECT box = layout_.CheckBox();
        DrawFrameControl(hdc_, &box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (picker_.HasDate() ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE));
    }
    PaintFields(focused, enabled);
    PaintButtons(enabled);
}

void DateTimePickPainter::PaintFields(bool focused, bool enabled)
{
    // The clip, font and background mode are set between SaveDC and RestoreDC, so they do not
    // carry over into the button drawing that follows.
    int saved = SaveDC(hdc_);
    const RECT& area = layout_.TextArea();
    IntersectClipRect(hdc_, area.left, area.top, area.right, area.bottom);
    SelectObject(hdc_, picker_.Font());
    SetBkMode(hdc_, TRANSPARENT);
    // A disabled picker, or one holding no date, draws its fields in gray. The selection shows
    // only with focus and while the calendar is closed.
    bool live = enabled && picker_.HasDate();
    bool showSelection = focused && live && !picker_.dropDown;
    for (int index = 0; index < picker_.Format().Count(); ++index) {
        RECT rect = layout_.Field(index);
        bool selected = showSelection && index == picker_.SelectedField();
        if (selected)
            FillRect(hdc_, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc_, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : live ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        std::u16string text = picker_.FieldText(index);
        // DT_NOPREFIX makes an & in literal text show as itself rather than as an underline.
        DrawTextW(hdc_, text.c_str(), static_cast<int>(text.size()), &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    RestoreDC(hdc_, saved);
}

void DateTimePickPainter::PaintButtons(bool enabled)
{
    UINT inactive = enabled ? 0 : DFCS_INACTIVE;
    // Only one of the two button kinds has a non-empty rectangle, depending on DTS_UPDOWN.
    if (!IsRectEmpty(&layout_.DropButton())) {
        RECT button = layout_.DropButton();
        DrawFrameControl(hdc_, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (picker_.dropDown ? DFCS_PUSHED : 0) | inactive);
    }
    if (!IsRectEmpty(&layout_.UpButton())) {
        RECT up = layout_.UpButton();
        RECT down = layout_.DownButton();
        // spinPressed is 1 or -1 while an arrow is held, and its sign picks the half drawn
        // pressed.
        DrawFrameControl(hdc_, &up, DFC_SCROLL, DFCS_SCROLLUP | (picker_.spinPressed > 0 ? DFCS_PUSHED : 0) | inactive);
        DrawFrameControl(hdc_, &down, DFC_SCROLL, DFCS_SCROLLDOWN | (picker_.spinPressed < 0 ? DFCS_PUSHED : 0) | inactive);
    }
}

}  // namespace platform
