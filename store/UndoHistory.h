// The last ten changes made through the task store session, newest first, so the list's
// undo command can put the store back as it was.
#pragma once

#include "store/TaskRecord.h"

enum class UndoKind { Created = 1, Deleted = 2, Modified = 3 };

struct UndoEntry {
    TaskRecord* record = nullptr;  // owned: the task as it must be restored
    UndoKind kind = UndoKind::Modified;
};

class UndoHistory {
public:
    static constexpr int kCapacity = 10;

    UndoHistory() = default;
    ~UndoHistory() { Clear(); }
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Takes the record; when the ring is full the oldest entry is released.
    void Push(TaskRecord* record, UndoKind kind);
    // The newest entry, now owned by the caller; false when there is none.
    bool Pop(UndoEntry& entry);
    void Clear();
    int Count() const { return count_; }
    // Makes the held entries that name a task by one Oid name it by another (the task was
    // brought back under a new Oid).
    void ReplaceOid(LONG from, LONG to);

private:
    UndoEntry* slots_[kCapacity] = {};
    int newest_ = 0;
    int count_ = 0;
};
