// Fixes the device clock for the life of a test and lets it go afterwards.
#pragma once

#include "core/DateTime.h"

namespace platform {

class ClockForTests {
public:
    // Local date and time, for example ClockForTests clock(2026, 12, 16, 9, 30).
    ClockForTests(int year, int month, int day, int hour = 12, int minute = 0, int second = 0,
                  LONG biasMinutes = 0);
    ~ClockForTests();
    ClockForTests(const ClockForTests&) = delete;
    ClockForTests& operator=(const ClockForTests&) = delete;

    // Moves the fixed clock to another moment.
    void Set(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

private:
    LONG bias_;
};

}  // namespace platform
