// The journal of changes: one entry for each record created, changed or deleted (and each
// database deleted), written in the same transaction as the change, so other processes can
// post the notifications of changes they did not make.
#pragma once

#include "sqlite/Connection.h"

#include <vector>

namespace platform::objstore {

struct JournalEntry {
    ULONGLONG sequence = 0;
    CEOID record = 0;
    CEOID database = 0;
    UINT kind = 0;  // the notification message: DB_CEOID_CREATED, ...
    ULONGLONG writer = 0;
};

class ChangeJournal {
public:
    explicit ChangeJournal(sqlite::Connection& connection) : connection_(connection) {}

    // Inside the change's write transaction.
    bool Append(CEOID record, CEOID database, UINT kind, ULONGLONG writer);
    // The entries after a sequence number, oldest first, at most a few thousand at a time.
    std::vector<JournalEntry> Since(ULONGLONG sequence);
    ULONGLONG LastSequence();
    // Inside a write transaction: drops entries older than the retention time.
    bool Prune();

private:
    sqlite::Connection& connection_;
};

}  // namespace platform::objstore
