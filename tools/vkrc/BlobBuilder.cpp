/*
 * Collects resources keyed by type and name, then lays them out as one blob. The blob has a header
 * (magic, version, count, total size), one fixed-size directory entry per resource, the
 * length-prefixed UTF-16 text names, and then each resource's bytes. Add refuses a pair already
 * present, found by a linear scan in Contains. Build writes directory entries in the order Add
 * received them.
 */
#include "tools/vkrc/BlobBuilder.h"

#include "loader/ResourceFormat.h"

namespace vkrc {

namespace fmt = platform::resfmt;

bool BlobBuilder::Contains(WORD type, const platform::ResourceName& name) const
{
    for (const Entry& entry : entries_) {
        if (entry.type == type && entry.name == name)
            return true;
    }
    return false;
}

bool BlobBuilder::Add(WORD type, const platform::ResourceName& name, Bytes bytes)
{
    if (Contains(type, name))
        return false;
    entries_.push_back({type, name, std::move(bytes)});
    return true;
}

// Header, directory, the text names, then each resource's bytes on a 4-byte boundary.
Bytes BlobBuilder::Build() const
{
    Bytes blob;
    ByteWriter out(blob);
    for (char ch : fmt::kMagic)
        out.Byte(static_cast<BYTE>(ch));
    out.Dword(fmt::kVersion);
    out.Dword(static_cast<DWORD>(entries_.size()));
    size_t totalSizeAt = out.Size();
    // A placeholder, patched at the end once the blob's size is known.
    out.Dword(0);
    size_t directoryAt = out.Size();
    // The directory is reserved as zeros and filled in later, once the data offsets are known.
    blob.resize(directoryAt + entries_.size() * fmt::kEntrySize);
    std::vector<DWORD> nameOffsets;
    for (const Entry& entry : entries_) {
        // Pushed for every entry, numeric names too, so index i matches entries_[i].
        nameOffsets.push_back(static_cast<DWORD>(out.Size()));
        if (entry.name.isText) {
            out.Word(static_cast<WORD>(entry.name.text.size()));
            for (char16_t unit : entry.name.text)
                out.Word(unit);
        }
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // Each resource starts on a 4-byte boundary; names ending at offset 37 put the data at 40.
        out.Align(4);
        size_t dataAt = out.Size();
        blob.insert(blob.end(), entry.bytes.begin(), entry.bytes.end());
        size_t at = directoryAt + i * fmt::kEntrySize;
        blob[at] = static_cast<BYTE>(entry.type);
        blob[at + 1] = static_cast<BYTE>(entry.type >> 8);
        blob[at + 2] = static_cast<BYTE>(entry.name.isText ? fmt::kNameIsText : fmt::kNameIsNumber);
        blob[at + 3] = 0;
        // A numeric name stores its id where a text name stores its offset.
        out.PatchDword(at + 4, entry.name.isText ? nameOffsets[i] : entry.name.id);
        out.PatchDword(at + 8, static_cast<DWORD>(dataAt));
        out.PatchDword(at + 12, static_cast<DWORD>(entry.bytes.size()));
    }
    out.Align(4);
    // Aligned first, so the total size includes the trailing padding.
    out.PatchDword(totalSizeAt, static_cast<DWORD>(blob.size()));
    return blob;
}

}  // namespace vkrc
