// One SQLite connection with a cache of prepared statements.
#pragma once

#include "sqlite/Statement.h"

#include "core/WinTypes.h"

#include <string>
#include <unordered_map>

struct sqlite3;

namespace platform::sqlite {

class Connection {
public:
    // Takes over the connection.
    explicit Connection(sqlite3* db) : db_(db) {}
    ~Connection() { Close(true); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Borrows the statement for this SQL text, preparing it on first use. The SQL must be a
    // string that lives as long as the program: the cache is keyed by its address.
    Statement Prepare(const char* sql);
    // Runs SQL without a cached statement; true on success.
    bool Execute(const char* sql);

    // The extended result code, platform error code and message of the last failure.
    int LastResult() const;
    DWORD ErrorCode(bool writing = true) const;
    std::string ErrorMessage() const;

    // The main database file's path.
    std::string FilePath() const;
    LONGLONG LastInsertRowid() const;
    int Changes() const;
    sqlite3* Handle() const { return db_; }

    // Closes the connection. Without checkpoint, the write-ahead log is left as it is rather
    // than folded into the main file (for a file that is kept aside as damaged).
    void Close(bool checkpoint);
    // Forgets the connection without closing it: a connection inherited through fork()
    // belongs to the parent and must not be touched by the child.
    void Abandon();

private:
    sqlite3* db_;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace platform::sqlite
