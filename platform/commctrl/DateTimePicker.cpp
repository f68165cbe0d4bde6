/*
 * Holds one date-time picker's value, range, format and typing state, and turns DTM_ requests and
 * user input into value changes. Every user change goes through Change, which clamps to the range,
 * skips unchanged values and sends DTN_DATETIMECHANGE through Notify. The parent may destroy the
 * window inside that notification, so callers keep the handle and check IsWindow before touching
 * the picker again. Typed digits gather in typed_ and typedDigits_, and typedPending_ marks digits
 * not yet in the value; FieldText shows those digits, and FinishTyping settles them before another
 * field is selected.
 */
#include "commctrl/DateTimePicker.h"

#include "commctrl/MonthCalendar.h"
#include "core/Format.h"
#include "core/Locale.h"
#include "user/User.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Style bits that pick the default picture: kTimeFormat gives the locale's time format,
// kLongDateFormat its long date, and anything else the short date.
constexpr DWORD kFormatBits = 0x000C;
constexpr DWORD kTimeFormat = 0x0008;
constexpr DWORD kLongDateFormat = 0x0004;

// A valid time whose year also fits in four digits; set values and both range limits must pass
// this.
bool IsPickerTime(const SYSTEMTIME& time)
{
    return IsValidSystemTime(time) && time.wYear <= 9999;
}

// Rebuilds the date fields from the day number of year, month and day, so stored values share one
// form before Same compares them byte by byte.
SYSTEMTIME Normalized(const SYSTEMTIME& time)
{
    SYSTEMTIME result = time;
    DateFromDayNumber(DayNumber(time.wYear, time.wMonth, time.wDay), &result);
    return result;
}

// -1, 0 or 1 as a is earlier than, the same as or later than b.
LONG Compare(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    FILETIME first{}, second{};
    SystemTimeToFileTime(&a, &first);
    SystemTimeToFileTime(&b, &second);
    return CompareFileTime(&first, &second);
}

// Compares every field byte by byte, milliseconds and day of week included, so values that differ
// only there count as different.
bool Same(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The digits typed so far, leading zeros included.
std::u16string Padded(int number, int digits)
{
    // The width digit is written into the format: digits 2 makes "%02d", so number 5 gives "05".
    // Clamping to 1..9 keeps the width a single character.
    WCHAR format[] = u"%00d";
    format[2] = static_cast<WCHAR>(u'0' + std::clamp(digits, 1, 9));
    WCHAR text[16];
    wsprintfW(text, format, number);
    return text;
}

}  // namespace

// Starts at the current local time without milliseconds, with the style's default picture and the
// first editable field selected; hasDate_ starts true.
DateTimePicker::DateTimePicker(HWND hwnd)
    : calendarFont(HFONT()), hwnd_(hwnd), font_(HFONT(GetStockObject(DEFAULT_GUI_FONT)))
{
    for (size_t part = 0; part < calendarColors.size(); ++part)
        calendarColors[part] = MonthCalendar::DefaultColor(static_cast<int>(part));
    GetLocalTime(&value_);
    value_.wMilliseconds = 0;
    format_ = DateTimeFormat(DefaultPicture());
    selected_ = format_.NextEditable(0, 1);
}

DateTimePicker::~DateTimePicker() = default;

DWORD DateTimePicker::Style() const
{
    return static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE));
}

LRESULT DateTimePicker::GetSystemTime(SYSTEMTIME* time) const
{
    if (!time)
        return GDT_ERROR;
    // No date is reported only while the style has the check box; otherwise value_ is returned as
    // valid.
    if ((Style() & DTS_SHOWNONE) && !hasDate_)
        return GDT_NONE;
    *time = value_;
    return GDT_VALID;
}

// Only a picker with a check box can hold no date; a date outside the range is refused.
bool DateTimePicker::SetSystemTime(DWORD flag, const SYSTEMTIME* time)
{
    if (flag == GDT_NONE) {
        if (!(Style() & DTS_SHOWNONE))
            return false;
        hasDate_ = false;
    } else if (flag == GDT_VALID) {
        // A date outside the range is refused rather than clamped: Clamped returns a limit in its
        // place, and that limit then differs from the input.
        if (!time || !IsPickerTime(*time) || !Same(Clamped(*time), *time))
            return false;
        value_ = Normalized(*time);
        hasDate_ = true;
    } else {
        return false;
    }
    // Digits being typed are dropped, and a programmatic change sends no notification.
    typedDigits_ = 0;
    typedPending_ = false;
    Invalidate();
    return true;
}

bool DateTimePicker::SetRange(DWORD which, const SYSTEMTIME* limits)
{
    // Bits other than the two limits are ignored. With neither bit set, limits may be null and
    // both stored limits become zeroed.
    which &= GDTR_MIN | GDTR_MAX;
    if (which && !limits)
        return false;
    if (((which & GDTR_MIN) && !IsPickerTime(limits[0])) || ((which & GDTR_MAX) && !IsPickerTime(limits[1])))
        return false;
    // When both limits are given, a minimum later than the maximum is refused; equal limits are
    // allowed.
    if (which == (GDTR_MIN | GDTR_MAX) && Compare(limits[0], limits[1]) > 0)
        return false;
    rangeFlags_ = which;
    range_[0] = (which & GDTR_MIN) ? Normalized(limits[0]) : SYSTEMTIME{};
    range_[1] = (which & GDTR_MAX) ? Normalized(limits[1]) : SYSTEMTIME{};
    // The current value is pulled into the new range silently: no DTN_DATETIMECHANGE is sent and
    // hasDate_ is left as it is.
    value_ = Clamped(value_);
    Invalidate();
    return true;
}

DWORD DateTimePicker::GetRange(SYSTEMTIME* limits) const
{
    // A limit that is not set comes back as a zeroed SYSTEMTIME; the returned flags say which
    // limits are real.
    if (limits) {
        limits[0] = range_[0];
        limits[1] = range_[1];
    }
    return rangeFlags_;
}

SYSTEMTIME DateTimePicker::Clamped(const SYSTEMTIME& value) const
{
    // The minimum is tested first, so a value below it gets the minimum.
    if ((rangeFlags_ & GDTR_MIN) && Compare(value, range_[0]) < 0)
        return range_[0];
    if ((rangeFlags_ & GDTR_MAX) && Compare(value, range_[1]) > 0)
        return range_[1];
    return value;
}

std::u16string DateTimePicker::DefaultPicture() const
{
    DWORD kind = Style() & kFormatBits;
    if (kind == kTimeFormat)
        return TimeFormat();
    if (kind == kLongDateFormat)
        return LongDateFormat();
    return ShortDateFormat();
}

void DateTimePicker::SetFormat(const WCHAR* picture)
{
    // A null picture drops the picker's own format, so the style's default is used and
    // StyleChanged follows later style changes.
    picture_ = picture ? std::optional<std::u16string>(picture) : std::nullopt;
    format_ = DateTimeFormat(picture_ ? *picture_ : DefaultPicture());
    selected_ = format_.NextEditable(0, 1);
    typedDigits_ = 0;
    typedPending_ = false;
    Invalidate();
}

void DateTimePicker::StyleChanged()
{
    if (!picture_)
        SetFormat(nullptr);
    Invalidate();
}

std::u16string DateTimePicker::FieldText(int index) const
{
    // Only the selected field shows pending digits, zero-padded to the number of digits typed.
    if (index == selected_ && typedPending_)
        return Padded(typed_, typedDigits_);
    return format_.Text(index, value_);
}

std::u16string DateTimePicker::Text() const
{
    std::u16string text;
    for (int index = 0; index < format_.Count(); ++index)
        text += FieldText(index);
    return text;
}

bool DateTimePicker::SelectField(int index)
{
    // Asking for a field that can't be edited, or is already selected, succeeds without changing
    // anything.
    if (!format_.IsEditable(index) || index == selected_)
        return true;
    HWND self = hwnd_;
    if (!FinishTyping() || !IsWindow(self))
        return false;
    selected_ = index;
    Invalidate();
    return true;
}

bool DateTimePicker::MoveField(int step)
{
    return SelectField(format_.NextEditable(selected_ + step, step));
}

bool DateTimePicker::UserStep(int delta)
{
    // Pending digits are discarded, not applied, before the step is taken.
    typedDigits_ = 0;
    typedPending_ = false;
    return Change(format_.Step(selected_, value_, delta), true);
}

bool DateTimePicker::UserLimit(bool last)
{
    typedDigits_ = 0;
    typedPending_ = false;
    return Change(format_.Limit(selected_, value_, last), true);
}

// The digits gather in the field until no further digit could follow; then the next field
// is selected. A digit that cannot continue the number starts a new one.
bool DateTimePicker::UserDigit(int digit)
{
    int allowed = format_.Digits(selected_);
    if (!allowed)
        return true;
    // Suppose Maximum gives 12 and two digits are allowed. Typing 1 keeps 1 and waits, because 10
    // is still possible. Typing 3 next would make 13, which is too big, so 3 starts a new number;
    // since 30 > 12 the field is complete and the next one is selected. Typing 1 then 2 gives 12,
    // complete at two digits.
    int number = typedDigits_ ? typed_ * 10 + digit : digit;
    int digits = typedDigits_ + 1;
    if (typedDigits_ && (digits > allowed || number > format_.Maximum(selected_, value_))) {
        number = digit;
        digits = 1;
    }
    typed_ = number;
    typedDigits_ = digits;
    SYSTEMTIME result;
    // A number that doesn't yet make a valid value stays pending and only shows in the field.
    bool fits = format_.WithNumber(selected_, value_, number, digits, &result);
    typedPending_ = !fits;
    bool complete = digits >= allowed || number * 10 > format_.Maximum(selected_, value_);
    HWND self = hwnd_;
    // Change may notify the parent; false means the window is gone, so nothing more may be
    // touched.
    if (fits && !Change(result, true))
        return false;
    Invalidate();
    if (complete && IsWindow(self)) {
        typedDigits_ = 0;
        typedPending_ = false;
        return MoveField(1);
    }
    return true;
}

bool DateTimePicker::UserAmPm(bool pm)
{
    if (!format_.IsEditable(selected_) || format_.Fields()[static_cast<size_t>(selected_)].kind != DateTimeFormat::Kind::AmPm)
        return true;
    SYSTEMTIME result = value_;
    // Keeps the hour within its half-day: 9 becomes 21 for PM, and 21 becomes 9 for AM.
    result.wHour = static_cast<WORD>(value_.wHour % 12 + (pm ? 12 : 0));
    return Change(result, true);
}

bool DateTimePicker::UserToggleCheck()
{
    if (!(Style() & DTS_SHOWNONE))
        return true;
    // The value stays the same and only the check box flips, so Change notifies because hasDate
    // differs.
    return Change(value_, !hasDate_);
}

// A day from the calendar keeps the time of day.
bool DateTimePicker::UserSetDate(const SYSTEMTIME& date)
{
    if (!IsValidDate(date.wYear, date.wMonth, date.wDay))
        return true;
    SYSTEMTIME result = value_;
    result.wYear = date.wYear;
    result.wMonth = date.wMonth;
    result.wDay = date.wDay;
    typedDigits_ = 0;
    typedPending_ = false;
    return Change(Normalized(result), true);
}

bool DateTimePicker::FinishTyping()
{
    bool pending = typedPending_;
    int number = typed_;
    int digits = typedDigits_;
    // Typing state is cleared before Change, so a notification handler sees no pending digits.
    typedDigits_ = 0;
    typedPending_ = false;
    SYSTEMTIME result;
    // Only pending digits are settled. When WithShortYear can't make a value from them, the field
    // is just redrawn from the value, dropping them.
    if (pending && format_.WithShortYear(selected_, value_, number, digits, &result))
        return Change(result, true);
    if (pending)
        Invalidate();
    return true;
}

bool DateTimePicker::Change(const SYSTEMTIME& value, bool hasDate)
{
    SYSTEMTIME clamped = Clamped(value);
    // An unchanged value and check state send no notification.
    if (Same(clamped, value_) && hasDate == hasDate_)
        return true;
    value_ = clamped;
    hasDate_ = hasDate;
    Invalidate();
    return Notify();
}

bool DateTimePicker::Notify()
{
    // The handle is read before the send, so the IsWindow check afterward doesn't rely on the
    // picker; false means DTN_DATETIMECHANGE destroyed the window.
    HWND self = hwnd_;
    NMDATETIMECHANGE change{};
    change.dwFlags = hasDate_ ? GDT_VALID : GDT_NONE;
    change.st = value_;
    SendNotify(self, DTN_DATETIMECHANGE, &change.nmhdr);
    return IsWindow(self) != FALSE;
}

void DateTimePicker::Invalidate()
{
    InvalidateRect(hwnd_, nullptr, FALSE);
}

}  // namespace platform
