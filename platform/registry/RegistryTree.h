// The keys and values of the registry file, read and changed inside one transaction. Every
// operation returns ERROR_SUCCESS or an error code.
#pragma once

#include "registry/Registry.h"
#include "registry/RegistryFile.h"
#include "registry/RegistryTransaction.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

struct StoredValue {
    std::u16string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

class RegistryTree {
public:
    explicit RegistryTree(RegistryTransaction& transaction) : transaction_(transaction) {}

    // ERROR_KEY_DELETED when the key no longer exists.
    LONG CheckKey(KeyId key);
    // ERROR_FILE_NOT_FOUND when the key has no such subkey.
    LONG FindSubkey(KeyId parent, std::u16string_view name, KeyId* subkey);
    LONG AddSubkey(KeyId parent, std::u16string_view name, KeyId* subkey);
    // Removes the key with all its subkeys and their values.
    LONG DeleteKeyTree(KeyId key);
    // The name of the index-th subkey in the order of their folded names; ERROR_NO_MORE_ITEMS
    // past the last.
    LONG SubkeyAt(KeyId parent, DWORD index, std::u16string* name);

    LONG ReadValue(KeyId key, std::u16string_view name, StoredValue* value);
    LONG WriteValue(KeyId key, std::u16string_view name, DWORD type, const BYTE* data, DWORD size);
    LONG DeleteValue(KeyId key, std::u16string_view name);
    // The index-th value in the order in which the values were first written.
    LONG ValueAt(KeyId key, DWORD index, StoredValue* value);

private:
    LONG ReadValueRow(sqlite::Statement& row, StoredValue* value);

    RegistryTransaction& transaction_;
};

}  // namespace platform::registry
