/*
 * Converts a record's properties between the caller's CEPROPVAL values, StoredProperty views and
 * the byte blobs kept in the store. A write decodes the stored blobs with DecodeRecord, applies
 * the caller's values with Merge (FromValue points into the caller's memory), and then
 * EncodeRecord splits the result into the small and the large blob. A StoredProperty never owns
 * bytes, so a decoded one is valid only while its blob lives, and a merged one only while the
 * caller's value does. FixedSize is the single table of types that every other step follows.
 */
#include "objstore/PropertyCodec.h"

#include "core/WideText.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::objstore {

// Values are copied with memcpy in host byte order, so the stored little-endian form holds only on
// a little-endian host; the assert stops a build anywhere else.
static_assert(std::endian::native == std::endian::little, "the stored form is the host's little-endian layout");

namespace {

constexpr size_t kLengthSize = sizeof(DWORD);

DWORD ReadDword(const BYTE* at)
{
    DWORD value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// An empty value adds nothing, and its data may then be null, as for a zero-length blob whose lpb
// is null.
void Append(std::vector<BYTE>* out, const void* data, size_t size)
{
    if (size == 0)
        return;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

int PropertyCodec::FixedSize(WORD type)
{
    switch (type) {
    case CEVT_I2:
    case CEVT_UI2:
        return 2;
    case CEVT_I4:
    case CEVT_UI4:
    case CEVT_BOOL:
        return 4;
    case CEVT_R8:
    case CEVT_FILETIME:
        return 8;
    case CEVT_LPWSTR:
    case CEVT_BLOB:
        return 0;
    default:
        return -1;
    }
}

bool PropertyCodec::IsWritable(const CEPROPVAL& value)
{
    // A deletion carries no value, so only a known type is needed; strings and blobs (size 0) can
    // be deleted too.
    if (value.wFlags & CEDB_PROPDELETE)
        return FixedSize(TypeFromPropID(value.propid)) >= 0;
    switch (TypeFromPropID(value.propid)) {
    case CEVT_LPWSTR:
        return value.val.lpwstr != nullptr;
    case CEVT_BLOB:
        // A blob of zero bytes may have a null pointer; FromValue then gives null data of size 0,
        // which Append skips.
        return value.val.blob.dwCount == 0 || value.val.blob.lpb != nullptr;
    default:
        // A known fixed type has a positive size; an unknown type gives -1 and is refused.
        return FixedSize(TypeFromPropID(value.propid)) > 0;
    }
}

// Every fixed-size member of CEVALUNION starts at its first byte, so a fixed value's
// stored bytes are the union's first bytes.
StoredProperty PropertyCodec::FromValue(const CEPROPVAL& value)
{
    StoredProperty property;
    property.propid = value.propid;
    switch (TypeFromPropID(value.propid)) {
    case CEVT_LPWSTR:
        property.data = reinterpret_cast<const BYTE*>(value.val.lpwstr);
        // The string's bytes without its terminator: L"abc" gives 6.
        property.size = static_cast<DWORD>(wcslen(value.val.lpwstr) * sizeof(WCHAR));
        break;
    case CEVT_BLOB:
        property.data = value.val.blob.lpb;
        property.size = value.val.blob.dwCount;
        break;
    default:
        property.data = reinterpret_cast<const BYTE*>(&value.val);
        // max keeps an unknown type at size 0 instead of turning -1 into a huge DWORD.
        property.size = static_cast<DWORD>(std::max(FixedSize(TypeFromPropID(value.propid)), 0));
        break;
    }
    return property;
}

bool PropertyCodec::Decode(std::span<const BYTE> blob, std::vector<StoredProperty>* out)
{
    out->clear();
    // An empty blob or a wrong format byte yields no properties at all.
    if (blob.empty() || blob[0] != kFormat)
        return false;
    size_t at = 1;
    // Each property needs 4 bytes of identifier, then for a string or blob 4 bytes of count, then
    // its value; anything cut short returns false and keeps the properties read before it.
    while (at < blob.size()) {
        size_t left = blob.size() - at;
        if (left < sizeof(CEPROPID))
            return false;
        StoredProperty property;
        property.propid = ReadDword(&blob[at]);
        at += sizeof(CEPROPID);
        left -= sizeof(CEPROPID);
        int fixed = FixedSize(TypeFromPropID(property.propid));
        if (fixed < 0)
            return false;
        size_t size = static_cast<size_t>(fixed);
        if (fixed == 0) {
            if (left < kLengthSize)
                return false;
            DWORD count = ReadDword(&blob[at]);
            at += kLengthSize;
            left -= kLengthSize;
            // A string's count is in UTF-16 units, so a count of 3 takes 6 bytes; the count is
            // widened to size_t before it is doubled.
            size = TypeFromPropID(property.propid) == CEVT_LPWSTR ? size_t{count} * sizeof(WCHAR) : size_t{count};
        }
        // The size is checked against the bytes left before data is pointed at them.
        if (size > left)
            return false;
        // data points into the blob, so the blob must outlive *out.
        property.data = blob.data() + at;
        property.size = static_cast<DWORD>(size);
        at += size;
        out->push_back(property);
    }
    return true;
}

void PropertyCodec::Encode(std::span<const StoredProperty> properties, std::vector<BYTE>* out)
{
    out->clear();
    out->push_back(kFormat);
    for (const StoredProperty& property : properties) {
        Append(out, &property.propid, sizeof property.propid);
        WORD type = TypeFromPropID(property.propid);
        if (FixedSize(type) == 0) {
            DWORD count = type == CEVT_LPWSTR ? property.size / sizeof(WCHAR) : property.size;
            Append(out, &count, sizeof count);
        }
        Append(out, property.data, property.size);
    }
}

void PropertyCodec::EncodeRecord(std::span<const StoredProperty> properties, std::vector<BYTE>* small,
                                 std::vector<BYTE>* large)
{
    // Each blob keeps its properties' order, but after decoding the large ones come after all the
    // small ones. A value of 512 bytes stays small and one of 513 moves.
    std::vector<StoredProperty> kept, moved;
    for (const StoredProperty& property : properties)
        (property.size > kLargeValueBytes ? moved : kept).push_back(property);
    Encode(kept, small);
    // The large blob is left truly empty, not holding a format byte, because an empty large blob
    // means no large properties.
    large->clear();
    if (!moved.empty())
        Encode(moved, large);
}

bool PropertyCodec::DecodeRecord(std::span<const BYTE> small, std::span<const BYTE> large,
                                 std::vector<StoredProperty>* out)
{
    // Both blobs are decoded even when the small one fails, so *out holds what can be read from
    // each.
    bool whole = Decode(small, out);
    if (large.empty())
        return whole;
    std::vector<StoredProperty> more;
    // Decode comes before && so that it runs even when whole is already false.
    whole = Decode(large, &more) && whole;
    out->insert(out->end(), more.begin(), more.end());
    return whole;
}

void PropertyCodec::Merge(std::vector<StoredProperty>* properties, std::span<const CEPROPVAL> values)
{
    for (const CEPROPVAL& value : values) {
        auto same = [&](const StoredProperty& property) { return property.propid == value.propid; };
        // Deleting a property the record does not have changes nothing.
        if (value.wFlags & CEDB_PROPDELETE) {
            std::erase_if(*properties, same);
            continue;
        }
        auto found = std::find_if(properties->begin(), properties->end(), same);
        if (found != properties->end())
            *found = FromValue(value);
        else
            properties->push_back(FromValue(value));
    }
}

}  // namespace platform::objstore
