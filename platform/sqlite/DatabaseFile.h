// A database file of the device, open in this process: SQLite in WAL mode with full syncs
// (a confirmed change survives a power loss), waiting for other processes' locks as
// LockWait.h says.
//
// Opening checks the file before trusting it: a file that is empty, is not SQLite, has a
// write-ahead log that SQLite would silently drop, fails the full check or holds other tables
// than the library's is damaged. A damaged file is kept aside with its companions and
// reported, and an empty database takes its place; when a companion cannot be moved the
// database is not opened at all. The full check (and the check of the log) runs only when
// the first process to open the file finds that it did not end cleanly: the last process to
// close a file folds the log into it and records how the files looked then.
#pragma once

#include "sqlite/Connection.h"
#include "sqlite/DatabaseSchema.h"
#include "sqlite/LockFile.h"
#include "sqlite/Verdict.h"

#include <memory>
#include <string>

namespace platform::sqlite {

class DatabaseFile {
public:
    // Repair: a damaged file is moved aside and a new one made. AsItIs, for checks: nothing
    // is moved, made or changed, and the full check is left to the caller.
    enum class Mode { Repair, AsItIs };

    // Opens PATH, creating it when missing. Null when it cannot be used, with *verdict
    // saying why: Failed with the error, or (AsItIs) Damaged with the reason.
    static std::unique_ptr<DatabaseFile> Open(const std::string& path, const DatabaseKind& kind,
                                              DatabaseSchema& schema, Verdict* verdict, Mode mode = Mode::Repair);

    ~DatabaseFile() { Close(); }
    DatabaseFile(const DatabaseFile&) = delete;
    DatabaseFile& operator=(const DatabaseFile&) = delete;

    Connection& Db() { return *connection_; }
    const std::string& Path() const { return path_; }
    // False when the path no longer names the file that is open (another process moved it
    // aside and started a new one).
    bool StillCurrent() const;

    // Closes the file. The last process to close it folds the log into it, empties the log
    // and records the clean state; after a call found the file damaged, nothing is folded
    // or recorded, so that the next opening checks the file.
    void Close();
    void CloseDamaged();
    // Forgets the file without closing it, in a child after fork(): the connection and the
    // locks belong to the parent.
    void Abandon();

private:
    DatabaseFile(std::string path, const DatabaseKind& kind, Mode mode)
        : path_(std::move(path)), kind_(kind), mode_(mode)
    {
    }

    Verdict OpenAndCheck(DatabaseSchema& schema, bool alone);
    Verdict CheckBeforeOpening(const FileState& state, bool alone);
    Verdict FullCheck();
    Verdict Configure();
    Verdict PrepareSchema(DatabaseSchema& schema);
    void CloseFile(bool damaged);

    std::string path_;
    DatabaseKind kind_;
    Mode mode_;
    LockFile lock_;
    std::unique_ptr<Connection> connection_;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};

}  // namespace platform::sqlite
