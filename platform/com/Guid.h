// GUIDs as text: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", hex digits in upper case.
#pragma once

#include "com/ComTypes.h"

// Characters of the text form, the terminator included.
constexpr int kGuidTextLength = 39;

// Writes the braced text; returns the characters written including the terminator, or 0
// when the buffer holds fewer than 39.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size);
// Parses the braced text (either case of hex digit); CO_E_CLASSSTRING when malformed.
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
HRESULT IIDFromString(LPCOLESTR text, LPIID iid);
