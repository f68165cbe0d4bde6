// UTF-16 text of the platform (WCHAR is char16_t): the C library's wide-string functions for
// it, and conversion to and from the host's UTF-8.
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <string_view>

size_t wcslen(const WCHAR* text);
int wcscmp(const WCHAR* a, const WCHAR* b);
int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count);
int _wcsicmp(const WCHAR* a, const WCHAR* b);
WCHAR* wcscpy(WCHAR* target, const WCHAR* source);
WCHAR* wcsncpy(WCHAR* target, const WCHAR* source, size_t count);
WCHAR* wcscat(WCHAR* target, const WCHAR* source);
const WCHAR* wcschr(const WCHAR* text, WCHAR ch);
WCHAR* wcschr(WCHAR* text, WCHAR ch);
const WCHAR* wcsstr(const WCHAR* text, const WCHAR* part);
WCHAR towupper(WCHAR ch);
WCHAR towlower(WCHAR ch);

// Copies at most size - 1 code units and always terminates (size 0 writes nothing).
// Returns the number of code units copied.
size_t CopyText(WCHAR* target, size_t size, const WCHAR* source);

namespace platform {

// Invalid UTF-8 and unpaired surrogates become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
inline std::string Utf16ToUtf8(const WCHAR* text)
{
    return text ? Utf16ToUtf8(std::u16string_view(text)) : std::string();
}

// Compares the text, ignoring case for ASCII letters.
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);

}  // namespace platform
