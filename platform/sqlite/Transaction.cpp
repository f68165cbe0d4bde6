/*
 * Runs transactions as plain SQL through the connection's statements. SQLite's autocommit flag,
 * read once at construction, decides whether a transaction is nested, and the destructor and
 * Commit follow that choice.
 */
#include "sqlite/Transaction.h"

#include <sqlite3.h>

namespace platform::sqlite {

namespace {

constexpr const char kBeginRead[] = "BEGIN";
constexpr const char kBeginWrite[] = "BEGIN IMMEDIATE";
constexpr const char kCommit[] = "COMMIT";
constexpr const char kRollback[] = "ROLLBACK";
constexpr const char kSavepoint[] = "SAVEPOINT call";
constexpr const char kRelease[] = "RELEASE call";
constexpr const char kRollbackSavepoint[] = "ROLLBACK TO call";

// These statements return no rows, so success means the step ended with SQLITE_DONE.
bool Run(Connection& connection, const char* sql, int* result = nullptr)
{
    Statement statement = connection.Prepare(sql);
    statement.Step();
    if (result)
        *result = statement.Done() ? SQLITE_OK : statement.Result();
    return statement.Done();
}

}  // namespace

Transaction::Transaction(Connection& connection, Kind kind)
    : connection_(connection), kind_(kind), nested_(!sqlite3_get_autocommit(connection.Handle()))
{
    // A nested read begins and ends nothing; it reads inside the outer transaction.
    if (nested_ && kind_ == Kind::Read) {
        beginResult_ = SQLITE_OK;
        active_ = true;
        return;
    }
    const char* begin = nested_ ? kSavepoint : kind_ == Kind::Write ? kBeginWrite : kBeginRead;
    active_ = Run(connection_, begin, &beginResult_);
}

Transaction::~Transaction()
{
    if (!active_ || (nested_ && kind_ == Kind::Read))
        return;
    if (nested_) {
        // Rolling back to a savepoint keeps it open, so it is released afterwards and the outer
        // transaction goes on.
        Run(connection_, kRollbackSavepoint);
        Run(connection_, kRelease);
    } else {
        Run(connection_, kRollback);
    }
}

bool Transaction::Commit()
{
    if (!active_)
        return false;
    // When the commit fails, active_ stays set, so the destructor still rolls back.
    if (!(nested_ && kind_ == Kind::Read) && !Run(connection_, nested_ ? kRelease : kCommit))
        return false;
    active_ = false;
    return true;
}

}  // namespace platform::sqlite
