// The compact form in which a record's properties are kept: two blobs per record, one for
// the small properties and one (only when there are any) for the large ones, the strings
// and blobs longer than kLargeValueBytes.
//
// A blob starts with a format byte (1), followed by each property as its 32-bit identifier
// and its value, little-endian: 2 bytes for CEVT_I2 and CEVT_UI2, 4 for CEVT_I4, CEVT_UI4 and
// CEVT_BOOL, 8 for CEVT_R8 and CEVT_FILETIME; a string as a 32-bit count of UTF-16 units and
// the units without terminator; a blob as a 32-bit byte count and the bytes.
#pragma once

#include "objstore/ObjectStore.h"

#include <span>
#include <vector>

namespace platform::objstore {

// One property: its identifier and its value's bytes in the stored form. data points into
// the blob it was decoded from, or into the caller's CEPROPVAL.
struct StoredProperty {
    CEPROPID propid = 0;
    const BYTE* data = nullptr;
    DWORD size = 0;
    WORD flags = 0;  // CEDB_PROPNOTFOUND for a listed property the record lacks
};

class PropertyCodec {
public:
    static constexpr BYTE kFormat = 1;
    static constexpr DWORD kLargeValueBytes = 512;

    // The size of a fixed-size type's value, 0 for strings and blobs, -1 for an unknown type.
    static int FixedSize(WORD type);
    // A caller's value that can be written: a known type, and a string or blob pointer
    // where one is needed.
    static bool IsWritable(const CEPROPVAL& value);
    // The caller's value in stored form, pointing into the caller's memory.
    static StoredProperty FromValue(const CEPROPVAL& value);

    // Decodes as many properties as the blob holds whole. Returns false when it holds
    // something else too (a wrong format byte, an unknown type, a value cut short); the
    // properties before that are still in *out.
    static bool Decode(std::span<const BYTE> blob, std::vector<StoredProperty>* out);
    static void Encode(std::span<const StoredProperty> properties, std::vector<BYTE>* out);

    // A whole record: the small properties into *small, the large ones into *large (left
    // empty when there are none).
    static void EncodeRecord(std::span<const StoredProperty> properties, std::vector<BYTE>* small,
                             std::vector<BYTE>* large);
    // Decodes both blobs of a record, the small properties first; an empty large blob holds
    // none. False, with what can be read in *out, as Decode.
    static bool DecodeRecord(std::span<const BYTE> small, std::span<const BYTE> large,
                             std::vector<StoredProperty>* out);

    // Applies a write to a record's properties: each value replaces the property with the
    // same identifier or is added at the end; one flagged CEDB_PROPDELETE removes it.
    static void Merge(std::vector<StoredProperty>* properties, std::span<const CEPROPVAL> values);
};

}  // namespace platform::objstore
