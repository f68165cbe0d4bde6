// What the device's tool asks of the object store beyond the platform calls: a listing of
// the databases with exact record counts, and a check of the store file.
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <vector>

namespace platform::objstore {

struct DatabaseListing {
    CEOID oid = 0;
    std::string name;  // UTF-8
    ULONGLONG records = 0;
};

class StoreCheck {
public:
    // The databases of the current device's store, in creation order. False, with the
    // reason in *error, when the store cannot be opened.
    static bool ListDatabases(std::vector<DatabaseListing>* databases, std::string* error);

    // Checks the store of a device as it is, repairing nothing: SQLite's integrity check,
    // then the store's own rules (every record in an existing database, every record's
    // properties decodable, identifiers never to be handed out again). Returns one line for
    // each problem; none when the store is whole or does not exist yet.
    static std::vector<std::string> Run(const std::string& deviceDirectory);
};

}  // namespace platform::objstore
