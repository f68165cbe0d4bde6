// What happens to a store file that turns out to be damaged: it is kept, never overwritten.
#pragma once

#include <string>

namespace platform::objstore {

class DamagedStore {
public:
    // Renames the store file (and its write-ahead log) to PATH.damaged-YYYYMMDD-HHMMSS,
    // drops its shared-memory index and tells stderr why. Returns the new name, empty when
    // the file could not be moved.
    static std::string KeepAside(const std::string& path, const std::string& reason);
};

}  // namespace platform::objstore
