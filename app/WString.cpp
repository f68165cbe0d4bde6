/*
 * Keeps one heap buffer per string, always NUL-terminated and sized exactly to the text. Each
 * change builds a fresh buffer through Copy and frees the old one only afterwards. Length is found
 * with wcslen on every call, so it costs the length of the text. Assign skips self-assignment, and
 * Replace copies before it frees, so text taken from the string itself survives.
 */
#include "app/WString.h"

#include "core/WideText.h"

#include <cstring>

WString::WString() : buffer_(new WCHAR[1]{0}) {}

// A null pointer reads as the empty text, giving a one-unit buffer.
WString::WString(const WCHAR* text) : buffer_(Copy(text ? text : u"", text ? wcslen(text) : 0)) {}

WString::WString(const WString& other) : buffer_(Copy(other.buffer_, other.Length())) {}

WString::~WString()
{
    delete[] buffer_;
}

WString& WString::operator=(const WString& other)
{
    Assign(other);
    return *this;
}

WString& WString::operator=(const WCHAR* text)
{
    Assign(text);
    return *this;
}

size_t WString::Length() const
{
    return wcslen(buffer_);
}

// A new exact-size buffer holding the text and its terminator.
WCHAR* WString::Copy(const WCHAR* text, size_t length)
{
    WCHAR* fresh = new WCHAR[length + 1];
    // memcpy is skipped for length 0, so the empty text never reads from text.
    if (length)
        std::memcpy(fresh, text, length * sizeof(WCHAR));
    fresh[length] = 0;
    return fresh;
}

// Allocates the new exact-size buffer before releasing the old one, so the text may come
// from this string's own buffer.
void WString::Replace(const WCHAR* text, size_t length)
{
    WCHAR* fresh = Copy(text, length);
    delete[] buffer_;
    buffer_ = fresh;
}

void WString::Assign(const WString& other)
{
    if (&other != this)
        Replace(other.buffer_, other.Length());
}

void WString::Assign(const WCHAR* text)
{
    // A pointer into the middle of the buffer passes this test, but Replace copies before freeing,
    // so it still works.
    if (text != buffer_)
        Replace(text ? text : u"", text ? wcslen(text) : 0);
}

void WString::Append(const WString& other)
{
    // Both lengths are taken before the old buffer goes, so appending a string to itself doubles
    // it: "ab" becomes "abab".
    size_t length = Length();
    size_t extra = other.Length();
    WCHAR* fresh = new WCHAR[length + extra + 1];
    std::memcpy(fresh, buffer_, length * sizeof(WCHAR));
    std::memcpy(fresh + length, other.buffer_, extra * sizeof(WCHAR));
    fresh[length + extra] = 0;
    delete[] buffer_;
    buffer_ = fresh;
}

bool WString::operator==(const WString& other) const
{
    return wcscmp(buffer_, other.buffer_) == 0;
}

int WString::Compare(const WString& a, const WString& b)
{
    return wcscmp(a.buffer_, b.buffer_);
}

int WString::Compare(const void* a, const void* b)
{
    return Compare(*static_cast<const WString*>(a), *static_cast<const WString*>(b));
}

int WString::LineCount() const
{
    int lines = 1;
    for (const WCHAR* p = buffer_; *p; ++p) {
        // p[1] is read only when p[0] is a CR, so it stays within the terminated buffer;
        // "a\r\nb\r\n" gives 3.
        if (p[0] == 13 && p[1] == 10)
            ++lines;
    }
    return lines;
}
