// A record read into the caller's buffer: the CEPROPVAL array, then the strings (each with
// its terminator) and the blobs that the values point to, each aligned for its type.
#pragma once

#include "objstore/PropertyCodec.h"

#include <span>

namespace platform::objstore {

class RecordBuffer {
public:
    // The bytes needed for these properties.
    static size_t SizeOf(std::span<const StoredProperty> properties);
    // Fills buffer, which holds at least SizeOf(properties) bytes and is aligned for
    // CEPROPVAL. A property flagged CEDB_PROPNOTFOUND comes out with that flag and a zero
    // value.
    static void Fill(std::span<const StoredProperty> properties, BYTE* buffer);

    // Puts the properties into *buffer as CeReadRecordProps does: a buffer that is too small
    // is (re)allocated with the local heap when allowRealloc is true (*bufferSize then holds
    // the new size), and otherwise the call fails with ERROR_INSUFFICIENT_BUFFER and the size
    // needed in *bufferSize. Returns the last-error code, ERROR_SUCCESS when filled.
    static DWORD Deliver(std::span<const StoredProperty> properties, bool allowRealloc, LPBYTE* buffer,
                         LPDWORD bufferSize);
};

}  // namespace platform::objstore
