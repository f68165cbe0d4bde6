/*
 * Opens one process's SQLite connection to a device's store.db and runs its SQL. Open takes an
 * exclusive flock on a companion .lock file. OpenOrRepair then opens the file, and Configure
 * switches it to WAL, runs a quick check, creates the tables inside an immediate transaction and
 * probes their columns. A fault that SQLite reports as corruption has the file kept aside once and
 * the open retried. Prepared statements are cached by the address of their SQL text until Close
 * finalizes them.
 */
#include "objstore/StoreConnection.h"

#include "objstore/DamagedStore.h"
#include "objstore/StoreSchema.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::objstore {

namespace {

// Each call waits this long, ten seconds, for another process's lock before SQLite returns
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 10000;

// Extended result codes keep their primary code in the low byte, so masking makes an extended
// corruption code count as SQLITE_CORRUPT.
bool IsDamage(int code)
{
    code &= 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Serialises the opening of a device's store between processes, so that two processes
// finding the same damaged file do not both move files aside.
class OpenLock {
public:
    explicit OpenLock(const std::string& storePath) : fd_(open((storePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        // Blocks until no other process holds the lock, retrying when a signal interrupts the
        // wait; if the lock file cannot be opened, the open goes ahead unlocked.
        if (fd_ >= 0)
            while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    // Closing the descriptor releases the flock, so the lock lasts exactly as long as Open's call
    // to OpenOrRepair.
    ~OpenLock()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    OpenLock(const OpenLock&) = delete;
    OpenLock& operator=(const OpenLock&) = delete;

private:
    int fd_;
};

}  // namespace

std::string StoreConnection::StorePath(const std::string& deviceDirectory)
{
    return deviceDirectory + "/store.db";
}

sqlite3* StoreConnection::OpenFile(const std::string& path, int flags, std::string* error)
{
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // A handle that comes back despite the failure gives a more precise message than the
        // code's generic text, and it is closed either way.
        if (error)
            *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

std::unique_ptr<StoreConnection> StoreConnection::Open(const std::string& deviceDirectory)
{
    std::string path = StorePath(deviceDirectory);
    OpenLock lock(path);
    return OpenOrRepair(path);
}

std::unique_ptr<StoreConnection> StoreConnection::OpenOrRepair(const std::string& path)
{
    // The first pass may find damage and move the file aside; the second opens the path again with
    // CREATE, and any failure there ends the open.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        sqlite3* db = OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &error);
        if (!db) {
            std::fprintf(stderr, "objstore: cannot open the store %s: %s\n", path.c_str(), error.c_str());
            return nullptr;
        }
        std::unique_ptr<StoreConnection> connection(new StoreConnection(db, path));
        std::string damage;
        if (connection->Configure(&damage))
            return connection;
        // Closes the file before it is moved aside.
        connection.reset();
        // Empty damage means the fault was not corruption, for instance a store still locked past
        // the timeout, so the file stays where it is.
        if (damage.empty() || attempt > 0) {
            std::fprintf(stderr, "objstore: cannot use the store %s: %s\n", path.c_str(),
                         damage.empty() ? error.c_str() : damage.c_str());
            return nullptr;
        }
        DamagedStore::KeepAside(path, damage);
    }
    return nullptr;
}

std::unique_ptr<StoreConnection> StoreConnection::OpenExisting(const std::string& path, std::string* error)
{
    sqlite3* db = OpenFile(path, SQLITE_OPEN_READWRITE, error);
    return db ? std::unique_ptr<StoreConnection>(new StoreConnection(db, path)) : nullptr;
}

// Sets the connection up and makes sure the file is a whole store. Returns false; with
// *damage describing the fault when the file itself is bad (as opposed to, say, a store
// that stays locked).
bool StoreConnection::Configure(std::string* damage)
{
    // Only a corruption result fills *damage; any other failure returns false with it empty, which
    // OpenOrRepair treats as a reason to give up rather than to move the file.
    auto failed = [&](const char* what) {
        if (IsDamage(sqlite3_errcode(db_)))
            *damage = what ? std::string(what) + ": " + sqlite3_errmsg(db_) : std::string(sqlite3_errmsg(db_));
        return false;
    };
    if (!Execute("PRAGMA journal_mode=WAL") || !Execute("PRAGMA synchronous=NORMAL"))
        return failed(nullptr);
    {
        Statement check = Prepare("PRAGMA quick_check(1)");
        if (!check.Step())
            return failed("the quick check failed");
        std::string_view verdict = check.Text(0);
        if (verdict != "ok") {
            *damage = "the quick check found: " + std::string(verdict);
            return false;
        }
    }
    // Taking the write lock first makes concurrent openers create the schema one after another.
    if (!Execute("BEGIN IMMEDIATE"))
        return failed("the store cannot be locked");
    bool created = Execute(kCreateSchema);
    if (!created || !Execute("COMMIT")) {
        // The code and message are read before ROLLBACK replaces them with its own result.
        bool damaged = IsDamage(sqlite3_errcode(db_));
        std::string message = sqlite3_errmsg(db_);
        Execute("ROLLBACK");
        if (damaged)
            *damage = "its tables cannot be created: " + message;
        return false;
    }
    Statement probe = Prepare(kProbeSchema);
    // The first column counts next_oid rows, which must be exactly one; this failure always counts
    // as damage.
    if (!probe.Step() || probe.Integer(0) != 1) {
        *damage = "its object-store tables have another shape: " + std::string(sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

StoreConnection::~StoreConnection()
{
    Close();
}

void StoreConnection::Close()
{
    // Statements are finalized first because sqlite3_close will not close a connection that still
    // has unfinalized statements.
    for (auto& [sql, statement] : statements_)
        sqlite3_finalize(statement);
    statements_.clear();
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

// Nulling db_ without finalizing means the destructor's Close touches nothing.
void StoreConnection::Abandon()
{
    statements_.clear();
    db_ = nullptr;
}

Statement StoreConnection::Prepare(const char* sql)
{
    // The lookup is by pointer: equal texts at different addresses get separate statements.
    auto found = statements_.find(sql);
    if (found != statements_.end())
        return Statement(found->second);
    sqlite3_stmt* statement = nullptr;
    // A failed preparation is not cached, so the next call with the same text tries again.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return Statement(nullptr);
    }
    statements_.emplace(sql, statement);
    return Statement(statement);
}

bool StoreConnection::Execute(const char* sql)
{
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

DWORD StoreConnection::ErrorCode() const
{
    // A unique-name violation, for example, gives SQLITE_CONSTRAINT and so ERROR_ALREADY_EXISTS;
    // any code not listed becomes ERROR_WRITE_FAULT.
    switch (sqlite3_errcode(db_) & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return ERROR_SUCCESS;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ERROR_SHARING_VIOLATION;
    case SQLITE_FULL:
        return ERROR_DISK_FULL;
    case SQLITE_NOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ERROR_BADDB;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return ERROR_ACCESS_DENIED;
    case SQLITE_CONSTRAINT:
        return ERROR_ALREADY_EXISTS;
    default:
        return ERROR_WRITE_FAULT;
    }
}

std::string StoreConnection::ErrorMessage() const
{
    return db_ ? sqlite3_errmsg(db_) : "no connection";
}

}  // namespace platform::objstore
