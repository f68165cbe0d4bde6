#include "com/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The block is [byte length: 4 bytes][text][zero character]; a BSTR points at the text.
constexpr size_t kPrefix = sizeof(DWORD);

DWORD* PrefixOf(BSTR text)
{
    return reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(text) - kPrefix);
}

// Allocates room for byteLength bytes of text, zero-filled and terminated; null when the
// length cannot be represented or memory runs out.
BSTR AllocateBytes(UINT byteLength)
{
    if (byteLength > std::numeric_limits<DWORD>::max() - kPrefix - 2 * sizeof(WCHAR))
        return nullptr;
    // Round up to whole characters so the terminator is always a full zero character.
    size_t total = kPrefix + byteLength + 2 * sizeof(WCHAR);
    auto* block = static_cast<BYTE*>(std::calloc(1, total));
    if (!block)
        return nullptr;
    DWORD length = byteLength;
    std::memcpy(block, &length, kPrefix);
    return reinterpret_cast<BSTR>(block + kPrefix);
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    size_t length = 0;
    while (text[length])
        ++length;
    if (length > std::numeric_limits<UINT>::max() / sizeof(WCHAR))
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(length));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    if (length > std::numeric_limits<UINT>::max() / sizeof(WCHAR))
        return nullptr;
    BSTR result = AllocateBytes(length * static_cast<UINT>(sizeof(WCHAR)));
    if (result && text)
        std::memcpy(result, text, length * sizeof(WCHAR));
    return result;
}

BSTR SysAllocStringByteLen(const char* bytes, UINT length)
{
    BSTR result = AllocateBytes(length);
    if (result && bytes)
        std::memcpy(result, bytes, length);
    return result;
}

INT SysReAllocString(BSTR* target, const OLECHAR* text)
{
    if (!target)
        return FALSE;
    BSTR copy = SysAllocString(text);
    if (!copy && text)
        return FALSE;
    SysFreeString(*target);
    *target = copy;
    return TRUE;
}

INT SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length)
{
    if (!target)
        return FALSE;
    BSTR copy = SysAllocStringLen(text, length);
    if (!copy)
        return FALSE;
    SysFreeString(*target);
    *target = copy;
    return TRUE;
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(PrefixOf(text));
}

UINT SysStringByteLen(BSTR text)
{
    if (!text)
        return 0;
    DWORD length;
    std::memcpy(&length, PrefixOf(text), kPrefix);
    return length;
}

UINT SysStringLen(BSTR text)
{
    return SysStringByteLen(text) / sizeof(WCHAR);
}
