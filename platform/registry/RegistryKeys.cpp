// The key functions of the registry API.
#include "registry/Registry.h"

#include "registry/KeyHandles.h"
#include "registry/KeyOperation.h"
#include "registry/KeyPath.h"
#include "registry/RegistryTree.h"

#include <algorithm>

using platform::registry::KeyHandles;
using platform::registry::KeyId;
using platform::registry::OnKey;
using platform::registry::RegistryTransaction;
using platform::registry::RegistryTree;

namespace {

using Mode = RegistryTransaction::Mode;

// Follows the path from the key the handle names, creating missing keys when asked.
// *created tells whether the last key along the path is new.
LONG WalkPath(RegistryTree& tree, KeyId start, const std::vector<std::u16string>& names, bool create,
              KeyId* end, bool* created)
{
    KeyId id = start;
    *created = false;
    for (const std::u16string& name : names) {
        LONG status = tree.FindSubkey(id, name, &id);
        if (status == ERROR_FILE_NOT_FOUND && create) {
            status = tree.AddSubkey(id, name, &id);
            *created = true;
        }
        if (status != ERROR_SUCCESS)
            return status;
    }
    *end = id;
    return ERROR_SUCCESS;
}

// A value written into a key that is made new, in the transaction that makes it.
struct FirstValue {
    std::u16string name;
    DWORD type;
    const BYTE* data;
    DWORD size;
};

// Opens (and with create, makes) the key at the path below the given key and returns a new
// handle on it.
LONG OpenPath(HKEY key, LPCWSTR subKey, bool create, PHKEY result, LPDWORD disposition,
              const FirstValue* first = nullptr)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::vector<std::u16string> names;
    if (!platform::registry::SplitKeyPath(subKey, &names))
        return ERROR_INVALID_PARAMETER;
    LONG status = KeyHandles::Check(key);
    if (status != ERROR_SUCCESS)
        return status;
    RegistryTransaction transaction(create ? Mode::Write : Mode::Read);
    if ((status = transaction.Status()) != ERROR_SUCCESS)
        return status;
    RegistryTree tree(transaction);
    KeyId start = 0, end = 0;
    bool created = false;
    if ((status = KeyHandles::Enter(key, transaction, &start)) != ERROR_SUCCESS ||
        (status = WalkPath(tree, start, names, create, &end, &created)) != ERROR_SUCCESS ||
        (created && first &&
         (status = tree.WriteValue(end, first->name, first->type, first->data, first->size)) != ERROR_SUCCESS) ||
        (status = transaction.Commit()) != ERROR_SUCCESS)
        return status;
    *result = KeyHandles::Add(end, transaction);
    if (!*result)
        return ERROR_NOT_ENOUGH_MEMORY;
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

}  // namespace

// The class, options, access mask and security attributes are accepted and ignored: keys
// carry no class, every key is kept, and there are no access checks.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR className, DWORD options,
                     REGSAM access, void* security, PHKEY result, LPDWORD disposition)
{
    return OpenPath(key, subKey, true, result, disposition);
}

LONG platform::CreateKeyWithFirstValue(HKEY key, LPCWSTR subKey, LPCWSTR valueName, DWORD type, const BYTE* data,
                                       DWORD size, PHKEY result, LPDWORD disposition)
{
    FirstValue first{{}, type, data, size};
    if ((!data && size > 0) || size > REG_MAX_VALUE_SIZE || !platform::registry::TakeValueName(valueName, &first.name))
        return ERROR_INVALID_PARAMETER;
    return OpenPath(key, subKey, true, result, disposition, &first);
}

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result)
{
    return OpenPath(key, subKey, false, result, nullptr);
}

LONG RegCloseKey(HKEY key)
{
    return KeyHandles::Close(key);
}

// Removes the key with all its subkeys, as the handheld does. An empty path removes the key
// the handle names; a root cannot be removed.
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    std::vector<std::u16string> names;
    if (!platform::registry::SplitKeyPath(subKey, &names))
        return ERROR_INVALID_PARAMETER;
    return OnKey(key, Mode::Write, [&](RegistryTree& tree, KeyId start) {
        KeyId target = 0;
        bool created = false;
        LONG status = WalkPath(tree, start, names, false, &target, &created);
        if (status != ERROR_SUCCESS)
            return status;
        if (target <= platform::registry::kLocalMachineId)
            return static_cast<LONG>(ERROR_ACCESS_DENIED);
        return tree.DeleteKeyTree(target);
    });
}

// Every write is committed durably when it is made, so there is nothing left to flush.
LONG RegFlushKey(HKEY key)
{
    return KeyHandles::Check(key);
}

// nameLength is in characters: the buffer's size on entry, the name's length without its
// terminator on return. When the buffer is too small it is left untouched and nameLength
// tells the size needed, terminator included. Keys have no class and no last-write time; both
// are reported empty.
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
                   LPWSTR className, LPDWORD classLength, FILETIME* lastWriteTime)
{
    if (!name || !nameLength)
        return ERROR_INVALID_PARAMETER;
    std::u16string found;
    LONG status =
        OnKey(key, Mode::Read, [&](RegistryTree& tree, KeyId id) { return tree.SubkeyAt(id, index, &found); });
    if (status != ERROR_SUCCESS)
        return status;
    DWORD length = static_cast<DWORD>(found.size());
    if (*nameLength <= length) {
        *nameLength = length + 1;
        return ERROR_MORE_DATA;
    }
    std::copy(found.begin(), found.end(), name);
    name[length] = 0;
    *nameLength = length;
    if (className && classLength && *classLength > 0)
        className[0] = 0;
    if (classLength)
        *classLength = 0;
    if (lastWriteTime)
        *lastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}
