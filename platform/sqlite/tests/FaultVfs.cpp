/*
 * Wraps SQLite's default VFS for tests. Install registers a copy whose Open puts a FaultFile
 * header in front of the real VFS's file object, and kMethods sends every file call on to the real
 * methods. Writes, truncates and syncs pass through ChangeFails, which counts them and, once the
 * FailFrom countdown runs out, fails that change and each one after it. Reads fail while FailReads
 * is set. Counters and flags are process-wide and shared by every connection, so tests clear them
 * with ResetCounts and Disarm.
 */
#include "sqlite/tests/FaultVfs.h"

#include <sqlite3.h>

#include <cstring>

namespace sqlite_test {

namespace {

// Looked up on the first Install only and kept, so later Installs reuse the same gFault and Remove
// can restore this VFS.
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gFault;
// FailFrom(3): the first change takes it to 2 and the second to 1, both passing. The third finds 1
// and fails. The count stays at 1, so every later change fails too until Disarm.
int gCountdown = 0;  // 0: disarmed
bool gReadsFail = false;
bool gFired = false;
bool gDiskFull = false;
FaultVfs::Counts gCounts;

// The wrapped file: our header, then the real VFS's file object.
struct FaultFile {
    sqlite3_file base;
    int kind;  // SQLITE_OPEN_MAIN_DB, SQLITE_OPEN_WAL, ...
    // The real VFS's file object lies directly after this header in the block SQLite allocates.
    // That is why Install sets szOsFile to sizeof(FaultFile) plus the real size.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile* AsFault(sqlite3_file* file)
{
    return reinterpret_cast<FaultFile*>(file);
}

sqlite3_file* Real(sqlite3_file* file)
{
    return AsFault(file)->Real();
}

bool ChangeFails()
{
    // Counted even while disarmed, so tests can measure how many changes an operation makes.
    ++gCounts.changes;
    if (gCountdown == 0)
        return false;
    if (gCountdown > 1) {
        --gCountdown;
        return false;
    }
    gFired = true;
    return true;
}

int Close(sqlite3_file* file)
{
    return Real(file)->pMethods->xClose(Real(file));
}
int Failure(int ioError)
{
    // A full disk replaces the kind's own I/O error with SQLITE_FULL for writes, truncates and
    // syncs alike.
    return gDiskFull ? SQLITE_FULL : ioError;
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    // Counts calls on main database files, not bytes; reads of logs and journals are not counted.
    if (AsFault(file)->kind == SQLITE_OPEN_MAIN_DB)
        ++gCounts.mainReads;
    if (gReadsFail)
        return SQLITE_IOERR_READ;
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    return ChangeFails() ? Failure(SQLITE_IOERR_WRITE) : Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    return ChangeFails() ? Failure(SQLITE_IOERR_TRUNCATE) : Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags)
{
    if (AsFault(file)->kind == SQLITE_OPEN_WAL)
        ++gCounts.logSyncs;
    return ChangeFails() ? Failure(SQLITE_IOERR_FSYNC) : Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level)
{
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level)
{
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* result)
{
    return Real(file)->pMethods->xCheckReservedLock(Real(file), result);
}
int FileControl(sqlite3_file* file, int op, void* argument)
{
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file)
{
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file)
{
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** memory)
{
    return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file)
{
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

// Memory mapping is not offered, so that every change goes through Write.
const sqlite3_io_methods kMethods = {
    2,     Close,        Read,   Write,  Truncate, Sync,       FileSize,   Lock,     Unlock,
    CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
    nullptr, nullptr,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    FaultFile* fault = AsFault(file);
    // Keeps only the open-type bits, so Read and Sync can compare kind for equality with one type.
    fault->kind = flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_TEMP_DB);
    // The real object starts zeroed, so its pMethods stays null if the real xOpen sets none.
    std::memset(fault->Real(), 0, static_cast<size_t>(gReal->szOsFile));
    int result = gReal->xOpen(gReal, name, fault->Real(), flags, outFlags);
    // A null pMethods after xOpen tells SQLite not to call xClose. The wrapper mirrors the real
    // file's state so a failed open is never closed through Close.
    fault->base.pMethods = fault->Real()->pMethods ? &kMethods : nullptr;
    return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncDirectory)
{
    return gReal->xDelete(gReal, name, syncDirectory);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return gReal->xAccess(gReal, name, flags, result);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return gReal->xFullPathname(gReal, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out)
{
    return gReal->xRandomness(gReal, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds)
{
    return gReal->xSleep(gReal, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* now)
{
    return gReal->xCurrentTime(gReal, now);
}
int GetLastError(sqlite3_vfs*, int size, char* out)
{
    // The real VFS may leave xGetLastError unset; 0 then means no error text.
    return gReal->xGetLastError ? gReal->xGetLastError(gReal, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return gReal->xCurrentTimeInt64(gReal, now);
}

}  // namespace

void FaultVfs::Install()
{
    if (!gReal) {
        gReal = sqlite3_vfs_find(nullptr);
        gFault = sqlite3_vfs{};
        // Version 2 covers xCurrentTimeInt64. The later system-call hooks stay zeroed by the
        // value-initialisation above.
        gFault.iVersion = 2;
        gFault.szOsFile = static_cast<int>(sizeof(FaultFile)) + gReal->szOsFile;
        gFault.mxPathname = gReal->mxPathname;
        gFault.zName = "varnock-fault";
        gFault.xOpen = Open;
        gFault.xDelete = Delete;
        gFault.xAccess = Access;
        gFault.xFullPathname = FullPathname;
        gFault.xRandomness = Randomness;
        gFault.xSleep = Sleep;
        gFault.xCurrentTime = CurrentTime;
        gFault.xGetLastError = GetLastError;
        gFault.xCurrentTimeInt64 = CurrentTimeInt64;
    }
    // The second argument 1 makes this the default VFS for connections opened afterwards;
    // already-open connections keep their VFS.
    sqlite3_vfs_register(&gFault, 1);
}

void FaultVfs::Remove()
{
    // Disarms first so the next Install does not start with a live countdown. Counts are left for
    // the caller to read.
    Disarm();
    sqlite3_vfs_unregister(&gFault);
    // Registering the real VFS again with 1 makes it the default once more.
    sqlite3_vfs_register(gReal, 1);
}

void FaultVfs::FailFrom(int number, bool diskFull)
{
    gCountdown = number;
    gFired = false;
    gDiskFull = diskFull;
}

void FaultVfs::Disarm()
{
    gCountdown = 0;
    gReadsFail = false;
}

void FaultVfs::FailReads()
{
    gReadsFail = true;
}

bool FaultVfs::Fired()
{
    return gFired;
}

FaultVfs::Counts FaultVfs::Counted()
{
    return gCounts;
}

void FaultVfs::ResetCounts()
{
    gCounts = Counts{};
}

}  // namespace sqlite_test
