/*
 * Gives the Win32 time calls a clock that either follows the host or stays fixed at a set local
 * time and bias. It also converts between calendar dates, 100-nanosecond FILETIME ticks and OLE
 * variant dates. Calendar work goes through a day number, counted in days from the FILETIME epoch,
 * which DayNumber and DateFromDayNumber map to and from year, month and day; the tick and variant
 * conversions both build on it. The clock is one shared, mutex-guarded ClockState. SetFixedClock
 * and ClearFixedClock set it, and the first reader that comes before either call loads it once
 * from the HANDHELD_CLOCK environment variable. UTC is derived from local time by adding the bias
 * in minutes, taken from the fixed clock or from the host's offset.
 */
#include "core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace platform {

namespace {

// One tick is 100 nanoseconds, so a day is 864,000,000,000 ticks.
constexpr ULONGLONG kTicksPerSecond = 10'000'000ULL;
constexpr ULONGLONG kTicksPerDay = kTicksPerSecond * 86400ULL;
// Days from 1601-01-01 to the OLE epoch 1899-12-30.
constexpr LONGLONG kOleEpochDay = 109205;
// Days from 1601-01-01 to the Unix epoch.
constexpr LONGLONG kUnixEpochDay = 134774;

// fixed makes readers use local and bias instead of the host clock; initialised records that the
// environment has been consulted or overridden, so it is read at most once.
struct ClockState {
    std::mutex mutex;
    bool initialised = false;
    bool fixed = false;
    SYSTEMTIME local{};
    LONG bias = 0;
};

ClockState& Clock()
{
    // Allocated once and never freed, so the state outlives static destruction and calls made
    // during exit still find it.
    static ClockState* state = new ClockState;
    return *state;
}

// Callers hold state.mutex. The environment value must be a date, optionally with a time, in the
// form ParseIsoDateTime takes; any other value leaves the host clock in use, and a clock fixed
// this way has a bias of 0.
void InitialiseFromEnvironment(ClockState& state)
{
    if (state.initialised)
        return;
    state.initialised = true;
    const char* text = std::getenv("HANDHELD_CLOCK");
    SYSTEMTIME time{};
    if (text && ParseIsoDateTime(text, &time)) {
        state.fixed = true;
        state.local = time;
        state.bias = 0;
    }
}

// Days from 1970-01-01 for a civil date (Howard Hinnant's algorithm).
LONGLONG DaysFromCivil(LONGLONG y, unsigned m, unsigned d)
{
    // January and February count as months of the previous year, so each computed year starts in
    // March and the leap day falls at its end; for m = 1 the month index becomes 10, and doy =
    // (153 * 10 + 2) / 5 + d - 1 = 305 + d.
    y -= m <= 2;
    // Years are grouped into 400-year eras of 146,097 days; the - 399 makes the division round
    // down for negative years.
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

void CivilFromDays(LONGLONG z, int& year, int& month, int& day)
{
    // Inverse of DaysFromCivil: the offset moves day 0 to an era start, then the year within the
    // era is recovered, and after it the March-based month and the day.
    z += 719468;
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const LONGLONG y = static_cast<LONGLONG>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // March-based months 11 and 12 (January and February) belong to the next calendar year.
    year = static_cast<int>(y + (month <= 2));
}

SYSTEMTIME HostTime(bool local, LONG* biasOut)
{
    // Microseconds from the system clock give the whole seconds for the calendar breakdown and,
    // separately, the milliseconds.
    auto now = std::chrono::system_clock::now();
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    time_t seconds = static_cast<time_t>(micros / 1'000'000);
    std::tm parts{};
    if (local)
        localtime_r(&seconds, &parts);
    else
        gmtime_r(&seconds, &parts);
    if (biasOut)
        *biasOut = static_cast<LONG>(-parts.tm_gmtoff / 60);
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(parts.tm_year + 1900);
    time.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    time.wDay = static_cast<WORD>(parts.tm_mday);
    time.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    time.wHour = static_cast<WORD>(parts.tm_hour);
    time.wMinute = static_cast<WORD>(parts.tm_min);
    time.wSecond = static_cast<WORD>(parts.tm_sec);
    time.wMilliseconds = static_cast<WORD>((micros / 1000) % 1000);
    return time;
}

}  // namespace

// Stores local as given but recomputes wDayOfWeek from its date, so a weekday the caller got wrong
// is never returned; setting initialised keeps the environment from overriding this later.
void SetFixedClock(const SYSTEMTIME& local, LONG biasMinutes)
{
    ClockState& state = Clock();
    std::lock_guard lock(state.mutex);
    state.initialised = true;
    state.fixed = true;
    state.local = local;
    SYSTEMTIME normalised{};
    DateFromDayNumber(DayNumber(local.wYear, local.wMonth, local.wDay), &normalised);
    state.local.wDayOfWeek = normalised.wDayOfWeek;
    state.bias = biasMinutes;
}

// Sets initialised too, so once the clock is cleared the environment is not consulted and the host
// clock is used.
void ClearFixedClock()
{
    ClockState& state = Clock();
    std::lock_guard lock(state.mutex);
    state.initialised = true;
    state.fixed = false;
}

bool ClockIsFixed()
{
    ClockState& state = Clock();
    std::lock_guard lock(state.mutex);
    InitialiseFromEnvironment(state);
    return state.fixed;
}

LONG TimeZoneBiasMinutes()
{
    ClockState& state = Clock();
    std::lock_guard lock(state.mutex);
    InitialiseFromEnvironment(state);
    if (state.fixed)
        return state.bias;
    // With the host clock, the bias is read from the host on every call.
    LONG bias = 0;
    HostTime(true, &bias);
    return bias;
}

bool IsValidDate(int year, int month, int day)
{
    // Bounds the year to 1601 through 30827, and DaysInMonth then limits the day.
    return year >= 1601 && year <= 30827 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // A year divisible by 100 is a leap year only when it is also divisible by 400.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

LONGLONG DayNumber(int year, int month, int day)
{
    // Day 0 is the first day of the FILETIME epoch, so DayNumber times kTicksPerDay gives a date's
    // midnight in FILETIME ticks.
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDay;
}

void DateFromDayNumber(LONGLONG dayNumber, SYSTEMTIME* time)
{
    int year, month, day;
    CivilFromDays(dayNumber - kUnixEpochDay, year, month, day);
    time->wYear = static_cast<WORD>(year);
    time->wMonth = static_cast<WORD>(month);
    time->wDay = static_cast<WORD>(day);
    // 1601-01-01 was a Monday.
    LONGLONG weekday = (dayNumber + 1) % 7;
    // % gives a negative remainder for negative day numbers, and adding 7 brings it into 0..6; day
    // 5 gives 6 (Saturday) and day 6 gives 0 (Sunday).
    time->wDayOfWeek = static_cast<WORD>(weekday < 0 ? weekday + 7 : weekday);
}

bool IsValidSystemTime(const SYSTEMTIME& time)
{
    return IsValidDate(time.wYear, time.wMonth, time.wDay) && time.wHour < 24 && time.wMinute < 60 &&
           time.wSecond < 60 && time.wMilliseconds < 1000;
}

ULONGLONG FileTimeToTicks(const FILETIME& time)
{
    // Joins the two 32-bit halves into one count, and TicksToFileTime splits it back.
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME TicksToFileTime(ULONGLONG ticks)
{
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

bool ParseIsoDateTime(const char* text, SYSTEMTIME* time)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int used = 0;
    // %n records how many characters the date used, so any time is read from there and trailing
    // text can be detected.
    if (std::sscanf(text, "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3)
        return false;
    // A 'T' or a space introduces hh:mm:ss; without one, the time stays 00:00:00.
    if (text[used] == 'T' || text[used] == ' ') {
        int more = 0;
        if (std::sscanf(text + used + 1, "%2d:%2d:%2d%n", &hour, &minute, &second, &more) != 3)
            return false;
        used += 1 + more;
    }
    // Anything left after the date or time, such as fractions or a zone, rejects the whole text.
    if (text[used] != 0 || !IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return false;
    SYSTEMTIME parsed{};
    // Going through the day number fills in wDayOfWeek, and milliseconds stay 0.
    DateFromDayNumber(DayNumber(year, month, day), &parsed);
    parsed.wHour = static_cast<WORD>(hour);
    parsed.wMinute = static_cast<WORD>(minute);
    parsed.wSecond = static_cast<WORD>(second);
    *time = parsed;
    return true;
}

}  // namespace platform

using namespace platform;

void GetLocalTime(LPSYSTEMTIME time)
{
    ClockState& state = Clock();
    std::lock_guard lock(state.mutex);
    InitialiseFromEnvironment(state);
    *time = state.fixed ? state.local : HostTime(true, nullptr);
}

void GetSystemTime(LPSYSTEMTIME time)
{
    SYSTEMTIME local;
    GetLocalTime(&local);
    // With the host clock, UTC comes straight from the host; a fixed clock's local time is
    // converted through FILETIME by adding the bias, so local 10:00 with bias -60 gives 09:00 UTC.
    if (!ClockIsFixed()) {
        *time = HostTime(false, nullptr);
        return;
    }
    FILETIME localFile, utcFile;
    SystemTimeToFileTime(&local, &localFile);
    LocalFileTimeToFileTime(&localFile, &utcFile);
    FileTimeToSystemTime(&utcFile, time);
}

DWORD GetTickCount()
{
    // Milliseconds of the steady clock, which does not go back when the wall clock is set; the
    // cast keeps only the low 32 bits, so the count wraps.
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* time, LPFILETIME fileTime)
{
    if (!time || !fileTime || !IsValidSystemTime(*time))
        return FALSE;
    // For day number 1 at 01:00:00.500, this gives 864,000,000,000 + 36,000,000,000 + 5,000,000
    // ticks.
    ULONGLONG ticks = static_cast<ULONGLONG>(DayNumber(time->wYear, time->wMonth, time->wDay)) * kTicksPerDay;
    ticks += (static_cast<ULONGLONG>(time->wHour) * 3600 + time->wMinute * 60 + time->wSecond) * kTicksPerSecond;
    ticks += static_cast<ULONGLONG>(time->wMilliseconds) * 10000;
    *fileTime = TicksToFileTime(ticks);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME time)
{
    if (!fileTime || !time)
        return FALSE;
    ULONGLONG ticks = FileTimeToTicks(*fileTime);
    // Tick counts with the top bit set are refused, which keeps the day number within LONGLONG.
    if (ticks >= 0x8000000000000000ULL)
        return FALSE;
    DateFromDayNumber(static_cast<LONGLONG>(ticks / kTicksPerDay), time);
    ULONGLONG rest = ticks % kTicksPerDay;
    // rest is under one day, so the hour needs no modulo.
    time->wHour = static_cast<WORD>(rest / (3600 * kTicksPerSecond));
    time->wMinute = static_cast<WORD>(rest / (60 * kTicksPerSecond) % 60);
    time->wSecond = static_cast<WORD>(rest / kTicksPerSecond % 60);
    time->wMilliseconds = static_cast<WORD>(rest / 10000 % 1000);
    return TRUE;
}

static BOOL ShiftFileTime(const FILETIME* in, LPFILETIME out, LONGLONG minutes)
{
    if (!in || !out)
        return FALSE;
    // Negative minutes move the time earlier, and a result before tick 0 fails rather than
    // wrapping.
    LONGLONG ticks = static_cast<LONGLONG>(FileTimeToTicks(*in)) + minutes * 60 * static_cast<LONGLONG>(kTicksPerSecond);
    if (ticks < 0)
        return FALSE;
    *out = TicksToFileTime(static_cast<ULONGLONG>(ticks));
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime)
{
    // Local time is UTC minus the bias, so with a bias of -60, UTC 09:00 becomes local 10:00.
    return ShiftFileTime(fileTime, localFileTime, -TimeZoneBiasMinutes());
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime)
{
    return ShiftFileTime(localFileTime, fileTime, TimeZoneBiasMinutes());
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b)
{
    // Compares the times as unsigned 64-bit tick counts.
    ULONGLONG x = FileTimeToTicks(*a), y = FileTimeToTicks(*b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

int SystemTimeToVariantTime(LPSYSTEMTIME time, DATE* date)
{
    // Accepts only years 100 to 9999, and milliseconds are ignored.
    if (!time || !date || time->wYear < 100 || time->wYear > 9999 || time->wMonth < 1 || time->wMonth > 12 ||
        time->wDay < 1 || time->wDay > DaysInMonth(time->wYear, time->wMonth) || time->wHour > 23 ||
        time->wMinute > 59 || time->wSecond > 59)
        return FALSE;
    double days = static_cast<double>(DayNumber(time->wYear, time->wMonth, time->wDay) - kOleEpochDay);
    // 06:00 gives 21,600 / 86,400 = 0.25, and one day before the epoch at that hour gives -1 -
    // 0.25 = -1.25.
    double fraction = (time->wHour * 3600.0 + time->wMinute * 60.0 + time->wSecond) / 86400.0;
    // Before the epoch the fraction still counts forward from midnight, so it is subtracted.
    *date = days >= 0 ? days + fraction : days - fraction;
    return TRUE;
}

int VariantTimeToSystemTime(DATE date, LPSYSTEMTIME time)
{
    // 0001-01-01 .. 9999-12-31 as the platform accepts them.
    if (!time || !std::isfinite(date) || date < -657434.0 || date >= 2958466.0)
        return FALSE;
    double whole = std::trunc(date);
    // The size of the fraction is the time of day on either side of the epoch: -1.25 gives day -1
    // and 0.25, which is 21,600 seconds, or 06:00.
    double fraction = std::fabs(date - whole);
    LONGLONG seconds = std::llround(fraction * 86400.0);
    LONGLONG day = static_cast<LONGLONG>(whole);
    // Rounding to the nearest second can reach 86,400, which carries into the next day away from
    // zero and leaves the time at 00:00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        day += date >= 0 ? 1 : -1;
    }
    SYSTEMTIME result{};
    DateFromDayNumber(day + kOleEpochDay, &result);
    result.wHour = static_cast<WORD>(seconds / 3600);
    result.wMinute = static_cast<WORD>(seconds / 60 % 60);
    result.wSecond = static_cast<WORD>(seconds % 60);
    *time = result;
    return TRUE;
}
