/*
 * Implements the lock file beside a database: two one-byte open-file-description locks on
 * PATH.lock, byte 0 for opening and byte 1 for use, plus a fixed-size text record at offset 0 that
 * describes the database and its log at the last clean close. The locks are advisory, so they do
 * not stop the record from being read and written in the same bytes. FileState::Of gathers the
 * stat data that the record is compared against.
 */
#include "sqlite/LockFile.h"

#include "sqlite/LockWait.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::sqlite {

namespace {

constexpr long long kOpeningByte = 0;
constexpr long long kUseByte = 1;
// The record is written whole at the start of the file, always of this size, so that it
// never needs a new block once the file has one.
constexpr size_t kRecordBytes = 128;
constexpr const char kRecordFormat[] = "clean %llu %llu %lld %lld %lld %lld\n";

// Folds a stat time into one count of nanoseconds: 2 s and 5 ns give 2000000005.
long long Nanoseconds(const timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1000000000ll + time.tv_nsec;
}

}  // namespace

FileState FileState::Of(const std::string& databasePath)
{
    // Size and logSize stay -1 when a file is missing, so a missing log and an empty one (size 0)
    // give different states.
    FileState state;
    struct stat info {};
    if (stat(databasePath.c_str(), &info) == 0) {
        state.device = info.st_dev;
        state.inode = info.st_ino;
        state.size = info.st_size;
        state.modified = Nanoseconds(info.st_mtim);
    }
    // The log is SQLite's PATH-wal. Its size and time are part of the state, so a log touched
    // after a clean close no longer matches the record.
    if (stat((databasePath + "-wal").c_str(), &info) == 0) {
        state.logSize = info.st_size;
        state.logModified = Nanoseconds(info.st_mtim);
    }
    return state;
}

bool LockFile::Open(const std::string& databasePath)
{
    // Reopening drops any locks held through the old descriptor, since the locks belong to it.
    Close();
    fd_ = open((databasePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

void LockFile::Close()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

bool LockFile::SetLock(short type, long long byte)
{
    if (fd_ < 0)
        return false;
    // F_OFD_SETLK does not wait and ties the lock to this descriptor, so two LockFile objects in
    // one process conflict just as two processes do. A call cut short by a signal is retried. Any
    // other failure returns false and leaves errno for the caller.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    for (;;) {
        if (fcntl(fd_, F_OFD_SETLK, &lock) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

bool LockFile::LockOpening()
{
    DWORD limit = LockWait();
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    // SetLock never waits, so this polls with pauses of 1, 2, 4 ms and so on, doubling up to 50
    // ms. Only EAGAIN or EACCES, meaning another holder, lead to another try.
    for (long pause = 1;; pause = std::min(pause * 2, 50L)) {
        if (SetLock(F_WRLCK, kOpeningByte))
            return true;
        if (errno != EAGAIN && errno != EACCES)
            return false;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // Elapsed milliseconds on the monotonic clock: from 5.900 s to 6.100 s gives 1000 + (-800)
        // = 200.
        long waited = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (waited >= static_cast<long>(limit))
            return false;
        // The last pause is cut to what remains of the limit: with 200 ms allowed and 190 ms
        // waited, a 50 ms pause becomes 10 ms.
        timespec sleep{0, std::min(pause, static_cast<long>(limit) - waited) * 1000000L};
        nanosleep(&sleep, nullptr);
    }
}

void LockFile::UnlockOpening()
{
    SetLock(F_UNLCK, kOpeningByte);
}

bool LockFile::TryUseAlone()
{
    return SetLock(F_WRLCK, kUseByte);
}

// A read lock set over this descriptor's own write lock converts it in place, so the use byte is
// not left unlocked between TryUseAlone and UseShared.
bool LockFile::UseShared()
{
    return SetLock(F_RDLCK, kUseByte);
}

bool LockFile::IsCleanState(const FileState& state) const
{
    // A closed lock file or a missing database never counts as clean.
    if (fd_ < 0 || state.size < 0)
        return false;
    char text[kRecordBytes + 1] = {};
    // The buffer has one byte more than the record, so the text always ends with a terminator.
    ssize_t got = pread(fd_, text, kRecordBytes, 0);
    if (got <= 0)
        return false;
    text[got] = 0;
    FileState clean;
    // All six numbers must parse, and then every field, both times included, must equal the
    // current state.
    if (std::sscanf(text, kRecordFormat, &clean.device, &clean.inode, &clean.size, &clean.modified, &clean.logSize,
                    &clean.logModified) != 6)
        return false;
    return clean == state;
}

void LockFile::RecordCleanState(const FileState& state)
{
    if (fd_ < 0)
        return;
    char text[kRecordBytes];
    // Spaces pad the bytes after the text, so the record always fills its full size.
    std::memset(text, ' ', sizeof text);
    int length = std::snprintf(text, sizeof text, kRecordFormat, state.device, state.inode, state.size, state.modified,
                               state.logSize, state.logModified);
    // snprintf leaves a terminator after the text; a space replaces it, so the record holds no
    // zero byte.
    if (length > 0 && static_cast<size_t>(length) < sizeof text)
        text[length] = ' ';
    text[sizeof text - 1] = '\n';
    // The whole record goes in one pwrite at offset 0 and replaces the previous record in place.
    [[maybe_unused]] ssize_t written = pwrite(fd_, text, sizeof text, 0);
}

}  // namespace platform::sqlite
