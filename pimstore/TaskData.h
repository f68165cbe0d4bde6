// The properties of one task as plain values, with the store's defaults.
#pragma once

#include "core/DateTime.h"
#include "pimstore/Poom.h"
#include "pimstore/TaskExtras.h"

#include <string>
#include <vector>

namespace pimstore {

// Members are ordered by size, so that a walk of many tasks holds no padding.
struct TaskData {
    std::u16string subject;
    std::u16string categories;
    // The reminder's sound file and the notes (body, bodyInk).
    TaskExtras extras;
    DATE startDate = kMissingDate;
    DATE dueDate = kMissingDate;
    DATE dateCompleted = kMissingDate;
    DATE reminderTime = kMissingDate;
    CEOID oid = 0;
    LONG importance = olImportanceNormal;
    LONG sensitivity = olNormal;
    LONG reminderOptions = 0;
    bool complete = false;
    bool reminderSet = false;
    bool teamTask = false;
    bool isRecurring = false;
    // False when the task was read without its notes (body, bodyInk); whoever needs them
    // reads them then.
    bool notesRead = true;
};

// The date without its time of day (start and due dates are kept as whole days). Dates
// outside the platform's range become the missing date.
DATE WholeDay(DATE date);
// A date the platform can represent; anything else reads as the missing date.
DATE ValidDateOr(DATE date, DATE fallback);
// Today at 00:00 by the device clock.
DATE Today();
// Orders text by code units with ASCII letters folded to lower case: -1, 0 or 1.
int CompareIgnoringCase(std::u16string_view a, std::u16string_view b);
// True when the category list (names joined by ", ") holds the name, ignoring ASCII case.
bool HasCategory(std::u16string_view categories, std::u16string_view name);

}  // namespace pimstore
