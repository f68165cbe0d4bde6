#include "sqlite/Transaction.h"

#include <sqlite3.h>

namespace platform::sqlite {

namespace {

constexpr const char kBeginRead[] = "BEGIN";
constexpr const char kBeginWrite[] = "BEGIN IMMEDIATE";
constexpr const char kCommit[] = "COMMIT";
constexpr const char kRollback[] = "ROLLBACK";

}  // namespace

Transaction::Transaction(Connection& connection, Kind kind) : connection_(connection), active_(false)
{
    Statement begin = connection_.Prepare(kind == Kind::Write ? kBeginWrite : kBeginRead);
    begin.Step();
    beginResult_ = begin.Done() ? SQLITE_OK : begin.Result();
    active_ = beginResult_ == SQLITE_OK;
}

Transaction::~Transaction()
{
    if (active_)
        connection_.Prepare(kRollback).Step();
}

bool Transaction::Commit()
{
    if (!active_)
        return false;
    Statement commit = connection_.Prepare(kCommit);
    commit.Step();
    if (!commit.Done())
        return false;
    active_ = false;
    return true;
}

}  // namespace platform::sqlite
