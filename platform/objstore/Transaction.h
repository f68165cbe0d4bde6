// One write transaction on the store: begun immediately (so concurrent writers queue on the
// busy timeout instead of failing when they upgrade a read), rolled back unless committed.
#pragma once

#include "objstore/StoreConnection.h"

namespace platform::objstore {

class Transaction {
public:
    explicit Transaction(StoreConnection& connection)
        : connection_(connection), active_(connection.Execute("BEGIN IMMEDIATE"))
    {
    }
    ~Transaction()
    {
        if (active_)
            connection_.Execute("ROLLBACK");
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool IsActive() const { return active_; }
    bool Commit()
    {
        if (!active_ || !connection_.Execute("COMMIT"))
            return false;
        active_ = false;
        return true;
    }

private:
    StoreConnection& connection_;
    bool active_;
};

}  // namespace platform::objstore
