// The store's object identifiers: one counter for databases and records, kept in the store
// so that an identifier is never handed out twice, across deletions, processes and restarts,
// and below a ceiling kept beside the store, so not after a loss of the store either.
#pragma once

#include "sqlite/Connection.h"

namespace platform::objstore {

class ObjectIds {
public:
    explicit ObjectIds(sqlite::Connection& connection) : connection_(connection) {}

    // Inside a write transaction: the next identifier, 0 when they are used up or the
    // store fails.
    CEOID Next();
    // The identifier that Next would hand out.
    ULONGLONG Peek();

private:
    sqlite::Connection& connection_;
};

}  // namespace platform::objstore
