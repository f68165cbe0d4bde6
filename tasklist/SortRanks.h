// The order of the rows under a set of sort keys, worked out once before the list control
// sorts its items. Every row gets a rank (rows that compare equal under all keys share
// one), kept in a small table by the row's key, so the comparison that the control calls
// back for each pair of items compares two numbers instead of finding and comparing two
// rows scattered over the heap.
#pragma once

#include "core/WinTypes.h"
#include "tasklist/ColumnSet.h"
#include "tasklist/RowIndex.h"

#include <cstddef>
#include <cstdint>

class TaskRowList;

class SortRanks {
public:
    SortRanks() = default;
    ~SortRanks();
    SortRanks(const SortRanks&) = delete;
    SortRanks& operator=(const SortRanks&) = delete;

    // Ranks the rows by the keys, the last key deciding first and each earlier one ordering
    // what the later ones leave equal. A key with several rows takes the rank of its first
    // row, as Find would. Ranks of the same rows (by version) and keys are used again. False,
    // with no ranks, when the tables cannot be had.
    bool Build(const TaskRowList& rows, const SortKey* keys, int count);
    bool Ready() const { return ready_; }
    // The rank of the key; a key without a row ranks after every row.
    std::uint32_t Of(LONG key) const
    {
        if (!ready_)
            return missing_;
        std::size_t mask = slotCapacity_ - 1;
        for (std::size_t at = RowIndex::Spread(key) & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (!slot.rank)
                return missing_;
            if (slot.key == key)
                return slot.rank - 1;
        }
    }
    // Forgets the ranks; the tables are kept for the next sort.
    void Forget() { ready_ = false; }

    // One key of a row as a number whose order is the column's order in that direction;
    // text columns have none (0), their order comes from sorting the texts.
    static std::uint64_t SortValue(const TaskRow& row, int type, int direction);

private:
    struct TextEntry {
        std::uint64_t prefix;  // the first four folded code units, the first one highest
        const WCHAR* text;     // the whole folded text
        std::uint32_t row;
    };
    struct Slot {
        LONG key;
        std::uint32_t rank;  // 0: the slot is free; otherwise the rank + 1
    };

    template <int Keys>
    struct Record {
        std::uint64_t value[Keys];  // the deciding key first
        std::uint32_t row;
    };

    bool Reserve(std::size_t rows, int keys);
    // Each row's place among the distinct texts of the column, into ranks_.
    void RankTexts(int type);
    void RankRun(TextEntry* first, TextEntry* last, std::size_t depth, int level, std::uint32_t& rank);
    void RankByComparing(TextEntry* first, TextEntry* last, std::size_t depth, std::uint32_t& rank);
    template <int Keys>
    void RankRecords(const SortKey* keys);
    void FillSlots(std::size_t rows);
    bool SameKeys(const SortKey* keys, int count) const;

    const TaskRow** rows_ = nullptr;      // the rows, in the order of the chain
    LONG* keys_ = nullptr;                // their keys
    void* records_ = nullptr;             // a Record a row, of as many keys as the sort has
    std::uint32_t* ranks_ = nullptr;      // per row number
    TextEntry* texts_ = nullptr;
    Slot* slots_ = nullptr;
    std::size_t rowCapacity_ = 0;
    std::size_t recordBytes_ = 0;
    std::size_t slotCapacity_ = 0;  // a power of two
    std::size_t count_ = 0;
    std::uint32_t missing_ = 0;  // the rank of keys without a row
    bool ready_ = false;
    // What the tables hold the ranks of; version 0 is no list's.
    std::uint64_t builtVersion_ = 0;
    SortKey builtKeys_[kSortKeyCount];
    int builtKeyCount_ = 0;
};
