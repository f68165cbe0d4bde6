#include "sqlite/DatabaseFile.h"

#include "sqlite/DamagedFile.h"
#include "sqlite/LockWait.h"
#include "sqlite/WalCheck.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::sqlite {

namespace {

// A log bigger than this is cut back to it when SQLite starts it over.
constexpr const char kLogLimit[] = "PRAGMA journal_size_limit=1048576";
constexpr const char kWalMode[] = "PRAGMA journal_mode=WAL";
constexpr const char kFullSync[] = "PRAGMA synchronous=FULL";
// A small page cache (256 KiB): the store is read in walks that touch each page once, and a
// page cache of SQLite's default size only costs a walk of thousands of tasks its memory
// (and its first touch of every page of it); the system's file cache keeps the file anyway.
constexpr const char kCacheSize[] = "PRAGMA cache_size=-256";

long long SizeOf(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// An existing file must be a regular file that begins with SQLite's header. An empty one is
// damage too: a database is never left empty (the first opener fills it under the opening
// lock), so an empty file is one that lost its contents.
Verdict CheckHeader(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return Verdict::Sound();
    if (!S_ISREG(info.st_mode))
        return Verdict::Damaged("is not a regular file");
    if (info.st_size == 0)
        return Verdict::Damaged("is empty");
    static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char header[sizeof kHeader] = {};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Verdict::Sound();  // SQLite's own open reports why
    ssize_t got = ::read(fd, header, sizeof header);
    ::close(fd);
    if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header, kHeader, sizeof header) != 0)
        return Verdict::Damaged("is not an SQLite database");
    return Verdict::Sound();
}

// A pragma that answers with a row (journal_mode) or without one.
int RunPragma(Connection& db, const char* sql, const char* expected)
{
    Statement pragma = db.Prepare(sql);
    if (pragma.Step())
        return !expected || sqlite3_stricmp(std::string(pragma.Text(0)).c_str(), expected) == 0 ? SQLITE_OK
                                                                                                  : SQLITE_BUSY;
    return pragma.Done() ? SQLITE_OK : pragma.Result();
}

}  // namespace

std::unique_ptr<DatabaseFile> DatabaseFile::Open(const std::string& path, const DatabaseKind& kind,
                                                 DatabaseSchema& schema, Verdict* verdict, Mode mode)
{
    std::unique_ptr<DatabaseFile> file(new DatabaseFile(path, kind, mode));
    if (!file->lock_.Open(path)) {
        *verdict = Verdict::Failed(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (!file->lock_.LockOpening()) {
        *verdict = Verdict::Failed(ERROR_SHARING_VIOLATION);
        return nullptr;
    }
    // Two rounds suffice: after a damaged file is moved aside the second starts afresh; the
    // third is there for a file that another program drops in between.
    for (int round = 0; round < 3; ++round) {
        bool alone = file->lock_.TryUseAlone();
        *verdict = file->OpenAndCheck(schema, alone);
        if (verdict->IsSound()) {
            file->lock_.UseShared();
            file->lock_.UnlockOpening();
            return file;
        }
        // Closing must not fold the log into a file that is to be kept as it is.
        if (file->connection_)
            file->connection_->Close(false);
        file->connection_.reset();
        // A damaged file that cannot be moved aside stays as it is, and unused.
        if (verdict->kind == Verdict::Kind::Failed || mode == Mode::AsItIs ||
            !DamagedFile::MoveAside(path, verdict->reason, kind.label, kind.noun))
            break;
    }
    file->lock_.Close();
    return nullptr;
}

Verdict DatabaseFile::OpenAndCheck(DatabaseSchema& schema, bool alone)
{
    FileState state = FileState::Of(path_);
    Verdict verdict = CheckBeforeOpening(state, alone);
    if (!verdict.IsSound())
        return verdict;
    // The first process after an unclean end checks everything; the files of a clean end
    // are as that end left them.
    bool unclean = alone && state.size >= 0 && !lock_.IsCleanState(state);
    if (unclean) {
        std::string problem = WalCheck::Problem(path_ + "-wal");
        if (!problem.empty())
            return Verdict::Damaged(problem);
    }
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
    connection_ = std::make_unique<Connection>(db);
    if (result != SQLITE_OK)
        return Verdict::FromResult(result, "cannot be opened as a database", false);
    sqlite3_extended_result_codes(db, 1);
    InstallLockWait(db);
    // SQLite deletes the log by its name when the last connection closes. When another
    // process has meanwhile moved this file aside and started a new database under the same
    // name, that name is the new database's log; so the log is kept (emptied, through its
    // open descriptor) instead. This also keeps its shared-memory index, so that a later
    // reader on a full disk needs no new file.
    int keep = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    if (unclean && mode_ == Mode::Repair && !(verdict = FullCheck()).IsSound())
        return verdict;
    if (!(verdict = PrepareSchema(schema)).IsSound())
        return verdict;
    struct stat info {};
    if (stat(path_.c_str(), &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
    }
    return Verdict::Sound();
}

// Files that SQLite would open without a word but whose contents are lost or foreign.
Verdict DatabaseFile::CheckBeforeOpening(const FileState& state, bool alone)
{
    if (state.size < 0) {
        if (alone && (state.logSize > 0 || SizeOf(path_ + "-journal") > 0))
            return Verdict::Damaged("is missing while its journal files remain");
        return Verdict::Sound();
    }
    return CheckHeader(path_);
}

// A check that cannot run for another reason (a lock, a full memory) finds no damage.
Verdict DatabaseFile::FullCheck()
{
    Statement check = connection_->Prepare(kind_.check);
    if (!check.Step())
        return Verdict::FromResult(check.Result(), "cannot be read as a database", false);
    std::string found(check.Text(0));
    return found == "ok" ? Verdict::Sound() : Verdict::Damaged("fails the integrity check (" + found + ")");
}

// The tables are read before anything is written: a foreign file must be kept as it was
// found, not switched to another journal mode first.
Verdict DatabaseFile::PrepareSchema(DatabaseSchema& schema)
{
    bool missing = false;
    Verdict verdict = schema.Check(*connection_, &missing);
    if (!verdict.IsSound())
        return verdict;
    if (mode_ == Mode::AsItIs)
        return missing ? Verdict::Damaged("lacks its tables") : verdict;
    if (!(verdict = Configure()).IsSound() || !missing)
        return verdict;
    if (!(verdict = schema.Create(*connection_)).IsSound() || !(verdict = schema.Check(*connection_, &missing)).IsSound())
        return verdict;
    return missing ? Verdict::Damaged("lacks tables that cannot be made") : verdict;
}

Verdict DatabaseFile::Configure()
{
    int result = RunPragma(*connection_, kLogLimit, nullptr);
    if (result == SQLITE_OK)
        result = RunPragma(*connection_, kWalMode, "wal");
    if (result == SQLITE_OK)
        result = RunPragma(*connection_, kFullSync, nullptr);
    if (result == SQLITE_OK)
        result = RunPragma(*connection_, kCacheSize, nullptr);
    if (result != SQLITE_OK)
        return Verdict::FromResult(result, "cannot be switched to write-ahead logging", false);
    return Verdict::Sound();
}

bool DatabaseFile::StillCurrent() const
{
    struct stat info {};
    return stat(path_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

void DatabaseFile::Close()
{
    CloseFile(false);
}

void DatabaseFile::CloseDamaged()
{
    CloseFile(true);
}

void DatabaseFile::CloseFile(bool damaged)
{
    if (!connection_)
        return;
    // Without the opening lock (another process holds it too long) this is not known to be
    // the last close: the file is closed, and the next first opener checks it.
    bool opening = lock_.LockOpening();
    bool last = opening && lock_.TryUseAlone();
    // The last connection to close folds the log into the file and empties it.
    connection_->Close(!damaged);
    connection_.reset();
    if (last && !damaged) {
        FileState state = FileState::Of(path_);
        if (state.logSize <= 0 && state.device == device_ && state.inode == inode_)
            lock_.RecordCleanState(state);
    }
    if (opening)
        lock_.UnlockOpening();
    lock_.Close();
}

void DatabaseFile::Abandon()
{
    if (connection_)
        connection_->Abandon();
    connection_.reset();
    lock_.Close();
}

}  // namespace platform::sqlite
