// Calendar and clock of the device: SYSTEMTIME, FILETIME, OLE dates and the settable clock.
#pragma once

#include "core/WinTypes.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// 100-nanosecond intervals since 1601-01-01.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
DWORD GetTickCount();
BOOL SystemTimeToFileTime(const SYSTEMTIME* time, LPFILETIME fileTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME time);
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);
// OLE automation dates: days since 1899-12-30, the time of day as the fraction.
// Valid for the years 100 to 9999; the conversion to SYSTEMTIME rounds to the second.
int SystemTimeToVariantTime(LPSYSTEMTIME time, DATE* date);
int VariantTimeToSystemTime(DATE date, LPSYSTEMTIME time);

namespace platform {

// The device clock. By default it follows the host's clock and time zone. Tests and scripts
// fix it (also through HANDHELD_CLOCK=YYYY-MM-DDTHH:MM:SS, read once at first use), and then
// it stands still at that local time, with the time zone bias given (minutes, UTC = local + bias).
void SetFixedClock(const SYSTEMTIME& local, LONG biasMinutes = 0);
void ClearFixedClock();
bool ClockIsFixed();
LONG TimeZoneBiasMinutes();

// Calendar arithmetic on the proleptic Gregorian calendar.
bool IsValidDate(int year, int month, int day);
int DaysInMonth(int year, int month);
// Days since 1601-01-01 (day 0) and back; the day of the week comes along (0 = Sunday).
LONGLONG DayNumber(int year, int month, int day);
void DateFromDayNumber(LONGLONG dayNumber, SYSTEMTIME* time);
bool IsValidSystemTime(const SYSTEMTIME& time);

ULONGLONG FileTimeToTicks(const FILETIME& time);
FILETIME TicksToFileTime(ULONGLONG ticks);

// Parses YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS (text in UTF-8).
bool ParseIsoDateTime(const char* text, SYSTEMTIME* time);

}  // namespace platform
