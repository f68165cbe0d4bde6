// One registry call on the key a handle names, in a transaction of its own.
#pragma once

#include "registry/KeyHandles.h"
#include "registry/RegistryTree.h"

namespace platform::registry {

// Checks the handle, enters its key (ERROR_KEY_DELETED when it is gone) and runs the
// operation with the key's tree and id; a write commits when the operation succeeded.
template <class Operation>
LONG OnKey(HKEY key, RegistryTransaction::Mode mode, Operation operation)
{
    LONG status = KeyHandles::Check(key);
    if (status != ERROR_SUCCESS)
        return status;
    RegistryTransaction transaction(mode);
    if ((status = transaction.Status()) != ERROR_SUCCESS)
        return status;
    KeyId id = 0;
    if ((status = KeyHandles::Enter(key, transaction, &id)) != ERROR_SUCCESS)
        return status;
    RegistryTree tree(transaction);
    if ((status = operation(tree, id)) != ERROR_SUCCESS)
        return status;
    return mode == RegistryTransaction::Mode::Write ? transaction.Commit() : ERROR_SUCCESS;
}

}  // namespace platform::registry
