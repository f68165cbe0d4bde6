/*
 * Turns a picture string into a list of fields and answers questions about one field against a
 * SYSTEMTIME: its text, and the value after a step, a limit or a typed number. The constructor
 * builds the field list, and it is the only state. Each other method takes a field index and a
 * value and returns a new value or a result, so callers keep the value themselves. Date changes go
 * through Rebuilt, which clamps the year and the day and goes through a day number. Time changes
 * set the hour, minute or second directly on a copy.
 */
#include "commctrl/DateTimeFormat.h"

#include "core/Locale.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kFirstYear = 1601;
constexpr int kLastYear = 9999;

using Kind = DateTimeFormat::Kind;

// One or two d or M letters are numeric and three or more are names, so "ddd" is DayName and "MM"
// is Month. For y, h, H, m, s and t the run length never changes the kind.
Kind KindOf(char16_t letter, size_t run)
{
    switch (letter) {
    case u'd':
        return run <= 2 ? Kind::Day : Kind::DayName;
    case u'M':
        return run <= 2 ? Kind::Month : Kind::MonthName;
    case u'y':
        return Kind::Year;
    case u'h':
        return Kind::Hour12;
    case u'H':
        return Kind::Hour24;
    case u'm':
        return Kind::Minute;
    case u's':
        return Kind::Second;
    case u't':
        return Kind::AmPm;
    default:
        return Kind::Literal;
    }
}

bool IsTime(Kind kind)
{
    return kind == Kind::Hour12 || kind == Kind::Hour24 || kind == Kind::Minute || kind == Kind::Second ||
           kind == Kind::AmPm;
}

// Gives a remainder that is never negative when count > 0. Wrap(-1, 12) is ((-1 % 12) + 12) % 12 =
// 11, where -1 % 12 alone would be -1.
int Wrap(int value, int count)
{
    return ((value % count) + count) % count;
}

// Puts the date back together: the day kept inside its month, the day of the week anew,
// the time of day as it was.
SYSTEMTIME Rebuilt(const SYSTEMTIME& value, int year, int month, int day)
{
    // The year is clamped before the month's length is asked for. A day of 31 moved to February
    // 2023 becomes 28.
    year = std::clamp(year, kFirstYear, kLastYear);
    day = std::clamp(day, 1, DaysInMonth(year, month));
    SYSTEMTIME result = value;
    DateFromDayNumber(DayNumber(year, month, day), &result);
    return result;
}

SYSTEMTIME WithHour(const SYSTEMTIME& value, int hour)
{
    SYSTEMTIME result = value;
    result.wHour = static_cast<WORD>(hour);
    return result;
}

// 12-hour fields count 12, 1, ..., 11 within the value's half of the day.
int HalfOfDay(const SYSTEMTIME& value)
{
    return value.wHour >= 12 ? 12 : 0;
}

}  // namespace

DateTimeFormat::DateTimeFormat(std::u16string_view picture)
{
    // A letter token becomes a field whose picture is the letter repeated run times, so d with run
    // 3 gives "ddd". A token with no letter keeps its own text. A letter that KindOf does not know
    // also becomes Literal.
    for (const PictureToken& token : TokenizePicture(picture)) {
        Kind kind = token.letter ? KindOf(token.letter, token.run) : Kind::Literal;
        std::u16string text = token.letter ? std::u16string(token.run, token.letter) : token.text;
        // Adjacent literals are merged, so all the text between two editable fields is a single
        // field at index + 1 of the first.
        if (kind == Kind::Literal && !fields_.empty() && fields_.back().kind == Kind::Literal)
            fields_.back().picture += text;
        else
            fields_.push_back(Field{kind, std::move(text)});
    }
}

bool DateTimeFormat::IsEditable(int index) const
{
    return index >= 0 && index < Count() && fields_[static_cast<size_t>(index)].kind != Kind::Literal;
}

int DateTimeFormat::NextEditable(int index, int step) const
{
    // Tries at most Count() positions. With Count() 5, index 4 and step 1 it checks 4, 0, 1, 2, 3.
    // An empty list skips the loop, so Wrap never divides by zero.
    for (int tries = 0; tries < Count(); ++tries) {
        int candidate = Wrap(index + tries * step, Count());
        if (IsEditable(candidate))
            return candidate;
    }
    return -1;
}

std::u16string DateTimeFormat::Text(int index, const SYSTEMTIME& value) const
{
    if (index < 0 || index >= Count())
        return {};
    const Field& field = fields_[static_cast<size_t>(index)];
    if (field.kind == Kind::Literal)
        return field.picture;
    WCHAR text[64];
    // Each field is formatted alone by passing its picture to the system formatter for the user's
    // locale. A call that fails or needs more than 64 characters returns 0, and the field's text
    // is then empty.
    int written = IsTime(field.kind)
                      ? GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &value, field.picture.c_str(), text, 64)
                      : GetDateFormatW(LOCALE_USER_DEFAULT, 0, &value, field.picture.c_str(), text, 64);
    return written ? std::u16string(text) : std::u16string();
}

std::u16string DateTimeFormat::Text(const SYSTEMTIME& value) const
{
    std::u16string text;
    // The whole text is the field texts joined in order, literals included.
    for (int index = 0; index < Count(); ++index)
        text += Text(index, value);
    return text;
}

SYSTEMTIME DateTimeFormat::Step(int index, const SYSTEMTIME& value, int delta) const
{
    if (!IsEditable(index))
        return value;
    int year = value.wYear, month = value.wMonth, day = value.wDay;
    switch (fields_[static_cast<size_t>(index)].kind) {
    case Kind::Day:
    case Kind::DayName:
        // The day wraps inside its month without carrying into the month. Day 31 of a 31-day month
        // plus 1 gives Wrap(31, 31) + 1 = 1.
        return Rebuilt(value, year, month, Wrap(day - 1 + delta, DaysInMonth(year, month)) + 1);
    case Kind::Month:
    case Kind::MonthName:
        // The month wraps from 12 to 1 without changing the year, and Rebuilt pulls the day in. So
        // 31 January stepped up gives 28 or 29 February.
        return Rebuilt(value, year, Wrap(month - 1 + delta, 12) + 1, day);
    case Kind::Year:
        // The year does not wrap. Rebuilt clamps it, so stepping 9999 up stays at 9999.
        return Rebuilt(value, year + delta, month, day);
    case Kind::Hour12:
    case Kind::Hour24:
        // Both hour kinds step through all 24 hours, so an Hour12 field stepped from 11 reaches 12
        // and changes the half of the day.
        return WithHour(value, Wrap(value.wHour + delta, 24));
    case Kind::Minute: {
        SYSTEMTIME result = value;
        result.wMinute = static_cast<WORD>(Wrap(value.wMinute + delta, 60));
        return result;
    }
    case Kind::Second: {
        SYSTEMTIME result = value;
        result.wSecond = static_cast<WORD>(Wrap(value.wSecond + delta, 60));
        return result;
    }
    case Kind::AmPm:
        // Ignores the size and sign of delta and flips the half: 9 becomes 21, and 21 becomes 9.
        return WithHour(value, (value.wHour + 12) % 24);
    default:
        return value;
    }
}

SYSTEMTIME DateTimeFormat::Limit(int index, const SYSTEMTIME& value, bool last) const
{
    if (!IsEditable(index))
        return value;
    int year = value.wYear, month = value.wMonth;
    switch (fields_[static_cast<size_t>(index)].kind) {
    case Kind::Day:
    case Kind::DayName:
        return Rebuilt(value, year, month, last ? DaysInMonth(year, month) : 1);
    case Kind::Month:
    case Kind::MonthName:
        return Rebuilt(value, year, last ? 12 : 1, value.wDay);
    case Kind::Year:
        return Rebuilt(value, last ? kLastYear : kFirstYear, month, value.wDay);
    case Kind::Hour12:
        // Stays in the value's half. At 15:00, Home gives 12 and End gives 23.
        return WithHour(value, HalfOfDay(value) + (last ? 11 : 0));
    case Kind::Hour24:
        return WithHour(value, last ? 23 : 0);
    case Kind::AmPm:
        // Keeps the hour within its half and picks the half. At 15:00, Home gives 3 and End gives
        // 15.
        return WithHour(value, value.wHour % 12 + (last ? 12 : 0));
    case Kind::Minute:
    case Kind::Second: {
        SYSTEMTIME result = value;
        (fields_[static_cast<size_t>(index)].kind == Kind::Minute ? result.wMinute : result.wSecond) =
            static_cast<WORD>(last ? 59 : 0);
        return result;
    }
    default:
        return value;
    }
}

int DateTimeFormat::Digits(int index) const
{
    if (!IsEditable(index))
        return 0;
    const Field& field = fields_[static_cast<size_t>(index)];
    switch (field.kind) {
    case Kind::Year:
        // Three or more y letters take four digits; "y" and "yy" take 1 and 2.
        return field.picture.size() >= 3 ? 4 : static_cast<int>(field.picture.size());
    case Kind::Day:
    case Kind::Month:
    case Kind::Hour12:
    case Kind::Hour24:
    case Kind::Minute:
    case Kind::Second:
        return 2;
    default:
        return 0;
    }
}

int DateTimeFormat::Maximum(int index, const SYSTEMTIME& value) const
{
    if (!IsEditable(index))
        return 0;
    switch (fields_[static_cast<size_t>(index)].kind) {
    case Kind::Day:
        return DaysInMonth(value.wYear, value.wMonth);
    case Kind::Month:
        return 12;
    case Kind::Year:
        // Short year fields hold only the last one or two digits, so their largest number is 9 or
        // 99.
        return Digits(index) == 1 ? 9 : Digits(index) == 2 ? 99 : kLastYear;
    case Kind::Hour12:
        return 12;
    case Kind::Hour24:
        return 23;
    case Kind::Minute:
    case Kind::Second:
        return 59;
    default:
        return 0;
    }
}

bool DateTimeFormat::WithNumber(int index, const SYSTEMTIME& value, int number, int digits, SYSTEMTIME* result) const
{
    // Digits is 0 for literal and name fields, so the switch below sees only numeric kinds. A 0
    // passes here, and Day, Month and Hour12 reject it below.
    if (!Digits(index) || number < 0 || number > Maximum(index, value))
        return false;
    int year = value.wYear, month = value.wMonth, day = value.wDay;
    switch (fields_[static_cast<size_t>(index)].kind) {
    case Kind::Day:
        if (number < 1)
            return false;
        *result = Rebuilt(value, year, month, number);
        return true;
    case Kind::Month:
        if (number < 1)
            return false;
        *result = Rebuilt(value, year, number, day);
        return true;
    case Kind::Year:
        // A four-digit field accepts only four typed digits that make at least 1601. Partial input
        // such as 20 returns false until more digits come.
        if (Digits(index) == 4 && (digits < 4 || number < kFirstYear))
            return false;
        *result = Rebuilt(value, Digits(index) == 4 ? number : year - year % (Digits(index) == 1 ? 10 : 100) + number,
                          month, day);
        return true;
    case Kind::Hour12:
        if (number < 1)
            return false;
        *result = WithHour(value, HalfOfDay(value) + number % 12);
        return true;
    case Kind::Hour24:
        *result = WithHour(value, number);
        return true;
    default:
        *result = value;
        (fields_[static_cast<size_t>(index)].kind == Kind::Minute ? result->wMinute : result->wSecond) =
            static_cast<WORD>(number);
        return true;
    }
}

bool DateTimeFormat::WithShortYear(int index, const SYSTEMTIME& value, int number, int digits,
                                   SYSTEMTIME* result) const
{
    // Only a four-digit year field left with one or two typed digits is completed here. In every
    // other case it returns false and leaves result untouched.
    if (!IsEditable(index) || fields_[static_cast<size_t>(index)].kind != Kind::Year || Digits(index) != 4 ||
        digits < 1 || digits > 2)
        return false;
    *result = Rebuilt(value, number < 30 ? 2000 + number : 1900 + number, value.wMonth, value.wDay);
    return true;
}

}  // namespace platform
