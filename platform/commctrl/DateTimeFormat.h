// A date-time picker's display format cut into fields: the parts of the date and time the
// user edits (day, month, year, hours, minutes, seconds, AM/PM) and the literal text
// between them; each field's text, and how keys change its value.
#pragma once

#include "core/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DateTimeFormat {
public:
    enum class Kind { Literal, Day, DayName, Month, MonthName, Year, Hour12, Hour24, Minute, Second, AmPm };

    struct Field {
        Kind kind;
        // The picture of a field ("dd", "MMMM"), or a literal's text.
        std::u16string picture;
    };

    explicit DateTimeFormat(std::u16string_view picture = u"");

    const std::vector<Field>& Fields() const { return fields_; }
    int Count() const { return static_cast<int>(fields_.size()); }
    bool IsEditable(int index) const;
    // The first editable field at or after index going by step (+1 or -1), wrapping around;
    // -1 when there is none.
    int NextEditable(int index, int step) const;

    // The field's text for a value.
    std::u16string Text(int index, const SYSTEMTIME& value) const;
    std::u16string Text(const SYSTEMTIME& value) const;

    // Up and Down: the value with the field moved by delta, wrapping within the field's
    // range (the year stops at 1601 and 9999); the day is kept inside its month.
    SYSTEMTIME Step(int index, const SYSTEMTIME& value, int delta) const;
    // Home and End: the field's first or last value.
    SYSTEMTIME Limit(int index, const SYSTEMTIME& value, bool last) const;

    // Typing digits: how many a field takes (0: none), and the value with the typed number
    // in the field; false when the number does not fit the field yet (0 for a day, or a year
    // that is not complete).
    int Digits(int index) const;
    // The largest number the field takes (for the day, the days of the value's month).
    int Maximum(int index, const SYSTEMTIME& value) const;
    bool WithNumber(int index, const SYSTEMTIME& value, int number, int digits, SYSTEMTIME* result) const;
    // A year typed short of its digits when the field is left: two digits mean 1930..2029.
    bool WithShortYear(int index, const SYSTEMTIME& value, int number, int digits, SYSTEMTIME* result) const;

private:
    std::vector<Field> fields_;
};

}  // namespace platform
