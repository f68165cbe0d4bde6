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

void ByteBlob::Assign(const CEBLOB& source)
{
    if (source.lpb == data && source.dwCount == size)
        return;
    Clear();
    if (source.dwCount == 0 || !source.lpb)
        return;
    data = new (std::nothrow) BYTE[source.dwCount];
    if (!data)
        return;
    std::memcpy(data, source.lpb, source.dwCount);
    size = source.dwCount;
}

bool ByteBlob::SameBytes(const ByteBlob& other) const
{
    return size == other.size && (size == 0 || std::memcmp(data, other.data, size) == 0);
}
