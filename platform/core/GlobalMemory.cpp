// GlobalAlloc, GlobalLock, GlobalUnlock, GlobalSize, GlobalFree over the handle table.
//
// Not supported: GlobalReAlloc, GMEM_DISCARDABLE, lock counts (GlobalUnlock always
// succeeds for a live block).
#include "core/GlobalMemory.h"

#include "core/HandleTable.h"
#include "core/LastError.h"

#include <vector>

namespace {

struct GlobalBlock {
    std::vector<BYTE> bytes;
};

const platform::TypedHandles<GlobalBlock, HGLOBAL> kBlocks(platform::HandleKind::Global);

}  // namespace

HGLOBAL GlobalAlloc(UINT, size_t bytes)
{
    auto block = std::make_shared<GlobalBlock>();
    block->bytes.assign(bytes, 0);
    HGLOBAL handle = kBlocks.Add(block);
    if (!handle)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return handle;
}

LPVOID GlobalLock(HGLOBAL handle)
{
    auto block = kBlocks.Get(handle);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A block of no bytes still locks to a valid address.
    if (block->bytes.empty())
        block->bytes.reserve(1);
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    return kBlocks.IsValid(handle) ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL handle)
{
    auto block = kBlocks.Get(handle);
    return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    if (!kBlocks.Remove(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return handle;
    }
    return HGLOBAL();
}
