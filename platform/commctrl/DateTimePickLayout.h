// Where the parts of a date-time picker lie: the check box of DTS_SHOWNONE at the left,
// the fields one after the other, and the drop-down button (or the up-down pair of
// DTS_UPDOWN) at the right.
#pragma once

#include "commctrl/DateTimePicker.h"

#include <vector>

namespace platform {

class DateTimePickLayout {
public:
    enum class Part { None, CheckBox, Field, DropButton, UpButton, DownButton };

    DateTimePickLayout(const DateTimePicker& picker, const RECT& client);

    // Empty without DTS_SHOWNONE.
    const RECT& CheckBox() const { return checkBox_; }
    // The area the fields are drawn in (up to the buttons).
    const RECT& TextArea() const { return textArea_; }
    RECT Field(int index) const;
    // Empty with DTS_UPDOWN.
    const RECT& DropButton() const { return dropButton_; }
    // Empty without DTS_UPDOWN.
    const RECT& UpButton() const { return upButton_; }
    const RECT& DownButton() const { return downButton_; }

    // The part under the point; for the text, the editable field nearest to it.
    Part HitTest(POINT point, int* field) const;

private:
    const DateTimePicker& picker_;
    RECT checkBox_{};
    RECT textArea_{};
    RECT dropButton_{};
    RECT upButton_{};
    RECT downButton_{};
    std::vector<RECT> fields_;
};

}  // namespace platform
