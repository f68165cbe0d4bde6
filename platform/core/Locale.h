// The device locale: its short date format, date and time formatting, the parse back, and
// the names and settings of the device's (English) locale.
#pragma once

#include "core/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;
constexpr LCID LOCALE_USER_DEFAULT = 0x400;
constexpr DWORD DATE_SHORTDATE = 0x1;
constexpr DWORD DATE_LONGDATE = 0x2;

constexpr DWORD TIME_NOMINUTESORSECONDS = 0x1;
constexpr DWORD TIME_NOSECONDS = 0x2;
constexpr DWORD TIME_NOTIMEMARKER = 0x4;
constexpr DWORD TIME_FORCE24HOURFORMAT = 0x8;

// GetLocaleInfoW items. Day names run from Monday (1) to Sunday (7).
using LCTYPE = DWORD;
constexpr LCTYPE LOCALE_SDATE = 0x1D;
constexpr LCTYPE LOCALE_STIME = 0x1E;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x1F;
constexpr LCTYPE LOCALE_SLONGDATE = 0x20;
constexpr LCTYPE LOCALE_S1159 = 0x28;
constexpr LCTYPE LOCALE_S2359 = 0x29;
constexpr LCTYPE LOCALE_SDAYNAME1 = 0x2A;
constexpr LCTYPE LOCALE_SDAYNAME7 = 0x30;
constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x31;
constexpr LCTYPE LOCALE_SABBREVDAYNAME7 = 0x37;
constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x38;
constexpr LCTYPE LOCALE_SMONTHNAME12 = 0x43;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x44;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME12 = 0x4F;
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;
constexpr LCTYPE LOCALE_IFIRSTDAYOFWEEK = 0x100C;

// Formats the date (null: today) by the picture (null: the locale's short or long date).
// Pictures use d dd ddd dddd, M MM MMM MMMM, y (last digit) yy yyy yyyy and 'quoted text'.
// Returns the characters written including the terminator; with size 0 the size needed. 0 on
// failure, with ERROR_INSUFFICIENT_BUFFER when the buffer is too small.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR buffer, int size);
// Formats the time of day (null: now) by the picture (null: the locale's time format), with
// h hh (12 hours) H HH (24 hours) m mm s ss t tt (AM/PM marker) and 'quoted text'. The flags
// leave out minutes and seconds, seconds or the marker (each with the separator before it),
// or force 24 hours. Results as GetDateFormatW.
int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR buffer, int size);
// Copies one item of the locale (a name, a format or a number as text). Results as
// GetDateFormatW; ERROR_INVALID_FLAGS for an item the locale does not have.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int size);

namespace platform {

// The default short date is "M/d/yyyy"; HANDHELD_SHORTDATE or this call choose another.
void SetShortDateFormat(std::u16string_view picture);
std::u16string ShortDateFormat();
std::u16string LongDateFormat();
std::u16string TimeFormat();

// Names of the device's locale: month 1..12, day of the week 0 (Sunday)..6; the
// abbreviation is the name's first three letters. Out-of-range numbers give "".
std::u16string MonthName(int month, bool abbreviated);
std::u16string DayName(int dayOfWeek, bool abbreviated);
// The first day of a week in calendars, 0 (Sunday)..6: Sunday for the device's locale.
int FirstDayOfWeek();

// A date or time picture cut into runs of one letter ("dd", "MMMM", "/") and quoted texts
// (letter 0, the text unquoted: two quotes inside stand for one, an empty pair for a quote).
struct PictureToken {
    char16_t letter;
    size_t run;
    std::u16string text;
};
std::vector<PictureToken> TokenizePicture(std::u16string_view picture);

// Parses a date written in the short date format, so that every picture parses back what
// it formats: d and M take one or two digits, names of months and days are read in either
// case, and a two-digit year is the one nearest the device's year (from 50 years before it
// to 49 after; a one-digit year, from 5 before to 4 after). The result has time 00:00:00.
bool ParseShortDate(std::u16string_view text, SYSTEMTIME* date);

}  // namespace platform
