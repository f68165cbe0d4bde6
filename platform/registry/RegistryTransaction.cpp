#include "registry/RegistryTransaction.h"

#include "registry/RegistryDatabase.h"
#include "sqlite/ResultCodes.h"

namespace platform::registry {

// A write begins at once: it waits (up to the lock wait) for the write lock at the start
// instead of failing midway when another process writes at the same time.
RegistryTransaction::RegistryTransaction(Mode mode) : lock_(RegistryDatabase::Instance().Mutex()), mode_(mode)
{
    RegistryDatabase& database = RegistryDatabase::Instance();
    status_ = database.Use();
    if (status_ != ERROR_SUCCESS)
        return;
    transaction_ = std::make_unique<sqlite::Transaction>(
        database.Connection(), mode == Mode::Write ? sqlite::Transaction::Kind::Write : sqlite::Transaction::Kind::Read);
    if (!transaction_->IsActive())
        status_ = Fail(transaction_->BeginResult());
}

RegistryTransaction::~RegistryTransaction()
{
    transaction_.reset();  // rolls back what was not committed
    if (damage_ != 0)
        RegistryDatabase::Instance().NoteResult(damage_);
}

sqlite::Connection& RegistryTransaction::Db() const
{
    return RegistryDatabase::Instance().Connection();
}

const std::string& RegistryTransaction::Identity() const
{
    return RegistryDatabase::Instance().Identity();
}

LONG RegistryTransaction::Commit()
{
    if (!transaction_ || !transaction_->IsActive())
        return status_ != ERROR_SUCCESS ? status_ : ERROR_INVALID_PARAMETER;
    if (!transaction_->Commit())
        return Fail(Db().LastResult());
    return ERROR_SUCCESS;
}

LONG RegistryTransaction::Fail(int result)
{
    if (sqlite::IsDamage(result))
        damage_ = result;
    return static_cast<LONG>(sqlite::ErrorFromResult(result, mode_ == Mode::Write));
}

}  // namespace platform::registry
