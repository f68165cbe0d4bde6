// One date of a task, which may be unset (4501-01-01, the store's missing date), with its
// display text: "YYYY/MM/DD", or ten spaces when unset. The text is made when first asked
// for after a change, since most dates read (a list's thousands of rows) are never shown.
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
    const WString& Text() const;

    static bool SameDay(const TaskDate& a, const TaskDate& b);
    static bool IsLaterDay(const TaskDate& a, const TaskDate& b);
    // -1, 0, +1 comparing date and time to the tick.
    static int CompareTime(const TaskDate& a, const TaskDate& b);

private:
    SYSTEMTIME time_;
    mutable WString text_;
    mutable bool textMade_ = false;
};
