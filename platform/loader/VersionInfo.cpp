// VerQueryValueW over a version block. Each node of the block is
//   WORD wLength (the node with its children), WORD wValueLength (bytes of a binary value,
//   characters of a text one), WORD wType (0 binary, 1 text), the key (UTF-16, terminated),
//   padding to 4 bytes, the value, padding to 4 bytes, the children.
// Offsets are counted from the start of the block, which is 4-byte aligned.
#include "loader/VersionInfo.h"

#include "core/WideText.h"

#include <algorithm>
#include <string_view>

namespace {

struct Node {
    size_t start = 0;
    size_t end = 0;          // start + wLength
    size_t value = 0;        // offset of the value
    size_t valueBytes = 0;
    WORD valueLength = 0;
    std::u16string key;
    size_t children = 0;     // offset of the first child
};

size_t Align4(size_t offset)
{
    return (offset + 3) & ~size_t(3);
}

WORD WordAt(const BYTE* bytes, size_t at)
{
    return static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8));
}

// Reads the node at start, which must lie within limit.
bool ReadNode(const BYTE* bytes, size_t start, size_t limit, Node& node)
{
    if (start + 6 > limit)
        return false;
    WORD length = WordAt(bytes, start);
    node.start = start;
    node.end = start + length;
    node.valueLength = WordAt(bytes, start + 2);
    WORD type = WordAt(bytes, start + 4);
    if (length < 6 || node.end > limit || type > 1)
        return false;
    node.key.clear();
    size_t at = start + 6;
    for (;; at += 2) {
        if (at + 2 > node.end)
            return false;
        char16_t unit = static_cast<char16_t>(WordAt(bytes, at));
        if (!unit)
            break;
        node.key.push_back(unit);
    }
    node.value = Align4(at + 2);
    node.valueBytes = type == 1 ? size_t(node.valueLength) * 2 : node.valueLength;
    if (node.value + node.valueBytes > node.end)
        return false;
    node.children = Align4(node.value + node.valueBytes);
    return true;
}

// The child of parent whose key is name (without case).
bool FindChild(const BYTE* bytes, const Node& parent, std::u16string_view name, Node& child)
{
    for (size_t at = parent.children; at + 6 <= parent.end;) {
        if (!ReadNode(bytes, at, parent.end, child))
            return false;
        if (platform::EqualsIgnoreCase(child.key, name))
            return true;
        at = Align4(child.end);
    }
    return false;
}

}  // namespace

// The block says its own size; a block copied out of a resource of known size is read
// with that size as the limit instead, when it is smaller.
BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, void** buffer, UINT* length)
{
    return block ? platform::QueryVersionValue(block, WordAt(static_cast<const BYTE*>(block), 0), subBlock, buffer,
                                               length)
                 : FALSE;
}

BOOL platform::QueryVersionValue(const void* block, size_t blockSize, LPCWSTR subBlock, void** buffer, UINT* length)
{
    if (!block || !subBlock || !buffer || !length || blockSize < 2)
        return FALSE;
    const BYTE* bytes = static_cast<const BYTE*>(block);
    Node node;
    if (!ReadNode(bytes, 0, std::min<size_t>(WordAt(bytes, 0), blockSize), node) || node.key != u"VS_VERSION_INFO")
        return FALSE;
    std::u16string_view path(subBlock);
    while (!path.empty() && path.front() == u'\\')
        path.remove_prefix(1);
    while (!path.empty()) {
        size_t slash = path.find(u'\\');
        Node child;
        if (!FindChild(bytes, node, path.substr(0, slash), child))
            return FALSE;
        node = child;
        path = slash == std::u16string_view::npos ? std::u16string_view() : path.substr(slash + 1);
    }
    if (node.valueBytes == 0)
        return FALSE;
    *buffer = const_cast<BYTE*>(bytes + node.value);
    *length = node.valueLength;
    return TRUE;
}
