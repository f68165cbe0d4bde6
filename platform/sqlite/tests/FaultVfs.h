// A SQLite VFS for tests that passes everything to the default one, except that it can make
// the Nth write, sync or truncate, and every one after it, fail as a broken or full disk
// would, and that it counts the syncs and reads that reach the files.
#pragma once

namespace sqlite_test {

class FaultVfs {
public:
    // Makes the fault VFS the default for connections opened from now on.
    static void Install();
    // Restores the previous default; connections opened through the fault VFS must be closed.
    static void Remove();
    // From the Nth file change on (1 = the next one), every change fails: with the I/O error
    // of its kind, or, for a full disk, with SQLITE_FULL.
    static void FailFrom(int number, bool diskFull = false);
    // Every read fails as a broken disk's would, until Disarm.
    static void FailReads();
    static void Disarm();
    // True when a change failed since the last FailFrom.
    static bool Fired();

    struct Counts {
        int logSyncs = 0;       // syncs of write-ahead logs
        long long mainReads = 0;  // pages (reads) of main database files
        int changes = 0;        // writes, truncates and syncs of any file
    };
    static Counts Counted();
    static void ResetCounts();
};

}  // namespace sqlite_test
