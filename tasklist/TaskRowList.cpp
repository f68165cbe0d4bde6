#include "tasklist/TaskRowList.h"

#include "core/DateTime.h"
#include "core/WideText.h"

#include <cstring>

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

// Versions are drawn from one counter for all lists, so no two states of any lists share one.
std::uint64_t gLastVersion = 0;

}  // namespace

std::size_t TaskRow::TextUnits(const TaskRecord& record)
{
    return 2 * (record.Subject.Length() + record.Categories.Length() + 2);
}

void TaskRow::CopyFrom(const TaskRecord& record, WCHAR* texts)
{
    size_t subject = record.Subject.Length();
    size_t categories = record.Categories.Length();
    size_t plain = subject + categories + 2;
    std::memcpy(texts, record.Subject.Text(), (subject + 1) * sizeof(WCHAR));
    std::memcpy(texts + subject + 1, record.Categories.Text(), (categories + 1) * sizeof(WCHAR));
    for (size_t i = 0; i < plain; ++i)
        texts[plain + i] = towlower(texts[i]);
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

TaskRowList::TaskRowList() : version_(++gLastVersion) {}

void TaskRowList::Changed()
{
    version_ = ++gLastVersion;
}

bool TaskRowList::Fill(TaskRow& row, const TaskRecord& record)
{
    std::size_t units = TaskRow::TextUnits(record);
    WCHAR* texts = row.text;
    if (!texts || units > row.textUnits) {
        texts = storage_.NewText(units);
        if (!texts)
            return false;
        if (row.text)
            storage_.DropText(row.textUnits);
        row.textUnits = static_cast<std::uint32_t>(units);
    }
    row.CopyFrom(record, texts);
    return true;
}

TaskRow* TaskRowList::Append(const TaskRecord& record)
{
    TaskRow* row = storage_.NewRow();
    if (!row)
        return nullptr;
    if (!Fill(*row, record)) {
        storage_.FreeRow(row);
        return nullptr;
    }
    if (!index_.Add(row->key, row)) {
        FreeRow(row);
        return nullptr;
    }
    row->previous = last_;
    if (last_)
        last_->next = row;
    else
        first_ = row;
    last_ = row;
    ++count_;
    Changed();
    return row;
}

void TaskRowList::FreeRow(TaskRow* row)
{
    storage_.DropText(row->textUnits);
    storage_.FreeRow(row);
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
    FreeRow(row);
    --count_;
    Changed();
    if (storage_.WantsCompaction())
        CompactTexts();
    return true;
}

// The row takes the record's values where it stands: the chain's order means nothing to the
// display. When its texts cannot be held it keeps its old values rather than be lost.
TaskRow* TaskRowList::Replace(LONG key, const TaskRecord& record)
{
    TaskRow* row = index_.Find(key);
    if (row && record.Oid == key) {
        Fill(*row, record);
        Changed();
        if (storage_.WantsCompaction())
            CompactTexts();
        return row;
    }
    Remove(key);
    return Append(record);
}

// Texts of removed rows, and those that grew out of their room, leave holes in the chunks:
// when the holes hold more than the texts in use, the texts in use move to new chunks and
// the old ones are freed. When the room cannot be had, everything stays where it is.
void TaskRowList::CompactTexts()
{
    RowStorage::TextChunk* old = storage_.DetachTexts();
    for (TaskRow* row = first_; row; row = row->next) {
        WCHAR* texts = storage_.NewText(row->textUnits);
        if (!texts) {
            storage_.AdoptTexts(old);
            return;
        }
        std::memcpy(texts, row->text, row->textUnits * sizeof(WCHAR));
        row->text = texts;
    }
    storage_.FreeTexts(old);
}

void TaskRowList::Clear()
{
    first_ = last_ = nullptr;
    count_ = 0;
    index_.Clear();
    storage_.Clear();
    Changed();
}
