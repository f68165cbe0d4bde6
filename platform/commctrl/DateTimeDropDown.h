// The date-time picker's drop-down: a month calendar in a bordered pop-up under the picker
// (above it when the screen ends below). While it is open the picker keeps the focus and
// holds the capture: it passes keys and stylus presses on the pop-up to the calendar, and
// a press anywhere else closes the pop-up. The pop-up window passes the calendar's
// notifications on to the picker, since a pop-up's notifications go to its owner, the
// picker's top-level window.
#pragma once

#include "commctrl/DateTimePicker.h"

namespace platform {

class DateTimeDropDown {
public:
    static bool RegisterPopupClass();

    // Opens the calendar on the picker's date (today when it holds none; never with
    // DTS_UPDOWN), sends DTN_DROPDOWN, then shows it and takes the capture. Each call
    // returns false when the picker went away during a notification.
    static bool Open(DateTimePicker& picker);
    // Closes it without a change: DTN_CLOSEUP.
    static bool Cancel(DateTimePicker& picker);
    // Closes it without a word (the picker is being destroyed).
    static void Dismiss(DateTimePicker& picker);

    // Input while it is open: stylus messages in the picker's client coordinates, keys.
    static bool OnStylus(DateTimePicker& picker, UINT message, WPARAM flags, POINT point);
    static bool OnKey(DateTimePicker& picker, WPARAM key);
    // The calendar's notifications: MCN_SELECT takes the day (DTN_DATETIMECHANGE when it
    // changed the value), then closes (DTN_CLOSEUP).
    static bool OnCalendarNotify(DateTimePicker& picker, const NMHDR& header);

private:
    static void Place(DateTimePicker& picker);
    static bool CloseUp(DateTimePicker& picker);
};

}  // namespace platform
