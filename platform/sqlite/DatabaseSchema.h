// What a library keeps in its database file, as the opening of the file needs to know it.
#pragma once

#include "sqlite/Connection.h"
#include "sqlite/Verdict.h"

namespace platform::sqlite {

// How the files of one kind of database are reported and checked.
struct DatabaseKind {
    const char* label;  // the start of messages on stderr: "registry", "objstore"
    const char* noun;   // what the file is to the user: "registry", "store"
    const char* check;  // the full check, a pragma returning "ok" when the file is sound
};

class DatabaseSchema {
public:
    // Reads the file's tables, writing nothing: Sound, with *missing set when tables must be
    // made (a new file, or one of an older layout); Damaged when the file holds something
    // else.
    virtual Verdict Check(Connection& db, bool* missing) = 0;
    // Makes what Check found missing, in one write transaction.
    virtual Verdict Create(Connection& db) = 0;

protected:
    ~DatabaseSchema() = default;
};

}  // namespace platform::sqlite
