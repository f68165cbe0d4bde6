// The platform's local heap. Blocks are plain pointers here (handles are 32-bit values and
// cannot carry an address), so LocalAlloc returns the block itself, as LMEM_FIXED does.
#pragma once

#include "core/WinTypes.h"

constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_MOVEABLE = 0x0002;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

void* LocalAlloc(UINT flags, size_t bytes);
// Keeps the contents up to the smaller size; new bytes are zero with LMEM_ZEROINIT.
void* LocalReAlloc(void* block, size_t bytes, UINT flags);
// Returns nullptr on success, as the platform does.
void* LocalFree(void* block);
size_t LocalSize(void* block);
