// A database file that cannot be used: kept beside the device's files under a new name, with
// its journal files, so that a fresh one can take its place without losing what it held.
#pragma once

#include <string>

namespace platform::sqlite {

class DamagedFile {
public:
    // Renames PATH and its -wal, -shm and -journal files to PATH.damaged-YYYYMMDD-HHMMSS (the
    // device clock's local time; ".2", ".3", ... are added when that name is taken) and says
    // so on stderr, starting with the label and naming the reason; noun names what the file
    // is to the user ("registry", "store"). Returns false, after saying so too, when a file
    // of the set cannot be moved: a fresh database must never start beside a journal of an
    // old one.
    static bool MoveAside(const std::string& path, const std::string& reason, const char* label, const char* noun);

    // The files that belong to a database file and go wherever it goes.
    static constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
};

}  // namespace platform::sqlite
