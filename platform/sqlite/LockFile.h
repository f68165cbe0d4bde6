// The lock file beside a database file (PATH.lock), shared by the processes of a device:
// - the opening lock serialises opening and closing, so only one process at a time decides
//   that a file is damaged, and a last close does not race a first open;
// - the use lock, held shared by every process that has the database open, tells the first
//   opener and the last closer that they are alone;
// - its text records how the files looked after the last clean close, so that a first
//   opener that finds them so skips the full check.
// The locks are open-file-description locks: they belong to this object, not to the process,
// and go when it is closed or the process ends.
#pragma once

#include <string>

namespace platform::sqlite {

// How a database file and its log look on disk.
struct FileState {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = -1;  // -1: the file does not exist
    long long modified = 0;  // nanoseconds
    long long logSize = -1;
    long long logModified = 0;

    static FileState Of(const std::string& databasePath);
    bool operator==(const FileState&) const = default;
};

class LockFile {
public:
    LockFile() = default;
    ~LockFile() { Close(); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Opens (creating) the lock file of the database; false when it cannot be made.
    bool Open(const std::string& databasePath);
    void Close();

    // Waits for the opening lock, at most the process's lock wait (LockWait.h); false when
    // another process holds it longer.
    bool LockOpening();
    void UnlockOpening();

    // Takes the use lock alone when no one else holds it; false, leaving it as it was, when
    // another holds it.
    bool TryUseAlone();
    // Holds the use lock shared (from alone, or from nothing).
    bool UseShared();

    // Whether the files look as they did after the last clean close.
    bool IsCleanState(const FileState& state) const;
    // Records the state of the files at a clean close. A failure (a full disk) only costs a
    // check at the next first opening.
    void RecordCleanState(const FileState& state);

private:
    bool SetLock(short type, long long byte);

    int fd_ = -1;
};

}  // namespace platform::sqlite
