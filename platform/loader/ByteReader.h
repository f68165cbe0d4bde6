// Bounds-checked reading of little-endian resource data. Once a read goes past the end the
// reader stays failed, so a decoder may read a whole structure and check once.
#pragma once

#include "core/WinTypes.h"

#include <string>

namespace platform {

class ByteReader {
public:
    ByteReader(const void* data, size_t size);

    BYTE Byte();
    WORD Word();
    SHORT Short() { return static_cast<SHORT>(Word()); }
    DWORD Dword();
    LONG Long() { return static_cast<LONG>(Dword()); }
    // A NUL-terminated UTF-16 text; fails when the terminator is missing.
    std::u16string Text();
    // Skips bytes; fails when fewer remain.
    void Skip(size_t count);
    // Moves to the next multiple of alignment, counted from the start of the data.
    void Align(size_t alignment);
    void Seek(size_t offset);

    const BYTE* Data() const { return data_; }
    size_t Size() const { return size_; }
    size_t Position() const { return position_; }
    size_t Remaining() const { return failed_ ? 0 : size_ - position_; }
    bool Failed() const { return failed_; }
    bool Ok() const { return !failed_; }

private:
    bool Take(size_t count);

    const BYTE* data_;
    size_t size_;
    size_t position_ = 0;
    bool failed_ = false;
};

}  // namespace platform
