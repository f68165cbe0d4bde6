// A database file that cannot be used: kept beside the device's files under a new name, with
// its journal files, so that a fresh one can take its place without losing what it held.
#pragma once

#include <string>

namespace platform::registry {

// Renames PATH and its -wal, -shm and -journal files to PATH.damaged-YYYYMMDD-HHMMSS (the
// device clock's local time; ".2", ".3", ... are added when that name is taken) and says so
// on stderr, naming the reason. Returns false, after saying so too, when the file cannot be
// moved; it is then left exactly as it was.
bool MoveDamagedFileAside(const std::string& path, const std::string& reason);

}  // namespace platform::registry
