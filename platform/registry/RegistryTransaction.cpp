#include "registry/RegistryTransaction.h"

#include "registry/RegistryDatabase.h"
#include "registry/RegistryFile.h"
#include "registry/SqlStatement.h"

namespace platform::registry {

// A write begins with IMMEDIATE: it waits (up to the busy timeout) for the write lock at the
// start instead of failing midway when another process writes at the same time.
RegistryTransaction::RegistryTransaction(Mode mode)
    : lock_(RegistryDatabase::Instance().Mutex()), mode_(mode)
{
    RegistryDatabase& database = RegistryDatabase::Instance();
    status_ = database.Use();
    if (status_ != ERROR_SUCCESS)
        return;
    int result = ExecuteSql(database.Connection(), mode == Mode::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    if (result != SQLITE_OK) {
        status_ = Fail(result);
        return;
    }
    open_ = true;
}

RegistryTransaction::~RegistryTransaction()
{
    RegistryDatabase& database = RegistryDatabase::Instance();
    if (open_)
        ExecuteSql(database.Connection(), "ROLLBACK");
    if (damage_ != SQLITE_OK)
        database.NoteResult(damage_);
}

sqlite3* RegistryTransaction::Db() const
{
    return RegistryDatabase::Instance().Connection();
}

const std::string& RegistryTransaction::Identity() const
{
    return RegistryDatabase::Instance().Identity();
}

LONG RegistryTransaction::Commit()
{
    if (!open_)
        return status_ != ERROR_SUCCESS ? status_ : ERROR_INVALID_PARAMETER;
    int result = ExecuteSql(Db(), "COMMIT");
    if (result != SQLITE_OK)
        return Fail(result);
    open_ = false;
    return ERROR_SUCCESS;
}

LONG RegistryTransaction::Fail(int result)
{
    if (IsDamageResult(result))
        damage_ = result;
    return ErrorFromSqlite(result, mode_ == Mode::Write);
}

}  // namespace platform::registry
