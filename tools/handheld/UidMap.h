// Which task of the device each imported UID became, kept in the device's object store
// (database "Task UIDs"), beside the tasks and in the same transaction as them, so that
// importing a file again updates the tasks it made. A task that came from no file exports
// under a UID made of the device's own mark and its identifier, which stays the same across
// exports and leads back to the task when the file comes home.
//
// The entries are kept many to a record, so that an import of many tasks adds few records.
// The entries of tasks deleted since are dropped when tasks are imported or exported.
#pragma once

#include "objstore/ObjectStore.h"

#include <string>
#include <unordered_map>
#include <vector>

class UidMap {
public:
    UidMap() = default;
    ~UidMap();
    UidMap(const UidMap&) = delete;
    UidMap& operator=(const UidMap&) = delete;

    // Opens the map and reads it; with create, a device without one gets it now, with the
    // device's mark (otherwise the map is empty and nothing is written). False with the last
    // error set.
    bool Open(bool create);
    // The UID under which the task is exported.
    std::string UidOf(LONG oid) const;
    // The task the UID names, 0 for none.
    LONG TaskOf(const std::string& uid) const;
    // Records that the UID names the task (nothing for the device's own UIDs); Flush
    // writes what was set.
    void Set(const std::string& uid, LONG oid);
    // Drops the entries whose task is gone from the store; true when there were any. Flush
    // writes the change.
    bool DropGone();
    // False with the last error set.
    bool Flush();

private:
    struct Chunk {
        CEOID record = 0;
        std::vector<std::pair<std::string, LONG>> entries;
        size_t bytes = 0;
        bool dirty = false;
    };
    struct Place {
        size_t chunk = 0;
        size_t entry = 0;
    };
    bool ReadAll();
    void ReadChunk(CEOID record, const BYTE* data, DWORD size);
    void Reindex(size_t chunk);
    bool WriteMark();
    std::string OwnUid(LONG oid) const;

    HANDLE database_ = INVALID_HANDLE_VALUE;
    std::string mark_;
    std::vector<Chunk> chunks_;
    std::unordered_map<std::string, Place> places_;
    std::unordered_map<LONG, std::string> uids_;
};
