// The value functions of the registry API. Values keep their type and bytes exactly as
// written: nothing is added to or checked in a text, and any type number is kept.
#include "registry/Registry.h"

#include "registry/KeyOperation.h"
#include "registry/KeyPath.h"
#include "registry/RegistryTree.h"

#include <algorithm>
#include <cstring>

using platform::registry::KeyId;
using platform::registry::OnKey;
using platform::registry::RegistryTransaction;
using platform::registry::RegistryTree;
using platform::registry::StoredValue;

namespace {

using Mode = RegistryTransaction::Mode;

// Copies a value's bytes into the caller's buffer. Without a buffer only the size is told;
// a buffer that is too small is left untouched, and the size needed is told with
// ERROR_MORE_DATA.
LONG DeliverData(const std::vector<BYTE>& bytes, LPBYTE data, LPDWORD dataSize)
{
    DWORD size = static_cast<DWORD>(bytes.size());
    if (data && *dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (data && size > 0)
        std::memcpy(data, bytes.data(), size);
    if (dataSize)
        *dataSize = size;
    return ERROR_SUCCESS;
}

}  // namespace

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize)
{
    std::u16string valueName;
    if ((data && !dataSize) || !platform::registry::TakeValueName(name, &valueName))
        return ERROR_INVALID_PARAMETER;
    StoredValue value;
    LONG status = OnKey(key, Mode::Read,
                        [&](RegistryTree& tree, KeyId id) { return tree.ReadValue(id, valueName, &value); });
    if (status != ERROR_SUCCESS)
        return status;
    if (type)
        *type = value.type;
    return DeliverData(value.data, data, dataSize);
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size)
{
    std::u16string valueName;
    if ((!data && size > 0) || size > REG_MAX_VALUE_SIZE || !platform::registry::TakeValueName(name, &valueName))
        return ERROR_INVALID_PARAMETER;
    return OnKey(key, Mode::Write,
                 [&](RegistryTree& tree, KeyId id) { return tree.WriteValue(id, valueName, type, data, size); });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name)
{
    std::u16string valueName;
    if (!platform::registry::TakeValueName(name, &valueName))
        return ERROR_INVALID_PARAMETER;
    return OnKey(key, Mode::Write, [&](RegistryTree& tree, KeyId id) { return tree.DeleteValue(id, valueName); });
}

// nameLength counts characters as RegEnumKeyExW does, dataSize bytes as RegQueryValueExW
// does. When either buffer is too small nothing is copied: ERROR_MORE_DATA, with the sizes
// needed in the counts that were too small.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
                   LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (!name || !nameLength || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    StoredValue value;
    LONG status =
        OnKey(key, Mode::Read, [&](RegistryTree& tree, KeyId id) { return tree.ValueAt(id, index, &value); });
    if (status != ERROR_SUCCESS)
        return status;
    DWORD length = static_cast<DWORD>(value.name.size());
    DWORD size = static_cast<DWORD>(value.data.size());
    bool nameFits = *nameLength > length;
    bool dataFits = !data || *dataSize >= size;
    if (!nameFits || !dataFits) {
        if (!nameFits)
            *nameLength = length + 1;
        if (!dataFits)
            *dataSize = size;
        return ERROR_MORE_DATA;
    }
    std::copy(value.name.begin(), value.name.end(), name);
    name[length] = 0;
    *nameLength = length;
    if (type)
        *type = value.type;
    return DeliverData(value.data, data, dataSize);
}
