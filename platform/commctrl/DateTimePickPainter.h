// Paints a date-time picker: white like an edit box (face colour when disabled), the check
// box, the fields (grey while the picker holds no date or is disabled, the selected field in
// selection colours while the picker has the focus) and the drop-down or up-down buttons.
#pragma once

#include "commctrl/DateTimePickLayout.h"

namespace platform {

class DateTimePickPainter {
public:
    DateTimePickPainter(HDC hdc, const DateTimePicker& picker, const DateTimePickLayout& layout);

    void Paint(const RECT& client, bool focused, bool enabled);

private:
    void PaintFields(bool focused, bool enabled);
    void PaintButtons(bool enabled);

    HDC hdc_;
    const DateTimePicker& picker_;
    const DateTimePickLayout& layout_;
};

}  // namespace platform
