// The index that TaskRowList keeps beside its chain: from a task's key to the first row of
// the chain with that key, and how many rows carry the key. An open-addressing table with
// linear probing, so a lookup costs a hash and a short probe whatever the number of rows.
#pragma once

#include "core/WinTypes.h"

#include <cstdint>

struct TaskRow;

class RowIndex {
public:
    RowIndex() = default;
    ~RowIndex() { Clear(); }
    RowIndex(const RowIndex&) = delete;
    RowIndex& operator=(const RowIndex&) = delete;

    // The first row with the key, or null.
    TaskRow* Find(LONG key) const;
    // How many rows carry the key.
    int CountOf(LONG key) const;
    // Notes one more row with the key; the row becomes the first only when the key is new.
    // False (nothing changed) when the table cannot grow.
    bool Add(LONG key, TaskRow* row);
    // Makes `row` the first row of a key that has more than one.
    void SetFirst(LONG key, TaskRow* row);
    // Notes one row fewer with the key; the key goes when none is left.
    void Drop(LONG key);
    // Makes room for that many keys at once, so a fill of known size grows the table once.
    // False (nothing changed) when the table cannot grow.
    bool Reserve(size_t keys);
    void Clear();
    int Keys() const { return used_; }

    // The key's bits as the tables' home slots use them. Object identifiers come from a
    // counter, so the keys of a list are mostly consecutive: keeping their low bits keeps
    // neighbours in neighbouring slots, which a sort, looking up keys in any order, finds in
    // the cache; the higher bits folded in spread keys that differ only above the table's
    // size, or step by a power of two.
    static std::uint32_t Spread(LONG key)
    {
        std::uint32_t bits = static_cast<std::uint32_t>(key);
        return bits ^ (bits >> 7) ^ (bits >> 17);
    }

private:
    struct Slot {
        LONG key;
        int count;  // 0: the slot is free
        TaskRow* row;
    };

    size_t Home(LONG key) const;
    Slot* Lookup(LONG key) const;
    bool Grow();
    bool Rehash(size_t capacity);
    void Remove(size_t at);

    Slot* slots_ = nullptr;
    size_t capacity_ = 0;  // a power of two, or 0
    int used_ = 0;
};
