#include "registry/RegistryDatabase.h"

#include "core/Device.h"
#include "registry/Registry.h"
#include "registry/RegistryFile.h"
#include "sqlite/ResultCodes.h"

#include <cstdlib>
#include <unistd.h>

namespace platform::registry {

RegistryDatabase& RegistryDatabase::Instance()
{
    static RegistryDatabase* database = [] {
        std::atexit(CloseAtExit);
        return new RegistryDatabase;  // lives until exit, like the handles
    }();
    return *database;
}

// The last process to close the file folds its log into it, so the file is whole on disk
// and the next start needs no check.
void RegistryDatabase::CloseAtExit()
{
    RegistryDatabase& database = Instance();
    std::lock_guard lock(database.mutex_);
    if (database.file_ && database.owner_ == getpid())
        database.Close();
}

LONG RegistryDatabase::Use()
{
    if (file_ && owner_ != getpid()) {
        // A connection inherited through fork belongs to the parent; closing it here could
        // disturb the parent's locks, so it is left alone and a new one is opened.
        file_->Abandon();
        file_.reset();
    }
    std::string path = RegistryFilePath();
    if (path.empty())
        return ERROR_PATH_NOT_FOUND;
    if (file_ && path == path_ && file_->StillCurrent())
        return ERROR_SUCCESS;
    Close();
    RegistryFile schema;
    sqlite::Verdict verdict;
    file_ = sqlite::DatabaseFile::Open(path, RegistryFile::kKind, schema, &verdict);
    if (!file_)
        return static_cast<LONG>(verdict.error);
    path_ = path;
    identity_ = schema.Identity();
    owner_ = getpid();
    return ERROR_SUCCESS;
}

void RegistryDatabase::Close()
{
    if (file_)
        file_->Close();
    file_.reset();
    path_.clear();
    identity_.clear();
}

void RegistryDatabase::NoteResult(int result)
{
    if (!sqlite::IsDamage(result))
        return;
    if (file_)
        file_->CloseDamaged();
    Close();
}

}  // namespace platform::registry

namespace platform {

void CloseRegistry()
{
    registry::RegistryDatabase& database = registry::RegistryDatabase::Instance();
    std::lock_guard lock(database.Mutex());
    database.Close();
}

std::string RegistryFilePath()
{
    std::string directory = DeviceDirectory();
    return directory.empty() ? std::string() : directory + "/registry.db";
}

}  // namespace platform
