#include "registry/RegistryDatabase.h"

#include "core/Device.h"
#include "registry/Registry.h"
#include "registry/RegistryFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform::registry {

RegistryDatabase& RegistryDatabase::Instance()
{
    static RegistryDatabase* database = new RegistryDatabase;  // lives until exit, like the handles
    return *database;
}

LONG RegistryDatabase::Use()
{
    if (db_ && owner_ != getpid()) {
        // A connection inherited through fork belongs to the parent; closing it here could
        // disturb the parent's locks, so it is left alone and a new one is opened.
        db_ = nullptr;
    }
    std::string path = RegistryFilePath();
    if (path.empty())
        return ERROR_PATH_NOT_FOUND;
    if (db_ && path == path_ && StillCurrent(path))
        return ERROR_SUCCESS;
    Close();
    LONG error = ERROR_SUCCESS;
    db_ = RegistryFile::Open(path, &identity_, &error);
    if (!db_)
        return error;
    struct stat info {};
    stat(path.c_str(), &info);
    path_ = path;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    owner_ = getpid();
    return ERROR_SUCCESS;
}

void RegistryDatabase::Close()
{
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    identity_.clear();
}

void RegistryDatabase::NoteResult(int result)
{
    if (IsDamageResult(result))
        Close();
}

bool RegistryDatabase::StillCurrent(const std::string& path) const
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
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
