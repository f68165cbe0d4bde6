// Where TaskRowList keeps its rows and their texts: rows in blocks, with the rows given back
// on a free list, and texts packed one after another in chunks. A fill of thousands of rows
// then costs a few dozen allocations instead of two a row, the rows of a fill lie side by
// side in the order they were added, and clearing the list frees a few blocks.
#pragma once

#include "core/WinTypes.h"

#include <cstddef>

struct TaskRow;

class RowStorage {
public:
    struct RowBlock;
    struct TextChunk;

    RowStorage() = default;
    ~RowStorage() { Clear(); }
    RowStorage(const RowStorage&) = delete;
    RowStorage& operator=(const RowStorage&) = delete;

    // A fresh row, or null when no block can be had.
    TaskRow* NewRow();
    void FreeRow(TaskRow* row);
    // Room for that many code units, or null when no chunk can be had.
    WCHAR* NewText(std::size_t units);
    // Notes texts no longer used; their room comes back when the texts are compacted.
    void DropText(std::size_t units) { dropped_ += units; }
    // True when more room is held by dropped texts than by the texts in use.
    bool WantsCompaction() const;
    // Hands over the chunks of every text made so far; later texts go to new chunks. The
    // caller moves the texts still used and then frees the old chunks, or gives them back
    // when it could not move them all.
    TextChunk* DetachTexts();
    void FreeTexts(TextChunk* chunks);
    void AdoptTexts(TextChunk* chunks);
    // Frees every row and text.
    void Clear();

private:
    RowBlock* blocks_ = nullptr;
    TaskRow* free_ = nullptr;
    std::size_t blockUsed_ = 0;  // rows handed out of the newest block
    TextChunk* chunks_ = nullptr;
    std::size_t chunkUsed_ = 0;  // code units handed out of the newest chunk
    std::size_t textUnits_ = 0;  // code units handed out in all chunks
    std::size_t dropped_ = 0;
};
