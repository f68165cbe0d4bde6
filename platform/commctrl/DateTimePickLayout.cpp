/*
 * Works out, once in the constructor, the rectangles of the check box, the text area, the buttons
 * and each field from the client rectangle and the picker's style. The accessors and HitTest only
 * read them. Fields sit side by side from the text area's left edge, each as wide as its measured
 * text, with no gap between them.
 */
#include "commctrl/DateTimePickLayout.h"

#include "user/TextMeasure.h"
#include "user/User.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kCheckBoxSize = 13;
constexpr int kGap = 3;

}  // namespace

DateTimePickLayout::DateTimePickLayout(const DateTimePicker& picker, const RECT& client) : picker_(picker)
{
    DWORD style = picker.Style();
    int height = client.bottom - client.top;
    int left = client.left + kGap;
    if (style & DTS_SHOWNONE) {
        // The box is centred vertically, and its left edge starts one pixel into the gap.
        int top = client.top + (height - kCheckBoxSize) / 2;
        checkBox_ = RECT{left - 1, top, left - 1 + kCheckBoxSize, top + kCheckBoxSize};
        left = checkBox_.right + kGap;
    }
    // The button is as wide as a vertical scroll bar, but never wider than the client area.
    int buttonWidth = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), client.right - client.left);
    int right = client.right - buttonWidth;
    if (style & DTS_UPDOWN) {
        int middle = client.top + height / 2;
        upButton_ = RECT{right, client.top, client.right, middle};
        downButton_ = RECT{right, middle, client.right, client.bottom};
    } else {
        dropButton_ = RECT{right, client.top, client.right, client.bottom};
    }
    // The text area ends one pixel before the buttons, and its right edge is never left of its
    // left edge.
    textArea_ = RECT{left, client.top, std::max(left, right - 1), client.bottom};

    TextMeasure measure(picker.Font());
    int x = left;
    for (int index = 0; index < picker.Format().Count(); ++index) {
        int width = measure.Width(picker.FieldText(index));
        fields_.push_back(RECT{x, client.top, x + width, client.bottom});
        x += width;
    }
}

RECT DateTimePickLayout::Field(int index) const
{
    if (index < 0 || index >= static_cast<int>(fields_.size()))
        return RECT{};
    return fields_[static_cast<size_t>(index)];
}

DateTimePickLayout::Part DateTimePickLayout::HitTest(POINT point, int* field) const
{
    if (PtInRect(&checkBox_, point))
        return Part::CheckBox;
    if (PtInRect(&dropButton_, point))
        return Part::DropButton;
    if (PtInRect(&upButton_, point))
        return Part::UpButton;
    if (PtInRect(&downButton_, point))
        return Part::DownButton;
    // When a check box is shown, the text hit area starts at its right edge, so the gap before the
    // fields counts as text.
    RECT text{checkBox_.right ? checkBox_.right : textArea_.left, textArea_.top, textArea_.right, textArea_.bottom};
    if (!PtInRect(&text, point))
        return Part::None;
    const DateTimeFormat& format = picker_.Format();
    int best = -1;
    int bestDistance = 0;
    for (int index = 0; index < format.Count(); ++index) {
        if (!format.IsEditable(index))
            continue;
        const RECT& rect = fields_[static_cast<size_t>(index)];
        // The distance is 0 inside a field and counts pixels outside it. The right edge is
        // exclusive, so x equal to rect.right is distance 1. Only a smaller distance replaces the
        // best, so a tie goes to the earlier field.
        int distance = point.x < rect.left ? rect.left - point.x : point.x >= rect.right ? point.x - rect.right + 1 : 0;
        if (best < 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    *field = best;
    return best >= 0 ? Part::Field : Part::None;
}

}  // namespace platform
