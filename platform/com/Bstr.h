// BSTR: automation strings. The pointer is to the text; the 32-bit byte length sits in
// the four bytes before it, and the text is followed by a terminating zero that the
// length does not count. A null BSTR is a valid empty string.
#pragma once

#include "com/ComTypes.h"

using BSTR = WCHAR*;

// Returns null for null text or when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
// Copies length characters (they may include zeros); null text gives zeroed characters.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Copies bytes as they are (an odd length leaves half a character); null gives zeros.
BSTR SysAllocStringByteLen(const char* bytes, UINT length);
// Replace *target with a new copy; TRUE on success, *target unchanged on failure.
INT SysReAllocString(BSTR* target, const OLECHAR* text);
INT SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);
