#include "tasklist/RowStorage.h"

#include "tasklist/TaskRowList.h"

#include <new>

namespace {

// Blocks and chunks stay under the allocator's threshold for mapping memory of its own, so
// a list cleared and filled again reuses the same memory instead of faulting in new pages.
constexpr std::size_t kRowsPerBlock = 64;
constexpr std::size_t kChunkUnits = 8192;
constexpr std::size_t kCompactAfterUnits = 65536;

}  // namespace

struct RowStorage::RowBlock {
    RowBlock* next;
    TaskRow rows[kRowsPerBlock];
};

struct RowStorage::TextChunk {
    TextChunk* next;
    std::size_t size;
    WCHAR* Units() { return reinterpret_cast<WCHAR*>(this + 1); }
};

TaskRow* RowStorage::NewRow()
{
    if (free_) {
        TaskRow* row = free_;
        free_ = row->next;
        *row = TaskRow();
        return row;
    }
    if (!blocks_ || blockUsed_ == kRowsPerBlock) {
        RowBlock* block = new (std::nothrow) RowBlock;
        if (!block)
            return nullptr;
        block->next = blocks_;
        blocks_ = block;
        blockUsed_ = 0;
    }
    return &blocks_->rows[blockUsed_++];
}

void RowStorage::FreeRow(TaskRow* row)
{
    row->next = free_;
    free_ = row;
}

// A text longer than a chunk gets a chunk of its own size.
WCHAR* RowStorage::NewText(std::size_t units)
{
    if (!chunks_ || chunks_->size - chunkUsed_ < units) {
        std::size_t size = units > kChunkUnits ? units : kChunkUnits;
        void* memory = ::operator new(sizeof(TextChunk) + size * sizeof(WCHAR), std::nothrow);
        if (!memory)
            return nullptr;
        TextChunk* chunk = static_cast<TextChunk*>(memory);
        chunk->next = chunks_;
        chunk->size = size;
        chunks_ = chunk;
        chunkUsed_ = 0;
    }
    WCHAR* text = chunks_->Units() + chunkUsed_;
    chunkUsed_ += units;
    textUnits_ += units;
    return text;
}

bool RowStorage::WantsCompaction() const
{
    return dropped_ > kCompactAfterUnits && dropped_ * 2 > textUnits_;
}

RowStorage::TextChunk* RowStorage::DetachTexts()
{
    TextChunk* chunks = chunks_;
    chunks_ = nullptr;
    chunkUsed_ = 0;
    textUnits_ = 0;
    dropped_ = 0;
    return chunks;
}

void RowStorage::FreeTexts(TextChunk* chunks)
{
    while (chunks) {
        TextChunk* next = chunks->next;
        ::operator delete(chunks);
        chunks = next;
    }
}

// The old chunks go behind the current one, which stays the one texts are taken from.
void RowStorage::AdoptTexts(TextChunk* chunks)
{
    if (!chunks)
        return;
    if (!chunks_) {
        chunks_ = chunks;
        chunkUsed_ = chunks->size;  // nothing more is taken from a chunk given back
        return;
    }
    TextChunk* last = chunks_;
    while (last->next)
        last = last->next;
    last->next = chunks;
}

void RowStorage::Clear()
{
    while (blocks_) {
        RowBlock* next = blocks_->next;
        delete blocks_;
        blocks_ = next;
    }
    free_ = nullptr;
    blockUsed_ = 0;
    FreeTexts(DetachTexts());
}
