// Movable memory blocks named by handles, for data that changes hands between callers:
// the clipboard takes such a block and hands it out again.
#pragma once

#include "core/WinTypes.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Every block is movable here: handles are 32-bit values and cannot be addresses, so
// GMEM_FIXED gives a handle as well. New blocks are always zero-filled.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// The block's memory until the matching GlobalUnlock; null for a stale handle.
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
// Returns null on success, the handle when it names no block.
HGLOBAL GlobalFree(HGLOBAL block);
