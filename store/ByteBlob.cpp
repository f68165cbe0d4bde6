#include "store/ByteBlob.h"

#include <cstring>
#include <new>

ByteBlob::ByteBlob(const ByteBlob& other)
{
    Assign(other);
}

ByteBlob::~ByteBlob()
{
    Clear();
}

ByteBlob& ByteBlob::operator=(const ByteBlob& other)
{
    Assign(other);
    return *this;
}

void ByteBlob::Clear()
{
    size = 0;
    delete[] data;
    data = nullptr;
}

void ByteBlob::Assign(const ByteBlob& other)
{
    if (&other != this)
        Assign(other.AsCeBlob());
}

// The source may lie in the blob's own buffer: the bytes are copied into the new buffer
// before the old one is freed.
void ByteBlob::Assign(const CEBLOB& source)
{
    if (source.lpb == data && source.dwCount == size)
        return;
    BYTE* copy = nullptr;
    if (source.dwCount != 0 && source.lpb) {
        copy = new (std::nothrow) BYTE[source.dwCount];
        if (copy)
            std::memcpy(copy, source.lpb, source.dwCount);
    }
    Clear();
    if (!copy)
        return;
    data = copy;
    size = source.dwCount;
}

bool ByteBlob::SameBytes(const ByteBlob& other) const
{
    return size == other.size && (size == 0 || std::memcmp(data, other.data, size) == 0);
}
