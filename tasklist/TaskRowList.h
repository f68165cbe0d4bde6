// The rows behind the task list's items: one TaskRow a shown task, holding a copy of what
// the columns show. The rows form a chain in the order they were added; the list control
// keeps the display order. Beside the chain an index finds a row by its key in constant
// time (the first row with the key, as a walk of the chain would), and the chain is linked
// both ways with its last row kept, so appending and removing cost no walk either. Rows and
// their texts live in the list's RowStorage.
#pragma once

#include "app/WString.h"
#include "store/TaskDate.h"
#include "store/TaskRecord.h"
#include "tasklist/RowIndex.h"
#include "tasklist/RowStorage.h"

#include <cstddef>
#include <cstdint>

// A row is kept small, since a list may hold 65,535 of them: the subject and categories
// share one buffer, and the dates are kept as the store gives them (4501-01-01 when unset)
// with their ticks for sorting; their display text is made when a row is drawn. The buffer
// also holds both texts folded to lower case as _wcsicmp folds them, so that sorting
// compares code units instead of folding each text at every comparison. The buffer belongs
// to the list's RowStorage.
struct TaskRow {
    // The code units the record's texts take in a row's buffer.
    static std::size_t TextUnits(const TaskRecord& record);
    // Takes the record's values, its texts into `texts`, which holds TextUnits of them.
    void CopyFrom(const TaskRecord& record, WCHAR* texts);
    const WCHAR* Subject() const { return text ? text : u""; }
    const WCHAR* Categories() const { return text ? text + categoriesAt : u""; }
    const WCHAR* FoldedSubject() const { return text ? text + foldedAt : u""; }
    const WCHAR* FoldedCategories() const { return text ? text + foldedAt + categoriesAt : u""; }
    TaskDate StartDate() const;
    TaskDate DueDate() const;

    // What sorting and walking the chain read comes first, in the row's first cache line.
    LONG key = 0;  // the task's Oid, also its list item's data
    LONG importance = kImportanceNormal;  // 0 low, 1 normal, 2 high
    LONG complete = 0;
    LONG sensitivity = kSensitivityNormal;  // 2 private
    // The two dates as TaskDate::CompareTime orders them, so that sorting compares numbers.
    ULONGLONG startTicks = 0;
    ULONGLONG dueTicks = 0;
    TaskRow* next = nullptr;

private:
    // The subject, then the categories (empty in the summary mode), then the two folded.
    WCHAR* text = nullptr;
    std::uint32_t categoriesAt = 0;
    std::uint32_t foldedAt = 0;

public:
    TaskRow* previous = nullptr;
    SYSTEMTIME startDate{};
    SYSTEMTIME dueDate{};

private:
    std::uint32_t textUnits = 0;  // the room of the buffer

    friend class TaskRowList;
};

class TaskRowList {
public:
    TaskRowList();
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
    // Room for that many rows in the index, before a fill of known size.
    void Reserve(int rows) { index_.Reserve(rows > 0 ? static_cast<size_t>(rows) : 0); }
    void Clear();
    int Count() const { return count_; }
    // Changes with every row added, removed, replaced or cleared, and differs between lists:
    // equal versions mean the same rows with the same values.
    std::uint64_t Version() const { return version_; }

    // The chain, first to last, for walks that want every row.
    TaskRow* First() const { return first_; }

private:
    // Gives the row the record's values, in its own buffer when they fit; false when no
    // room can be had, the row keeping its old values.
    bool Fill(TaskRow& row, const TaskRecord& record);
    void FreeRow(TaskRow* row);
    void CompactTexts();
    void Changed();

    TaskRow* first_ = nullptr;
    TaskRow* last_ = nullptr;
    int count_ = 0;
    RowIndex index_;
    RowStorage storage_;
    std::uint64_t version_;
};
