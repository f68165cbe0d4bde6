// Opening the registry file: checks that an existing file is a sound registry, moves one that
// is not aside, and creates the tables in a new one.
#pragma once

#include "core/WinTypes.h"

#include <sqlite3.h>

#include <string>

namespace platform::registry {

// Keys that always exist: the roots, with fixed identifiers.
using KeyId = sqlite3_int64;
constexpr KeyId kClassesRootId = 1;
constexpr KeyId kCurrentUserId = 2;
constexpr KeyId kLocalMachineId = 3;

// How long a call waits for another process's write before it gives up.
constexpr int kBusyTimeoutMs = 10000;

class RegistryFile {
public:
    // Opens PATH as the registry, ready for use: WAL mode, busy timeout, full sync. Sets the
    // registry's identity, a random text fixed when the file was created, by which open keys
    // notice that the file they came from was replaced. On failure returns null and an error
    // code; a damaged or foreign file has then been moved aside (or could not be, and is left).
    static sqlite3* Open(const std::string& path, std::string* identity, LONG* error);

private:
    enum class Verdict { Sound, Damaged, Failed };

    static Verdict OpenAndCheck(const std::string& path, sqlite3** db, std::string* identity,
                                std::string* reason, LONG* error);
    static Verdict CheckHeader(const std::string& path, std::string* reason);
    static Verdict CheckIntegrity(sqlite3* db, std::string* reason, LONG* error);
    static Verdict CheckSchema(sqlite3* db, bool* empty, std::string* reason, LONG* error);
    static Verdict ReadIdentity(sqlite3* db, std::string* identity, std::string* reason, LONG* error);
    static Verdict CreateSchema(sqlite3* db, LONG* error);
    static Verdict Classify(int result, const char* what, std::string* reason, LONG* error);
};

// The error code for a failed SQLite call.
LONG ErrorFromSqlite(int result, bool writing);

// True when the result means the file is damaged or not a database.
bool IsDamageResult(int result);

}  // namespace platform::registry
