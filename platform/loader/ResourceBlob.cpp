/*
 * Turns the embedded resource directory into RawResource records, each with its own copy of the
 * data bytes. It also turns the LPCWSTR names that callers pass into ResourceName keys. Text names
 * from both sides go through UpperCase, so a key from ResourceNameFrom matches an entry from
 * ReadResourceBlob whatever the case of either.
 */
#include "loader/ResourceBlob.h"

#include "core/WideText.h"
#include "loader/ByteReader.h"
#include "loader/ResourceFormat.h"

#include <cstring>
#include <set>

namespace platform {

namespace {

// Names are compared in upper case, as the platform does.
std::u16string UpperCase(std::u16string text)
{
    for (char16_t& unit : text)
        unit = towupper(unit);
    return text;
}

// For kind 0 the value is the number itself; for kind 1 it is an offset into blob, which spans
// only the directory's total size, so a text name is never read past it.
bool ReadEntryName(const ByteReader& blob, WORD kind, DWORD value, ResourceName& name)
{
    if (kind == resfmt::kNameIsNumber) {
        if (value > 0xFFFF)
            return false;
        name.id = static_cast<WORD>(value);
        return true;
    }
    if (kind != resfmt::kNameIsText)
        return false;
    ByteReader reader(blob.Data(), blob.Size());
    reader.Seek(value);
    WORD length = reader.Word();
    // The length counts UTF-16 units, so it must fit in half the bytes left; a length of 3 needs 6
    // more bytes, and an empty text is refused.
    if (reader.Failed() || length == 0 || length > reader.Remaining() / 2)
        return false;
    name.isText = true;
    for (WORD i = 0; i < length; ++i)
        name.text.push_back(static_cast<char16_t>(reader.Word()));
    name.text = UpperCase(name.text);
    return true;
}

}  // namespace

bool ReadResourceBlob(const void* data, size_t size, std::vector<RawResource>& resources)
{
    resources.clear();
    ByteReader reader(data, size);
    if (size < resfmt::kHeaderSize || std::memcmp(data, resfmt::kMagic, 4) != 0)
        return false;
    reader.Skip(4);
    DWORD version = reader.Dword();
    DWORD count = reader.Dword();
    DWORD totalSize = reader.Dword();
    // count must fit after the header: a total size of 48 leaves 32 bytes, room for at most 2
    // entries of 16.
    if (version != resfmt::kVersion || totalSize > size || totalSize < resfmt::kHeaderSize ||
        count > (totalSize - resfmt::kHeaderSize) / resfmt::kEntrySize)
        return false;
    ByteReader blob(data, totalSize);
    std::set<std::pair<WORD, ResourceName>> seen;
    bool whole = true;
    for (DWORD i = 0; i < count; ++i) {
        RawResource resource;
        resource.type = reader.Word();
        WORD nameKind = reader.Word();
        DWORD nameValue = reader.Dword();
        DWORD offset = reader.Dword();
        DWORD length = reader.Dword();
        if (reader.Failed())
            return false;
        // The subtraction keeps offset plus length from overflowing: with a total of 100, offset
        // 96 and length 8 fail since 8 exceeds 4. A bad entry is skipped, not fatal.
        if (offset > totalSize || length > totalSize - offset || !ReadEntryName(blob, nameKind, nameValue, resource.name) ||
            !seen.insert({resource.type, resource.name}).second) {
            whole = false;
            continue;
        }
        const BYTE* start = static_cast<const BYTE*>(data) + offset;
        resource.bytes = std::make_shared<const std::vector<BYTE>>(start, start + length);
        resources.push_back(std::move(resource));
    }
    return whole;
}

bool ResourceNameFrom(LPCWSTR name, ResourceName& result)
{
    result = ResourceName();
    if (IS_INTRESOURCE(name)) {
        result.id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
        return result.id != 0;
    }
    std::u16string text(name);
    // Each digit is checked before the next multiplication, so "#123" gives 123, "#65536" fails,
    // and a lone "#" is taken as text.
    if (text.size() > 1 && text[0] == u'#') {
        DWORD number = 0;
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i] < u'0' || text[i] > u'9' || (number = number * 10 + (text[i] - u'0')) > 0xFFFF)
                return false;
        }
        result.id = static_cast<WORD>(number);
        return true;
    }
    if (text.empty())
        return false;
    result.isText = true;
    result.text = UpperCase(text);
    return true;
}

}  // namespace platform
