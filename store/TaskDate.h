// One date of a task, which may be unset (4501-01-01, the store's missing date), with its
// display text kept in step: "YYYY/MM/DD", or ten spaces when unset.
#pragma once

#include "app/WString.h"
#include "core/DateTime.h"

class TaskDate {
public:
    TaskDate();
    TaskDate(const TaskDate& other);
    TaskDate& operator=(const TaskDate& other);

    void Set(const SYSTEMTIME& value);
    void SetUnset();
    bool IsSet() const;
    void AddDays(int days);

    const SYSTEMTIME& Time() const { return time_; }
    const WString& Text() const { return text_; }

    static bool SameDay(const TaskDate& a, const TaskDate& b);
    static bool IsLaterDay(const TaskDate& a, const TaskDate& b);
    // -1, 0, +1 comparing date and time to the tick.
    static int CompareTime(const TaskDate& a, const TaskDate& b);

private:
    void RebuildText();

    SYSTEMTIME time_;
    WString text_;
};
