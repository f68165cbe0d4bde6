#include "registry/RegistryFile.h"

#include "registry/DamagedFile.h"
#include "registry/KeyPath.h"
#include "registry/SqlStatement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace platform::registry {

namespace {

constexpr char kFormatName[] = "varnock-registry";
constexpr char kFormatVersion[] = "1";

struct SchemaObject {
    const char* type;
    const char* name;
    const char* sql;
};

// The tables and indexes of a registry, sorted by name as the schema check reads them back.
// Names are stored as the bytes of their UTF-16 code units; "folded" is the name in the form
// in which it is compared (KeyPath.h). AUTOINCREMENT keeps a deleted key's identifier from
// being given to a new key, so a handle of the deleted key never reaches the new one.
const SchemaObject kSchema[] = {
    {"table", "key_values",
     "CREATE TABLE key_values(id INTEGER PRIMARY KEY AUTOINCREMENT, key_id INTEGER NOT NULL, "
     "name BLOB NOT NULL, folded BLOB NOT NULL, "
     "type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 4294967295), data BLOB NOT NULL) STRICT"},
    {"index", "key_values_by_name", "CREATE UNIQUE INDEX key_values_by_name ON key_values(key_id, folded)"},
    {"table", "keys",
     "CREATE TABLE keys(id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER NOT NULL, "
     "name BLOB NOT NULL, folded BLOB NOT NULL) STRICT"},
    {"index", "keys_by_name", "CREATE UNIQUE INDEX keys_by_name ON keys(parent, folded)"},
    {"table", "registry_format", "CREATE TABLE registry_format(name TEXT PRIMARY KEY, value TEXT NOT NULL) STRICT"},
};

struct Root {
    KeyId id;
    const char16_t* name;
};
const Root kRoots[] = {
    {kClassesRootId, u"HKEY_CLASSES_ROOT"},
    {kCurrentUserId, u"HKEY_CURRENT_USER"},
    {kLocalMachineId, u"HKEY_LOCAL_MACHINE"},
};

// Serialises the opening of one registry file among the processes of the device, so that
// only one of them decides that a file is damaged and moves it aside, and none opens a file
// that another is creating or moving.
class OpenLock {
public:
    explicit OpenLock(const std::string& path)
    {
        fd_ = ::open((path + "-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ >= 0)
            flock(fd_, LOCK_EX);
    }
    ~OpenLock()
    {
        if (fd_ >= 0)
            ::close(fd_);  // releases the lock
    }
    OpenLock(const OpenLock&) = delete;
    OpenLock& operator=(const OpenLock&) = delete;

private:
    int fd_ = -1;
};

bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

off_t FileSize(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_size : 0;
}

// SQLite deletes the WAL file by its name when the last connection closes. When another
// process has meanwhile moved this file aside and started a new registry under the same
// name, that name is the new registry's WAL; so the WAL is kept (emptied, through its open
// descriptor) instead.
void KeepWalOnClose(sqlite3* db)
{
    int keep = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    ExecuteSql(db, "PRAGMA journal_size_limit=1048576");
}

std::string NewIdentity()
{
    unsigned char bytes[8] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        unsigned long long fallback = static_cast<unsigned long long>(std::time(nullptr)) ^
                                      (static_cast<unsigned long long>(getpid()) << 32);
        std::memcpy(bytes, &fallback, sizeof bytes);
    }
    char text[17];
    for (size_t i = 0; i < sizeof bytes; ++i)
        std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
    return text;
}

int SetPragma(sqlite3* db, const char* sql, const char* expected)
{
    SqlStatement pragma(db, sql);
    int result = pragma.Step();
    if (result != SQLITE_ROW)
        return result == SQLITE_DONE ? SQLITE_OK : result;
    return sqlite3_stricmp(pragma.ColumnText(0).c_str(), expected) == 0 ? SQLITE_OK : SQLITE_BUSY;
}

}  // namespace

bool IsDamageResult(int result)
{
    int primary = result & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

LONG ErrorFromSqlite(int result, bool writing)
{
    switch (result & 0xFF) {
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
        return ERROR_OUTOFMEMORY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return ERROR_BADDB;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
        return ERROR_ACCESS_DENIED;
    default:
        return writing ? ERROR_CANTWRITE : ERROR_CANTREAD;
    }
}

sqlite3* RegistryFile::Open(const std::string& path, std::string* identity, LONG* error)
{
    OpenLock lock(path);
    // Two rounds suffice: after a damaged file is moved aside the second round starts afresh;
    // the third is there for a file that another program drops in between.
    for (int round = 0; round < 3; ++round) {
        sqlite3* db = nullptr;
        std::string reason;
        Verdict verdict = OpenAndCheck(path, &db, identity, &reason, error);
        if (verdict == Verdict::Sound)
            return db;
        // Closing must not fold the WAL into a file that is to be kept as it is.
        if (db)
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        if (verdict == Verdict::Failed)
            return nullptr;
        if (!MoveDamagedFileAside(path, reason)) {
            *error = ERROR_BADDB;
            return nullptr;
        }
    }
    *error = ERROR_BADDB;
    return nullptr;
}

RegistryFile::Verdict RegistryFile::OpenAndCheck(const std::string& path, sqlite3** db, std::string* identity,
                                                 std::string* reason, LONG* error)
{
    if (!Exists(path) && (FileSize(path + "-wal") > 0 || FileSize(path + "-journal") > 0)) {
        *reason = "is missing while its journal files remain";
        return Verdict::Damaged;
    }
    Verdict verdict = CheckHeader(path, reason);
    if (verdict != Verdict::Sound)
        return verdict;
    int result = sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK)
        return Classify(result, "cannot be opened as a database", reason, error);
    sqlite3_extended_result_codes(*db, 1);
    sqlite3_busy_timeout(*db, kBusyTimeoutMs);
    KeepWalOnClose(*db);
    verdict = CheckIntegrity(*db, reason, error);
    if (verdict != Verdict::Sound)
        return verdict;
    bool empty = false;
    verdict = CheckSchema(*db, &empty, reason, error);
    if (verdict != Verdict::Sound)
        return verdict;
    result = SetPragma(*db, "PRAGMA journal_mode=WAL", "wal");
    if (result == SQLITE_OK)
        result = ExecuteSql(*db, "PRAGMA synchronous=FULL");
    if (result != SQLITE_OK)
        return Classify(result, "cannot be switched to write-ahead logging", reason, error);
    if (empty && (verdict = CreateSchema(*db, error)) != Verdict::Sound)
        return verdict;
    return ReadIdentity(*db, identity, reason, error);
}

// An empty file is a registry not yet written; anything else must begin with SQLite's header.
RegistryFile::Verdict RegistryFile::CheckHeader(const std::string& path, std::string* reason)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return Verdict::Sound;
    if (!S_ISREG(info.st_mode)) {
        *reason = "is not a regular file";
        return Verdict::Damaged;
    }
    if (info.st_size == 0)
        return Verdict::Sound;
    static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char header[sizeof kHeader] = {};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Verdict::Sound;  // SQLite's own open reports why
    ssize_t got = ::read(fd, header, sizeof header);
    ::close(fd);
    if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header, kHeader, sizeof header) != 0) {
        *reason = "is not an SQLite database";
        return Verdict::Damaged;
    }
    return Verdict::Sound;
}

RegistryFile::Verdict RegistryFile::CheckIntegrity(sqlite3* db, std::string* reason, LONG* error)
{
    SqlStatement check(db, "PRAGMA integrity_check(1)");
    int result = check.Step();
    if (result == SQLITE_ROW && check.ColumnText(0) != "ok") {
        *reason = "fails the integrity check (" + check.ColumnText(0) + ")";
        return Verdict::Damaged;
    }
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        return Classify(result, "cannot be read as a database", reason, error);
    return Verdict::Sound;
}

// The file must hold exactly our tables and indexes, or nothing at all.
RegistryFile::Verdict RegistryFile::CheckSchema(sqlite3* db, bool* empty, std::string* reason, LONG* error)
{
    SqlStatement objects(db,
                         "SELECT type, name, sql FROM sqlite_schema "
                         "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    size_t count = 0;
    bool matches = true;
    int result;
    while ((result = objects.Step()) == SQLITE_ROW) {
        const size_t known = sizeof kSchema / sizeof kSchema[0];
        matches = matches && count < known && objects.ColumnText(0) == kSchema[count].type &&
                  objects.ColumnText(1) == kSchema[count].name && objects.ColumnText(2) == kSchema[count].sql;
        ++count;
    }
    if (result != SQLITE_DONE)
        return Classify(result, "cannot be read as a database", reason, error);
    *empty = count == 0;
    if (!*empty && (!matches || count != sizeof kSchema / sizeof kSchema[0])) {
        *reason = "is not a Varnock registry (its tables differ)";
        return Verdict::Damaged;
    }
    return Verdict::Sound;
}

RegistryFile::Verdict RegistryFile::ReadIdentity(sqlite3* db, std::string* identity, std::string* reason,
                                                 LONG* error)
{
    std::string format, version;
    identity->clear();
    SqlStatement rows(db, "SELECT name, value FROM registry_format");
    int result;
    while ((result = rows.Step()) == SQLITE_ROW) {
        std::string name = rows.ColumnText(0);
        if (name == "format")
            format = rows.ColumnText(1);
        else if (name == "version")
            version = rows.ColumnText(1);
        else if (name == "identity")
            *identity = rows.ColumnText(1);
    }
    if (result != SQLITE_DONE)
        return Classify(result, "cannot be read as a database", reason, error);
    if (format != kFormatName || version != kFormatVersion || identity->empty()) {
        *reason = "is not a Varnock registry of this version (format '" + format + "', version '" + version + "')";
        return Verdict::Damaged;
    }
    SqlStatement roots(db, "SELECT count(*) FROM keys WHERE parent = 0 AND id IN (?1, ?2, ?3)");
    roots.BindInt(1, kClassesRootId);
    roots.BindInt(2, kCurrentUserId);
    roots.BindInt(3, kLocalMachineId);
    result = roots.Step();
    if (result != SQLITE_ROW)
        return Classify(result, "cannot be read as a database", reason, error);
    if (roots.ColumnInt(0) != 3) {
        *reason = "lacks some of its root keys";
        return Verdict::Damaged;
    }
    return Verdict::Sound;
}

RegistryFile::Verdict RegistryFile::CreateSchema(sqlite3* db, LONG* error)
{
    int result = ExecuteSql(db, "BEGIN IMMEDIATE");
    for (const SchemaObject& object : kSchema) {
        if (result == SQLITE_OK)
            result = ExecuteSql(db, object.sql);
    }
    std::string identity = NewIdentity();
    const char* const rows[][2] = {{"format", kFormatName}, {"version", kFormatVersion}, {"identity", identity.c_str()}};
    for (const auto& row : rows) {
        if (result != SQLITE_OK)
            break;
        SqlStatement insert(db, "INSERT INTO registry_format(name, value) VALUES (?1, ?2)");
        insert.BindText(1, row[0]);
        insert.BindText(2, row[1]);
        result = insert.Step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    }
    for (const Root& root : kRoots) {
        if (result != SQLITE_OK)
            break;
        SqlStatement insert(db, "INSERT INTO keys(id, parent, name, folded) VALUES (?1, 0, ?2, ?3)");
        insert.BindInt(1, root.id);
        insert.BindName(2, root.name);
        insert.BindName(3, FoldName(root.name));
        result = insert.Step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    }
    if (result == SQLITE_OK)
        result = ExecuteSql(db, "COMMIT");
    if (result != SQLITE_OK) {
        ExecuteSql(db, "ROLLBACK");
        *error = ErrorFromSqlite(result, true);
        return Verdict::Failed;
    }
    return Verdict::Sound;
}

RegistryFile::Verdict RegistryFile::Classify(int result, const char* what, std::string* reason, LONG* error)
{
    if (IsDamageResult(result)) {
        *reason = what;
        return Verdict::Damaged;
    }
    *error = ErrorFromSqlite(result, false);
    return Verdict::Failed;
}

}  // namespace platform::registry
