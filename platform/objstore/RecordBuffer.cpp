/*
 * Lays out a record for the caller. SizeOf computes the bytes with the same walk that Fill uses to
 * place them, so the two must stay in step. The CEPROPVAL array comes first, with one entry per
 * property including missing ones. After it comes each present string (with a terminator) or blob,
 * at the next offset aligned for its type. Deliver checks or grows the caller's buffer against
 * SizeOf and then calls Fill.
 */
#include "objstore/RecordBuffer.h"

#include "core/Memory.h"

#include <cstring>
#include <limits>

namespace platform::objstore {

namespace {

size_t AlignUp(size_t offset, size_t alignment)
{
    // For example AlignUp(13, 2) is 14, while AlignUp(14, 2) stays 14.
    return (offset + alignment - 1) / alignment * alignment;
}

bool IsPresent(const StoredProperty& property)
{
    return !(property.flags & CEDB_PROPNOTFOUND);
}

// The bytes a property needs after the array, at the offset where it starts; 0 for fixed
// values, which live in the CEPROPVAL itself.
size_t PayloadSize(const StoredProperty& property)
{
    // A missing property takes no room beyond its array entry.
    if (!IsPresent(property))
        return 0;
    switch (TypeFromPropID(property.propid)) {
    case CEVT_LPWSTR:
        // The size counts bytes without the terminator, which is added here, so L"ab" needs 6
        // bytes.
        return property.size + sizeof(WCHAR);
    case CEVT_BLOB:
        return property.size;
    default:
        return 0;
    }
}

size_t PayloadAlignment(const StoredProperty& property)
{
    return TypeFromPropID(property.propid) == CEVT_LPWSTR ? alignof(WCHAR) : 1;
}

WORD CappedLength(size_t bytes)
{
    // wLenData is 16 bits: a 70000-byte blob reports 0xFFFF while its dwCount keeps the full size.
    return static_cast<WORD>(bytes > 0xFFFF ? 0xFFFF : bytes);
}

}  // namespace

size_t RecordBuffer::SizeOf(std::span<const StoredProperty> properties)
{
    // Payloads start right after the array, each aligned from the running total.
    size_t size = properties.size() * sizeof(CEPROPVAL);
    for (const StoredProperty& property : properties) {
        size_t payload = PayloadSize(property);
        if (payload)
            size = AlignUp(size, PayloadAlignment(property)) + payload;
    }
    return size;
}

void RecordBuffer::Fill(std::span<const StoredProperty> properties, BYTE* buffer)
{
    auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
    size_t offset = properties.size() * sizeof(CEPROPVAL);
    for (size_t i = 0; i < properties.size(); ++i) {
        const StoredProperty& property = properties[i];
        CEPROPVAL& value = values[i];
        // Zeroing first leaves a missing property's value all zero and clears any union bytes that
        // a short value does not cover.
        std::memset(&value, 0, sizeof value);
        value.propid = property.propid;
        value.wFlags = property.flags;
        if (!IsPresent(property))
            continue;
        WORD type = TypeFromPropID(property.propid);
        if (type == CEVT_LPWSTR || type == CEVT_BLOB) {
            offset = AlignUp(offset, PayloadAlignment(property));
            BYTE* payload = buffer + offset;
            // An empty blob may have null data, so the copy is skipped.
            if (property.size)
                std::memcpy(payload, property.data, property.size);
            offset += PayloadSize(property);
            value.wLenData = CappedLength(PayloadSize(property));
            if (type == CEVT_LPWSTR) {
                // The terminator goes right after the copied units, inside the room PayloadSize
                // reserved.
                std::memset(payload + property.size, 0, sizeof(WCHAR));
                value.val.lpwstr = reinterpret_cast<LPWSTR>(payload);
            } else {
                value.val.blob.dwCount = property.size;
                value.val.blob.lpb = payload;
            }
        } else {
            // Fixed values go to the start of the union, mirroring FromValue.
            std::memcpy(&value.val, property.data, property.size);
        }
    }
}

DWORD RecordBuffer::Deliver(std::span<const StoredProperty> properties, bool allowRealloc, LPBYTE* buffer,
                            LPDWORD bufferSize)
{
    size_t needed = SizeOf(properties);
    // A size beyond 32 bits cannot be reported through *bufferSize.
    if (needed > std::numeric_limits<DWORD>::max())
        return ERROR_NOT_ENOUGH_MEMORY;
    // A null buffer counts as too small, whatever *bufferSize says.
    if (!*buffer || *bufferSize < needed) {
        // With nothing needed (no properties), nothing is allocated and the call succeeds, leaving
        // *buffer as it was.
        if (needed > 0 && !allowRealloc) {
            *bufferSize = static_cast<DWORD>(needed);
            return ERROR_INSUFFICIENT_BUFFER;
        }
        if (needed > 0) {
            // An existing buffer is grown with LocalReAlloc and may move; a null one is allocated
            // fresh. On failure *buffer is left unchanged.
            void* grown = *buffer ? LocalReAlloc(*buffer, needed, LMEM_MOVEABLE) : LocalAlloc(LMEM_FIXED, needed);
            if (!grown)
                return ERROR_NOT_ENOUGH_MEMORY;
            *buffer = static_cast<LPBYTE>(grown);
            *bufferSize = static_cast<DWORD>(needed);
        }
    }
    if (needed > 0)
        Fill(properties, *buffer);
    return ERROR_SUCCESS;
}

}  // namespace platform::objstore
