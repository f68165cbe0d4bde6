// One transaction on a connection, rolled back unless committed. A write transaction begins
// immediately, so concurrent writers queue on the lock wait at the start instead of failing
// midway when they upgrade a read.
//
// Inside another transaction (a batch of many calls), a write is a savepoint of that one,
// undone alone when it fails, and a read simply reads in it.
#pragma once

#include "sqlite/Connection.h"

namespace platform::sqlite {

class Transaction {
public:
    enum class Kind { Read, Write };

    Transaction(Connection& connection, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool IsActive() const { return active_; }
    // The SQLite result of beginning (SQLITE_OK when the transaction runs).
    int BeginResult() const { return beginResult_; }
    bool Commit();

private:
    Connection& connection_;
    Kind kind_;
    bool nested_;
    int beginResult_ = 0;
    bool active_ = false;
};

}  // namespace platform::sqlite
