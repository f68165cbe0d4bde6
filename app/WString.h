// Owned UTF-16 text that is never null: the empty text is a buffer holding only the NUL.
// The buffer is always exactly length + 1 code units; every change allocates a new buffer.
#pragma once

#include "core/WinTypes.h"

class WString {
public:
    WString();
    WString(const WCHAR* text);  // null gives the empty text
    WString(const WString& other);
    ~WString();

    WString& operator=(const WString& other);
    WString& operator=(const WCHAR* text);

    const WCHAR* Text() const { return buffer_; }
    size_t Length() const;
    bool IsEmpty() const { return buffer_[0] == 0; }

    void Append(const WString& other);
    void Assign(const WString& other);
    void Assign(const WCHAR* text);

    bool operator==(const WString& other) const;
    bool operator!=(const WString& other) const { return !(*this == other); }

    // Ordinal order of the 16-bit code units; a prefix sorts first. Takes pointers to two
    // WStrings, so it serves directly as a qsort comparison over an array of them.
    static int Compare(const void* a, const void* b);
    static int Compare(const WString& a, const WString& b);

    // 1 + the number of CR LF pairs; a lone CR does not end a line.
    int LineCount() const;

private:
    static WCHAR* Copy(const WCHAR* text, size_t length);
    void Replace(const WCHAR* text, size_t length);

    WCHAR* buffer_;
};
