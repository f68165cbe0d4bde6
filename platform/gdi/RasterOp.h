// Raster operations on 24-bit pixels. A ternary operation's index (bits 16..23 of its code)
// is a truth table: bit (P << 2 | S << 1 | D) of it is the result for those input bits, so any
// of the 256 operations works bit for bit on whole pixels. Binary operations (SetROP2) are
// tables over pen and destination the same way.
#pragma once

#include "core/WinTypes.h"

namespace platform {

inline DWORD ApplyRop3(DWORD rop, DWORD pattern, DWORD source, DWORD destination)
{
    DWORD table = (rop >> 16) & 0xFF;
    DWORD result = 0;
    for (DWORD combination = 0; combination < 8; ++combination) {
        if (!(table & (1u << combination)))
            continue;
        DWORD p = (combination & 4) ? pattern : ~pattern;
        DWORD s = (combination & 2) ? source : ~source;
        DWORD d = (combination & 1) ? destination : ~destination;
        result |= p & s & d;
    }
    return result & 0xFFFFFF;
}

inline bool Rop3UsesSource(DWORD rop)
{
    DWORD table = (rop >> 16) & 0xFF;
    return (((table >> 2) ^ table) & 0x33) != 0;
}

inline bool Rop3UsesPattern(DWORD rop)
{
    DWORD table = (rop >> 16) & 0xFF;
    return (((table >> 4) ^ table) & 0x0F) != 0;
}

// mode is R2_BLACK (1) .. R2_WHITE (16); mode - 1 is the table indexed by (P << 1 | D).
inline DWORD ApplyRop2(int mode, DWORD pen, DWORD destination)
{
    DWORD table = static_cast<DWORD>(mode - 1) & 0xF;
    DWORD result = 0;
    for (DWORD combination = 0; combination < 4; ++combination) {
        if (!(table & (1u << combination)))
            continue;
        DWORD p = (combination & 2) ? pen : ~pen;
        DWORD d = (combination & 1) ? destination : ~destination;
        result |= p & d;
    }
    return result & 0xFFFFFF;
}

}  // namespace platform
