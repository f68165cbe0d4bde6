// The connection of this process to the device's store file, DEVICE/store.db: SQLite in
// WAL mode with a busy timeout, so several processes can use one device at once, and a
// cache of prepared statements.
#pragma once

#include "objstore/Statement.h"

#include "core/WinTypes.h"

#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::objstore {

class StoreConnection {
public:
    // Opens the store of a device, creating it when missing. A file that is not a store, or
    // fails its quick check, is kept aside (renamed with the time) and reported on stderr,
    // and an empty store takes its place. Null, with a message on stderr, when no store can
    // be opened at all.
    static std::unique_ptr<StoreConnection> Open(const std::string& deviceDirectory);
    // Opens an existing store file as it is, repairing nothing (for checks). Null, with the
    // reason in *error, when that fails.
    static std::unique_ptr<StoreConnection> OpenExisting(const std::string& path, std::string* error);
    static std::string StorePath(const std::string& deviceDirectory);

    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    // Borrows the statement for this SQL text, preparing it on first use. The SQL must be a
    // string that lives as long as the program: the cache is keyed by its address.
    Statement Prepare(const char* sql);
    // Runs SQL without a cached statement; true on success.
    bool Execute(const char* sql);

    // The platform error code and SQLite's message for the connection's last failure.
    DWORD ErrorCode() const;
    std::string ErrorMessage() const;
    const std::string& Path() const { return path_; }
    sqlite3* Handle() const { return db_; }

    // Forgets the SQLite connection without closing it: a connection inherited through
    // fork() belongs to the parent and must not be touched by the child.
    void Abandon();

private:
    StoreConnection(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

    static sqlite3* OpenFile(const std::string& path, int flags, std::string* error);
    static std::unique_ptr<StoreConnection> OpenOrRepair(const std::string& path);
    bool Configure(std::string* damage);
    void Close();

    sqlite3* db_;
    std::string path_;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace platform::objstore
