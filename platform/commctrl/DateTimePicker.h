// The state of one date-time picker: its value (or no date, with DTS_SHOWNONE), range,
// format and selected field, the digits being typed, and the drop-down calendar; and the
// changes a user makes, each of which sends DTN_DATETIMECHANGE to the parent.
#pragma once

#include "commctrl/DateTimeFormat.h"
#include "commctrl/DateTimePick.h"
#include "user/ControlState.h"

#include <array>
#include <optional>

namespace platform {

class DateTimePicker : public ControlGuard {
public:
    explicit DateTimePicker(HWND hwnd);
    ~DateTimePicker();
    DateTimePicker(const DateTimePicker&) = delete;
    DateTimePicker& operator=(const DateTimePicker&) = delete;

    HWND Window() const { return hwnd_; }
    DWORD Style() const;

    // The value; with DTS_SHOWNONE the check box says whether it holds a date at all.
    const SYSTEMTIME& Value() const { return value_; }
    bool HasDate() const { return hasDate_; }
    // DTM_GETSYSTEMTIME and DTM_SETSYSTEMTIME.
    LRESULT GetSystemTime(SYSTEMTIME* time) const;
    bool SetSystemTime(DWORD flag, const SYSTEMTIME* time);
    // DTM_SETRANGE and DTM_GETRANGE.
    bool SetRange(DWORD which, const SYSTEMTIME* limits);
    DWORD GetRange(SYSTEMTIME* limits) const;

    // DTM_SETFORMATW (null: the format of the style, the locale's).
    void SetFormat(const WCHAR* picture);
    // The style or the locale changed: a picker without a format of its own follows it.
    void StyleChanged();
    const DateTimeFormat& Format() const { return format_; }
    // The field's text as shown: the digits being typed into it, else its value.
    std::u16string FieldText(int index) const;
    std::u16string Text() const;

    int SelectedField() const { return selected_; }
    // Selects an editable field; the typing in the field left is finished first (which may
    // change the value: false when the window went away).
    bool SelectField(int index);
    bool MoveField(int step);

    // The user's changes: each sends DTN_DATETIMECHANGE when the value or the check box
    // changed, and returns false when the window went away meanwhile.
    bool UserStep(int delta);
    bool UserLimit(bool last);
    bool UserDigit(int digit);
    bool UserAmPm(bool pm);
    bool UserToggleCheck();
    bool UserSetDate(const SYSTEMTIME& date);
    // Ends the typing in the selected field (a year typed short is taken as two digits).
    bool FinishTyping();

    HFONT Font() const { return font_; }
    void SetFont(HFONT font) { font_ = font ? font : HFONT(GetStockObject(DEFAULT_GUI_FONT)); }

    // What the drop-down calendar gets.
    std::array<COLORREF, 6> calendarColors;
    HFONT calendarFont;

    // The drop-down while it is open; forwarding means a press went to the calendar.
    HWND dropDown;
    HWND calendar;
    bool forwarding = false;
    // The up-down button pressed (+1 up, -1 down, 0 none).
    int spinPressed = 0;

private:
    bool Change(const SYSTEMTIME& value, bool hasDate);
    bool Notify();
    SYSTEMTIME Clamped(const SYSTEMTIME& value) const;
    std::u16string DefaultPicture() const;
    void Invalidate();

    HWND hwnd_;
    SYSTEMTIME value_{};
    bool hasDate_ = true;
    DWORD rangeFlags_ = 0;
    SYSTEMTIME range_[2]{};
    std::optional<std::u16string> picture_;
    DateTimeFormat format_;
    int selected_ = -1;
    int typed_ = 0;
    int typedDigits_ = 0;
    bool typedPending_ = false;  // the typed number is not in the value yet
    HFONT font_;
};

}  // namespace platform
