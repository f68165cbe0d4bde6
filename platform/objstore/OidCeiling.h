// The ceiling of the object identifiers handed out on a device, kept apart from the records
// in a small file beside the store (PATH.oids): when the store file is lost (damaged and kept
// aside, or deleted), the new one starts above it, so no identifier is ever handed out
// twice. The ceiling is raised a block at a time, ahead of the identifiers, so that a raise
// (a write and a sync) comes once every few thousand records.
#pragma once

#include "core/WinTypes.h"

#include <string>

namespace platform::objstore {

class OidCeiling {
public:
    explicit OidCeiling(const std::string& storePath) : path_(storePath + ".oids") {}

    static constexpr ULONGLONG kBlock = 4096;

    // The ceiling: no identifier at or above it has been handed out. 0 when there is no
    // file or it holds no number.
    ULONGLONG Value() const;
    // Makes sure that oid is below the ceiling before it is handed out; false when the
    // ceiling cannot be raised durably.
    bool Cover(ULONGLONG oid);

private:
    std::string path_;
};

}  // namespace platform::objstore
