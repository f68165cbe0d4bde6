#include "store/UndoHistory.h"

#include <new>

// Slots are used 1, 2, ..., 9, 0, 1, ...: the newest index moves first, then the entry
// goes in, replacing the oldest when all ten are held.
void UndoHistory::Push(TaskRecord* record, UndoKind kind)
{
    UndoEntry* entry = new (std::nothrow) UndoEntry{record, kind};
    if (!entry) {
        delete record;  // not recorded; the change itself has happened
        return;
    }
    newest_ = (newest_ + 1) % kCapacity;
    if (count_ == kCapacity) {
        delete slots_[newest_]->record;
        delete slots_[newest_];
    } else {
        ++count_;
    }
    slots_[newest_] = entry;
}

bool UndoHistory::Pop(UndoEntry& entry)
{
    if (count_ == 0)
        return false;
    entry = *slots_[newest_];
    delete slots_[newest_];
    slots_[newest_] = nullptr;
    newest_ = newest_ == 0 ? kCapacity - 1 : newest_ - 1;
    --count_;
    return true;
}

void UndoHistory::Clear()
{
    UndoEntry entry;
    while (Pop(entry))
        delete entry.record;
}

void UndoHistory::ReplaceOid(LONG from, LONG to)
{
    for (UndoEntry* entry : slots_) {
        if (entry && entry->record && entry->record->Oid == from)
            entry->record->Oid = to;
    }
}
