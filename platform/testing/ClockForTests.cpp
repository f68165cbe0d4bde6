#include "testing/ClockForTests.h"

namespace platform {

ClockForTests::ClockForTests(int year, int month, int day, int hour, int minute, int second, LONG biasMinutes)
    : bias_(biasMinutes)
{
    Set(year, month, day, hour, minute, second);
}

ClockForTests::~ClockForTests()
{
    ClearFixedClock();
}

// SetFixedClock works out the day of the week, so callers give only the date.
void ClockForTests::Set(int year, int month, int day, int hour, int minute, int second)
{
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    time.wMilliseconds = 0;
    SetFixedClock(time, bias_);
}

}  // namespace platform
