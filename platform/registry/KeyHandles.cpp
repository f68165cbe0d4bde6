#include "registry/KeyHandles.h"

#include "core/HandleTable.h"
#include "registry/RegistryTree.h"

#include <memory>

namespace platform::registry {

namespace {

// What an HKEY stands for: a key of one registry file, named by the file's identity so that a
// handle kept across a change of device or a replaced file does not reach a stranger's key.
struct OpenKey {
    KeyId id = 0;
    std::string identity;
};

const TypedHandles<OpenKey, HKEY> kKeys(HandleKind::RegistryKey);

KeyId RootId(HKEY key)
{
    if (key == HKEY_CLASSES_ROOT)
        return kClassesRootId;
    if (key == HKEY_CURRENT_USER)
        return kCurrentUserId;
    if (key == HKEY_LOCAL_MACHINE)
        return kLocalMachineId;
    return 0;
}

}  // namespace

HKEY KeyHandles::Add(KeyId key, const RegistryTransaction& transaction)
{
    auto open = std::make_shared<OpenKey>();
    open->id = key;
    open->identity = transaction.Identity();
    return kKeys.Add(std::move(open));
}

LONG KeyHandles::Close(HKEY key)
{
    if (RootId(key))
        return ERROR_SUCCESS;
    return kKeys.Remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG KeyHandles::Check(HKEY key)
{
    return RootId(key) || kKeys.IsValid(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG KeyHandles::Enter(HKEY key, RegistryTransaction& transaction, KeyId* id)
{
    if (KeyId root = RootId(key)) {
        *id = root;
        return ERROR_SUCCESS;
    }
    std::shared_ptr<OpenKey> open = kKeys.Get(key);
    if (!open)
        return ERROR_INVALID_HANDLE;
    if (open->identity != transaction.Identity())
        return ERROR_KEY_DELETED;
    *id = open->id;
    return RegistryTree(transaction).CheckKey(open->id);
}

}  // namespace platform::registry
