// The device locale: its short date format, date formatting and the parse back.
#pragma once

#include "core/DateTime.h"

#include <string>
#include <string_view>

constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;
constexpr LCID LOCALE_USER_DEFAULT = 0x400;
constexpr DWORD DATE_SHORTDATE = 0x1;
constexpr DWORD DATE_LONGDATE = 0x2;

// Formats the date (null: today) by the picture (null: the locale's short or long date).
// Pictures use d dd ddd dddd, M MM MMM MMMM, y yy yyyy and 'quoted text'. Returns the
// characters written including the terminator; with size 0 the size needed. 0 on failure,
// with ERROR_INSUFFICIENT_BUFFER when the buffer is too small.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR buffer, int size);

namespace platform {

// The default short date is "M/d/yyyy"; HANDHELD_SHORTDATE or this call choose another.
void SetShortDateFormat(std::u16string_view picture);
std::u16string ShortDateFormat();

// Parses a date written in the short date format, so that every picture parses back what
// it formats: d and M take one or two digits, names of months and days are read in either
// case, and a one- or two-digit year is the one nearest the device's year (from 50 years
// before it to 49 after). The result has time 00:00:00.
bool ParseShortDate(std::u16string_view text, SYSTEMTIME* date);

}  // namespace platform
