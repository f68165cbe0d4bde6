// The HKEY values of open keys: entries of the handle table naming a key of one registry file.
#pragma once

#include "registry/RegistryFile.h"
#include "registry/RegistryTransaction.h"

#include <string>

namespace platform::registry {

class KeyHandles {
public:
    // A new handle on the key of the registry that the transaction works on; null when the
    // handle table is full.
    static HKEY Add(KeyId key, const RegistryTransaction& transaction);
    // ERROR_INVALID_HANDLE for a handle that is null, closed, of another kind or no root.
    static LONG Close(HKEY key);
    // Checks the handle before any registry work: ERROR_INVALID_HANDLE as for Close.
    static LONG Check(HKEY key);
    // The key a handle names within the transaction's registry: ERROR_INVALID_HANDLE as
    // above, ERROR_KEY_DELETED when the key was deleted (by any process) or the registry file
    // was replaced since the handle was opened.
    static LONG Enter(HKEY key, RegistryTransaction& transaction, KeyId* id);
};

}  // namespace platform::registry
