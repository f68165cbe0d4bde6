// What the registry keeps in its file: the tables of keys and values, the three roots, and
// the registry's identity, a random text fixed when the file was created, by which open
// keys notice that the file they came from was replaced.
#pragma once

#include "sqlite/DatabaseSchema.h"

#include <string>

namespace platform::registry {

// Keys that always exist: the roots, with fixed identifiers.
using KeyId = long long;
constexpr KeyId kClassesRootId = 1;
constexpr KeyId kCurrentUserId = 2;
constexpr KeyId kLocalMachineId = 3;

class RegistryFile : public sqlite::DatabaseSchema {
public:
    static constexpr sqlite::DatabaseKind kKind = {"registry", "registry", "PRAGMA integrity_check(1)"};

    // The file must hold exactly the registry's tables and roots, or nothing at all.
    sqlite::Verdict Check(sqlite::Connection& db, bool* missing) override;
    sqlite::Verdict Create(sqlite::Connection& db) override;

    // Read by the last successful Check.
    const std::string& Identity() const { return identity_; }

private:
    sqlite::Verdict CheckTables(sqlite::Connection& db, bool* empty);
    sqlite::Verdict ReadIdentity(sqlite::Connection& db);

    std::string identity_;
};

}  // namespace platform::registry
