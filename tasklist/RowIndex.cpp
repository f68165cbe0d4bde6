#include "tasklist/RowIndex.h"

#include <cstdint>
#include <new>

namespace {

constexpr size_t kFirstCapacity = 64;

}  // namespace

size_t RowIndex::Home(LONG key) const
{
    return static_cast<size_t>(Spread(key)) & (capacity_ - 1);
}

RowIndex::Slot* RowIndex::Lookup(LONG key) const
{
    if (!capacity_)
        return nullptr;
    size_t mask = capacity_ - 1;
    for (size_t at = Home(key);; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (!slot.count)
            return nullptr;
        if (slot.key == key)
            return &slot;
    }
}

TaskRow* RowIndex::Find(LONG key) const
{
    Slot* slot = Lookup(key);
    return slot ? slot->row : nullptr;
}

int RowIndex::CountOf(LONG key) const
{
    Slot* slot = Lookup(key);
    return slot ? slot->count : 0;
}

// Keeps the table at most three quarters full: the keys of a list are mostly consecutive
// and take neighbouring slots, so probes stay short, and the table touches half the memory
// a half-full one would.
bool RowIndex::Grow()
{
    return Rehash(capacity_ ? capacity_ * 2 : kFirstCapacity);
}

bool RowIndex::Reserve(size_t keys)
{
    if (!keys)
        return true;
    size_t capacity = capacity_ ? capacity_ : kFirstCapacity;
    while (capacity * 3 < keys * 4)
        capacity *= 2;
    return capacity == capacity_ || Rehash(capacity);
}

bool RowIndex::Rehash(size_t capacity)
{
    Slot* slots = new (std::nothrow) Slot[capacity];
    if (!slots)
        return false;
    for (size_t i = 0; i < capacity; ++i)
        slots[i] = Slot{0, 0, nullptr};
    Slot* old = slots_;
    size_t oldCapacity = capacity_;
    slots_ = slots;
    capacity_ = capacity;
    for (size_t i = 0; i < oldCapacity; ++i) {
        if (!old[i].count)
            continue;
        size_t at = Home(old[i].key);
        while (slots_[at].count)
            at = (at + 1) & (capacity_ - 1);
        slots_[at] = old[i];
    }
    delete[] old;
    return true;
}

bool RowIndex::Add(LONG key, TaskRow* row)
{
    if (Slot* slot = Lookup(key)) {
        ++slot->count;
        return true;
    }
    if (static_cast<size_t>(used_ + 1) * 4 > capacity_ * 3 && !Grow())
        return false;
    size_t at = Home(key);
    while (slots_[at].count)
        at = (at + 1) & (capacity_ - 1);
    slots_[at] = Slot{key, 1, row};
    ++used_;
    return true;
}

void RowIndex::SetFirst(LONG key, TaskRow* row)
{
    if (Slot* slot = Lookup(key))
        slot->row = row;
}

void RowIndex::Drop(LONG key)
{
    Slot* slot = Lookup(key);
    if (!slot)
        return;
    if (--slot->count > 0)
        return;
    Remove(static_cast<size_t>(slot - slots_));
}

// Backward-shift deletion: every later entry of the probe run that may move into the hole
// does, so lookups never need markers of removed entries.
void RowIndex::Remove(size_t hole)
{
    size_t mask = capacity_ - 1;
    slots_[hole].count = 0;
    for (size_t at = (hole + 1) & mask; slots_[at].count; at = (at + 1) & mask) {
        size_t home = Home(slots_[at].key);
        // The entry may fill the hole when its home is not inside (hole, at].
        bool homeBetween = hole <= at ? (home > hole && home <= at) : (home > hole || home <= at);
        if (homeBetween)
            continue;
        slots_[hole] = slots_[at];
        slots_[at].count = 0;
        hole = at;
    }
    --used_;
}

void RowIndex::Clear()
{
    delete[] slots_;
    slots_ = nullptr;
    capacity_ = 0;
    used_ = 0;
}
