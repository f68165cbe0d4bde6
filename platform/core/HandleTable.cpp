/*
 * Stores every handle's object in a vector of slots guarded by one mutex; freed indexes go on a
 * stack and are reused before the vector grows. Add, Get, IsValid, Remove and CountOf all take the
 * lock. Find, which decodes a value and checks its index, kind and generation, is called only
 * while the lock is held.
 */
#include "core/HandleTable.h"

namespace platform {

HandleTable& HandleTable::Instance()
{
    static HandleTable* table = new HandleTable;  // lives until exit; handles may be closed late
    return *table;
}

DWORD HandleTable::Add(HandleKind kind, std::shared_ptr<void> object)
{
    std::lock_guard lock(mutex_);
    DWORD index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // Indexes run up to kIndexMask; once all are in use and none is free, 0, the null handle,
        // is returned.
        if (slots_.size() > kIndexMask)
            return 0;
        index = static_cast<DWORD>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // Generations cycle from 1 to 0x7FF and are never 0. The first Add on an empty table fills
    // slot 1 with generation 1 and returns 0x100001.
    slot.generation = static_cast<WORD>((slot.generation % kGenerationMask) + 1);
    slot.kind = kind;
    slot.object = std::move(object);
    return (static_cast<DWORD>(slot.generation) << kIndexBits) | index;
}

const HandleTable::Slot* HandleTable::Find(DWORD value, HandleKind kind) const
{
    DWORD index = value & kIndexMask;
    DWORD generation = (value >> kIndexBits);
    if (index == 0 || index >= slots_.size())
        return nullptr;
    const Slot& slot = slots_[index];
    if (slot.kind != kind || slot.generation != generation)
        return nullptr;
    return &slot;
}

std::shared_ptr<void> HandleTable::Get(DWORD value, HandleKind kind) const
{
    std::lock_guard lock(mutex_);
    const Slot* slot = Find(value, kind);
    return slot ? slot->object : nullptr;
}

bool HandleTable::IsValid(DWORD value, HandleKind kind) const
{
    std::lock_guard lock(mutex_);
    return Find(value, kind) != nullptr;
}

std::shared_ptr<void> HandleTable::Remove(DWORD value, HandleKind kind)
{
    std::shared_ptr<void> object;
    {
        std::lock_guard lock(mutex_);
        if (!Find(value, kind))
            return nullptr;
        DWORD index = value & kIndexMask;
        Slot& slot = slots_[index];
        object = std::move(slot.object);
        // Marking the slot None makes the old value fail Find at once, even before the slot is
        // reused.
        slot.kind = HandleKind::None;
        free_.push_back(index);
    }
    return object;  // destroyed outside the lock: an object may close handles of its own
}

size_t HandleTable::CountOf(HandleKind kind) const
{
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const Slot& slot : slots_)
        count += slot.kind == kind ? 1 : 0;
    return count;
}

}  // namespace platform
