/*
 * Reads little-endian bytes, words, double words and UTF-16 text from a buffer it keeps by
 * pointer, moving one position forward. Every read goes through Take, which either reserves the
 * bytes or sets the failed flag for good; a failed read yields zero or an empty text. Seek and
 * Align move the position, and position never passes the size.
 */
#include "loader/ByteReader.h"

namespace platform {

ByteReader::ByteReader(const void* data, size_t size)
    : data_(static_cast<const BYTE*>(data)), size_(data ? size : 0)
{
}

// Reserves count bytes at the current position, or marks the reader failed.
bool ByteReader::Take(size_t count)
{
    // Comparing count with what remains, instead of adding it to position_, keeps a huge count
    // from wrapping around.
    if (failed_ || count > size_ - position_) {
        failed_ = true;
        return false;
    }
    position_ += count;
    return true;
}

BYTE ByteReader::Byte()
{
    return Take(1) ? data_[position_ - 1] : 0;
}

WORD ByteReader::Word()
{
    if (!Take(2))
        return 0;
    const BYTE* p = data_ + position_ - 2;
    // The low byte comes first: bytes 0x34, 0x12 give 0x1234.
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD ByteReader::Dword()
{
    if (!Take(4))
        return 0;
    const BYTE* p = data_ + position_ - 4;
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

std::u16string ByteReader::Text()
{
    std::u16string text;
    for (;;) {
        WORD unit = Word();
        if (failed_)
            return std::u16string();
        if (unit == 0)
            return text;
        text.push_back(static_cast<char16_t>(unit));
    }
}

void ByteReader::Skip(size_t count)
{
    Take(count);
}

void ByteReader::Align(size_t alignment)
{
    // Example: at position 6 with alignment 4, rest is 2 and two bytes are taken, reaching 8.
    size_t rest = position_ % alignment;
    if (rest != 0)
        Take(alignment - rest);
}

void ByteReader::Seek(size_t offset)
{
    // An offset equal to the size is allowed and leaves nothing to read; a failed reader stays
    // failed after a Seek.
    if (offset > size_)
        failed_ = true;
    else
        position_ = offset;
}

}  // namespace platform
