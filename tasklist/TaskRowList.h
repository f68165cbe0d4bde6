// The rows behind the task list's items: one TaskRow a shown task, holding a copy of what
// the columns show. The rows form a chain in the order they were added; the list control
// keeps the display order. Beside the chain an index finds a row by its key in constant
// time (the first row with the key, as a walk of the chain would), and the chain is linked
// both ways with its last row kept, so appending and removing cost no walk either.
#pragma once

#include "app/WString.h"
#include "store/TaskDate.h"
#include "store/TaskRecord.h"
#include "tasklist/RowIndex.h"

struct TaskRow {
    LONG key = 0;  // the task's Oid, also its list item's data
    WString subject;
    WString categories;  // empty when the task was read in the summary mode
    TaskDate startDate;
    TaskDate dueDate;
    LONG importance = kImportanceNormal;
    LONG complete = 0;
    LONG sensitivity = kSensitivityNormal;
    TaskRow* next = nullptr;
    TaskRow* previous = nullptr;

    void CopyFrom(const TaskRecord& record);
};

class TaskRowList {
public:
    TaskRowList() = default;
    ~TaskRowList() { Clear(); }
    TaskRowList(const TaskRowList&) = delete;
    TaskRowList& operator=(const TaskRowList&) = delete;

    // A new row made from the record, after the last one; null when it cannot be made.
    TaskRow* Append(const TaskRecord& record);
    // Unlinks and frees the first row with the key; false when there is none.
    bool Remove(LONG key);
    // The first row with the key made from the record (a new row when there is none).
    TaskRow* Replace(LONG key, const TaskRecord& record);
    TaskRow* Find(LONG key) const { return index_.Find(key); }
    void Clear();
    int Count() const { return count_; }

    // The chain, first to last, for walks that want every row.
    TaskRow* First() const { return first_; }

private:
    TaskRow* first_ = nullptr;
    TaskRow* last_ = nullptr;
    int count_ = 0;
    RowIndex index_;
};
