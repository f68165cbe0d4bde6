#include "tasklist/TaskRowList.h"

#include "core/DateTime.h"

#include <cstring>
#include <cwctype>
#include <new>

namespace {

// Ticks order dates as TaskDate::CompareTime does; a date the platform cannot convert is
// the earliest, so the order stays total.
ULONGLONG SortTicks(const SYSTEMTIME& time)
{
    FILETIME file{};
    if (!SystemTimeToFileTime(&time, &file))
        return 0;
    return platform::FileTimeToTicks(file);
}

}  // namespace

bool TaskRow::CopyFrom(const TaskRecord& record)
{
    size_t subject = record.Subject.Length();
    size_t categories = record.Categories.Length();
    size_t plain = subject + categories + 2;
    WCHAR* texts = new (std::nothrow) WCHAR[2 * plain];
    if (!texts)
        return false;
    std::memcpy(texts, record.Subject.Text(), (subject + 1) * sizeof(WCHAR));
    std::memcpy(texts + subject + 1, record.Categories.Text(), (categories + 1) * sizeof(WCHAR));
    for (size_t i = 0; i < plain; ++i)
        texts[plain + i] = static_cast<WCHAR>(towlower(texts[i]));
    delete[] text;
    text = texts;
    categoriesAt = static_cast<std::uint32_t>(subject + 1);
    foldedAt = static_cast<std::uint32_t>(plain);
    key = record.Oid;
    importance = record.Importance;
    complete = record.Complete ? 1 : 0;
    sensitivity = record.Sensitivity;
    startDate = record.StartDate.Time();
    dueDate = record.DueDate.Time();
    startTicks = SortTicks(startDate);
    dueTicks = SortTicks(dueDate);
    return true;
}

TaskDate TaskRow::StartDate() const
{
    TaskDate date;
    date.Set(startDate);
    return date;
}

TaskDate TaskRow::DueDate() const
{
    TaskDate date;
    date.Set(dueDate);
    return date;
}

TaskRow* TaskRowList::Append(const TaskRecord& record)
{
    TaskRow* row = new (std::nothrow) TaskRow;
    if (!row)
        return nullptr;
    if (!row->CopyFrom(record)) {
        delete row;
        return nullptr;
    }
    if (!index_.Add(row->key, row)) {
        delete row;
        return nullptr;
    }
    row->previous = last_;
    if (last_)
        last_->next = row;
    else
        first_ = row;
    last_ = row;
    ++count_;
    return row;
}

// When other rows carry the same key, the next of them along the chain becomes the one the
// index finds; only then is the chain walked, from the removed row on.
bool TaskRowList::Remove(LONG key)
{
    TaskRow* row = index_.Find(key);
    if (!row)
        return false;
    if (index_.CountOf(key) > 1) {
        TaskRow* same = row->next;
        while (same && same->key != key)
            same = same->next;
        index_.SetFirst(key, same);
    }
    index_.Drop(key);
    if (row->previous)
        row->previous->next = row->next;
    else
        first_ = row->next;
    if (row->next)
        row->next->previous = row->previous;
    else
        last_ = row->previous;
    delete row;
    --count_;
    return true;
}

// The row takes the record's values where it stands: the chain's order means nothing to the
// display. When its texts cannot be held it keeps its old values rather than be lost.
TaskRow* TaskRowList::Replace(LONG key, const TaskRecord& record)
{
    TaskRow* row = index_.Find(key);
    if (row && record.Oid == key) {
        row->CopyFrom(record);
        return row;
    }
    Remove(key);
    return Append(record);
}

void TaskRowList::Clear()
{
    TaskRow* row = first_;
    while (row) {
        TaskRow* next = row->next;
        delete row;
        row = next;
    }
    first_ = last_ = nullptr;
    count_ = 0;
    index_.Clear();
}
