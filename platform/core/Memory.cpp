/*
 * Implements the local heap over malloc. Each allocation puts a BlockHeader holding the requested
 * size just before the bytes the caller gets, and HeaderOf steps back from the caller's pointer to
 * find it. LocalSize reads that size, and LocalReAlloc uses the old size to zero only the grown
 * tail.
 */
#include "core/Memory.h"

#include "core/LastError.h"

#include <cstdlib>
#include <cstring>

// Each block carries its size in a header so LocalSize and LocalReAlloc can work.
namespace {

// alignas(16) makes the header 16 bytes, so the caller's block starts 16 bytes past the malloc
// result and keeps that alignment.
struct alignas(16) BlockHeader {
    size_t size;
};

BlockHeader* HeaderOf(void* block)
{
    return static_cast<BlockHeader*>(block) - 1;
}

}  // namespace

void* LocalAlloc(UINT flags, size_t bytes)
{
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + bytes));
    if (!header) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    header->size = bytes;
    if (flags & LMEM_ZEROINIT)
        std::memset(header + 1, 0, bytes);
    return header + 1;
}

void* LocalReAlloc(void* block, size_t bytes, UINT flags)
{
    if (!block)
        return LocalAlloc(flags, bytes);
    size_t old = HeaderOf(block)->size;
    // The header moves with the data; if realloc fails, the old block and its header stay valid.
    auto* header = static_cast<BlockHeader*>(std::realloc(HeaderOf(block), sizeof(BlockHeader) + bytes));
    if (!header) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    header->size = bytes;
    if ((flags & LMEM_ZEROINIT) && bytes > old)
        std::memset(reinterpret_cast<BYTE*>(header + 1) + old, 0, bytes - old);
    return header + 1;
}

void* LocalFree(void* block)
{
    if (block)
        std::free(HeaderOf(block));
    return nullptr;
}

size_t LocalSize(void* block)
{
    return block ? HeaderOf(block)->size : 0;
}
