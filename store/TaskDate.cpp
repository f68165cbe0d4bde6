/*
 * Holds one task date as a SYSTEMTIME, with 4501-01-01 meaning unset, and builds its display text
 * only when asked. Set is the one writer: it clears the cached-text flag, so assignment, SetUnset
 * and AddDays all make Text rebuild. SameDay and IsLaterDay look only at year, month and day,
 * while CompareTime converts to ticks so that the time of day also counts.
 */
#include "store/TaskDate.h"

#include "core/Format.h"

namespace {

// One day in the units of platform::FileTimeToTicks, which AddDays multiplies by the day count.
constexpr ULONGLONG kTicksPerDay = 864000000000ULL;

SYSTEMTIME UnsetTime()
{
    SYSTEMTIME time{};
    // Only year, month and day are tested by IsSet, and every other field stays zero.
    time.wYear = 4501;
    time.wMonth = 1;
    time.wDay = 1;
    return time;
}

// A date the platform cannot convert counts as the earliest tick, so comparisons stay
// total instead of failing.
ULONGLONG Ticks(const SYSTEMTIME& time)
{
    FILETIME file{};
    if (!SystemTimeToFileTime(&time, &file))
        return 0;
    return platform::FileTimeToTicks(file);
}

}  // namespace

TaskDate::TaskDate() : time_(UnsetTime()) {}

// Only the time is copied; the copy starts with no cached text and builds its own on the first
// Text call.
TaskDate::TaskDate(const TaskDate& other) : time_(other.time_) {}

TaskDate& TaskDate::operator=(const TaskDate& other)
{
    // Goes through Set so that this date's cached text is marked stale instead of still showing
    // the previous date.
    Set(other.time_);
    return *this;
}

void TaskDate::Set(const SYSTEMTIME& value)
{
    time_ = value;
    textMade_ = false;
}

void TaskDate::SetUnset()
{
    Set(UnsetTime());
}

bool TaskDate::IsSet() const
{
    return !(time_.wYear == 4501 && time_.wMonth == 1 && time_.wDay == 1);
}

void TaskDate::AddDays(int days)
{
    FILETIME file{};
    if (!SystemTimeToFileTime(&time_, &file))
        return;  // not a calendar date: left as it is
    // The days are widened before multiplying so that a large count cannot overflow an int. For
    // example, AddDays(-2) subtracts 2 * kTicksPerDay and keeps the time of day. A result before
    // tick zero leaves the date unchanged.
    LONGLONG ticks = static_cast<LONGLONG>(platform::FileTimeToTicks(file)) + days * static_cast<LONGLONG>(kTicksPerDay);
    if (ticks < 0)
        return;
    FILETIME moved = platform::TicksToFileTime(static_cast<ULONGLONG>(ticks));
    SYSTEMTIME result{};
    if (FileTimeToSystemTime(&moved, &result))
        Set(result);
}

const WString& TaskDate::Text() const
{
    if (textMade_)
        return text_;
    if (!IsSet()) {
        // Ten spaces match the width of "YYYY/MM/DD", so unset dates take the same room as set
        // ones.
        text_ = u"          ";
    } else {
        WCHAR buffer[32];
        wnsprintfW(buffer, 32, u"%04d/%02d/%02d", time_.wYear, time_.wMonth, time_.wDay);
        text_ = buffer;
    }
    textMade_ = true;
    return text_;
}

bool TaskDate::SameDay(const TaskDate& a, const TaskDate& b)
{
    // Only calendar fields are compared, so two unset dates count as the same day.
    return a.time_.wYear == b.time_.wYear && a.time_.wMonth == b.time_.wMonth && a.time_.wDay == b.time_.wDay;
}

bool TaskDate::IsLaterDay(const TaskDate& a, const TaskDate& b)
{
    if (a.time_.wYear != b.time_.wYear)
        return a.time_.wYear > b.time_.wYear;
    if (a.time_.wMonth != b.time_.wMonth)
        return a.time_.wMonth > b.time_.wMonth;
    return a.time_.wDay > b.time_.wDay;
}

int TaskDate::CompareTime(const TaskDate& a, const TaskDate& b)
{
    ULONGLONG x = Ticks(a.time_), y = Ticks(b.time_);
    return x < y ? -1 : (x > y ? 1 : 0);
}
