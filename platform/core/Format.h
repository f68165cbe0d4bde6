// wsprintfW-style formatting of UTF-16 text.
//
// Conversions: %s (WCHAR text; a null pointer prints "(null)"), %S (UTF-8 text),
// %c (WCHAR), %d %i %u %x %X (int-sized; the l and h size prefixes are accepted),
// %% . Flags '-' and '0', a width and, for %s, a precision. An unknown conversion is
// copied as it stands.
#pragma once

#include "core/WinTypes.h"

#include <cstdarg>

// The platform's limit for wsprintfW output, terminator included.
constexpr int kWsprintfLimit = 1024;

int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args);
// Writes at most size code units, the terminator included; returns the length written,
// or -1 when the text was cut.
int wnsprintfW(LPWSTR buffer, int size, LPCWSTR format, ...);
int wvnsprintfW(LPWSTR buffer, int size, LPCWSTR format, va_list args);
