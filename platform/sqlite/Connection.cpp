/*
 * Wraps one sqlite3 handle: Prepare hands out statements prepared once and kept in a map keyed by
 * the SQL text's address, and Close finalizes them all before closing the handle. Each method
 * answers a fixed fallback when the handle is null, so calls after Close or Abandon fail without
 * reaching SQLite.
 */
#include "sqlite/Connection.h"

#include "sqlite/ResultCodes.h"

#include <sqlite3.h>

namespace platform::sqlite {

Statement Connection::Prepare(const char* sql)
{
    if (!db_)
        return Statement(nullptr, SQLITE_MISUSE);
    auto found = statements_.find(sql);
    if (found != statements_.end())
        return Statement(found->second, SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // With -1 the text is read up to its terminating NUL; the persistent flag tells SQLite the
    // statement will be reused for a long time.
    int result = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (result != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        // SQL that prepares to no statement (only whitespace or comments) is reported as misuse,
        // so a null statement never comes with SQLITE_OK.
        return Statement(nullptr, result == SQLITE_OK ? SQLITE_MISUSE : result);
    }
    statements_.emplace(sql, statement);
    return Statement(statement, SQLITE_OK);
}

bool Connection::Execute(const char* sql)
{
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int Connection::LastResult() const
{
    return db_ ? sqlite3_extended_errcode(db_) : SQLITE_MISUSE;
}

DWORD Connection::ErrorCode(bool writing) const
{
    return ErrorFromResult(LastResult(), writing);
}

std::string Connection::ErrorMessage() const
{
    return db_ ? sqlite3_errmsg(db_) : "no connection";
}

std::string Connection::FilePath() const
{
    const char* path = db_ ? sqlite3_db_filename(db_, "main") : nullptr;
    return path ? path : "";
}

LONGLONG Connection::LastInsertRowid() const
{
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int Connection::Changes() const
{
    return db_ ? sqlite3_changes(db_) : 0;
}

void Connection::Close(bool checkpoint)
{
    // Statements are finalized first; sqlite3_close refuses to close a handle that still has
    // unfinalized statements.
    for (auto& [sql, statement] : statements_)
        sqlite3_finalize(statement);
    statements_.clear();
    if (!db_)
        return;
    if (!checkpoint)
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

void Connection::Abandon()
{
    // The cached statements are dropped without finalizing and the handle is nulled, so the
    // destructor's Close then leaves SQLite untouched.
    statements_.clear();
    db_ = nullptr;
}

}  // namespace platform::sqlite
