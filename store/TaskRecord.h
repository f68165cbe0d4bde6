// One task's properties, copied from the task store and written back to it.
#pragma once

#include "app/WString.h"
#include "store/ByteBlob.h"
#include "store/TaskDate.h"

constexpr LONG kImportanceLow = 0;
constexpr LONG kImportanceNormal = 1;
constexpr LONG kImportanceHigh = 2;
constexpr LONG kSensitivityNormal = 0;
constexpr LONG kSensitivityPrivate = 2;

class TaskRecord {
public:
    TaskRecord() = default;
    TaskRecord(const TaskRecord&) = default;
    TaskRecord& operator=(const TaskRecord&) = default;

    // True when the two differ in any property the store holds (not ItemIndex or Oid).
    static bool Differs(const TaskRecord& a, const TaskRecord& b);
    // Back to the values of a fresh record.
    void Reset();

    LONG ItemIndex = 0;  // 1-based position in the walked collection when read by a walk
    LONG Oid = 0;        // 0: not yet in the store
    WString Subject;
    WString Categories;
    TaskDate StartDate;
    TaskDate DueDate;
    TaskDate DateCompleted;
    LONG Importance = kImportanceNormal;
    bool Complete = false;
    bool IsRecurring = false;
    LONG Sensitivity = kSensitivityNormal;
    bool TeamTask = false;
    bool ReminderSet = false;
    WString ReminderSoundFile;
    LONG ReminderOptions = 0;
    TaskDate ReminderTime;
    WString Body;
    ByteBlob BodyInk;
};
