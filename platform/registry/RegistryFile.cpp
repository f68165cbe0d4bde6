/*
 * Checks and creates the tables of a registry file. Check first compares the file's schema objects
 * with kSchema; an empty file passes and is reported as missing. A file that matches then has its
 * format rows read, recording the identity, and must hold all three root keys. Create builds the
 * tables, the format rows and the roots in one write transaction, so a failure part way leaves no
 * half-built registry behind.
 */
#include "registry/RegistryFile.h"

#include "registry/KeyPath.h"
#include "sqlite/Transaction.h"

#include <sys/random.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace platform::registry {

using sqlite::Connection;
using sqlite::Statement;
using sqlite::Verdict;

namespace {

constexpr char kFormatName[] = "varnock-registry";
constexpr char kFormatVersion[] = "1";

// Internal sqlite_ objects are excluded, and ORDER BY name puts the rest in the order of kSchema,
// so CheckTables can compare them position by position.
constexpr const char kObjects[] =
    "SELECT type, name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name";
constexpr const char kFormatRows[] = "SELECT name, value FROM registry_format";
// A registry is whole only when all three root ids are present with parent 0; the count must be
// exactly 3.
constexpr const char kCountRoots[] = "SELECT count(*) FROM keys WHERE parent = 0 AND id IN (?1, ?2, ?3)";
constexpr const char kInsertFormat[] = "INSERT INTO registry_format(name, value) VALUES (?1, ?2)";
constexpr const char kInsertRoot[] = "INSERT INTO keys(id, parent, name, folded) VALUES (?1, 0, ?2, ?3)";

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

// Returns 16 lowercase hex digits made from 8 random bytes; when getrandom yields fewer bytes, the
// time XOR the pid shifted by 32 is used instead.
std::string NewIdentity()
{
    unsigned char bytes[8] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        unsigned long long fallback = static_cast<unsigned long long>(std::time(nullptr)) ^
                                      (static_cast<unsigned long long>(getpid()) << 32);
        std::memcpy(bytes, &fallback, sizeof bytes);
    }
    // Each snprintf writes two digits and a terminator into 3 bytes; the next call overwrites that
    // terminator, and the final one stays at text[16].
    char text[17];
    for (size_t i = 0; i < sizeof bytes; ++i)
        std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
    return text;
}

Verdict Unreadable(int result)
{
    return Verdict::FromResult(result, "cannot be read as a database", false);
}

}  // namespace

// The identity is read only for a file whose tables matched and were not empty; an empty file
// returns a sound verdict with *missing set, so the caller can create it.
Verdict RegistryFile::Check(Connection& db, bool* missing)
{
    bool empty = false;
    Verdict verdict = CheckTables(db, &empty);
    *missing = empty;
    if (!verdict.IsSound() || empty)
        return verdict;
    return ReadIdentity(db);
}

// The file must hold exactly our tables and indexes, or nothing at all.
Verdict RegistryFile::CheckTables(Connection& db, bool* empty)
{
    // Stepping continues after a mismatch, so count reaches the real number of objects and Done
    // can tell the end of the rows from a read error.
    Statement objects = db.Prepare(kObjects);
    const size_t known = sizeof kSchema / sizeof kSchema[0];
    size_t count = 0;
    bool matches = true;
    while (objects.Step()) {
        matches = matches && count < known && objects.Text(0) == kSchema[count].type &&
                  objects.Text(1) == kSchema[count].name && objects.Text(2) == kSchema[count].sql;
        ++count;
    }
    if (!objects.Done())
        return Unreadable(objects.Result());
    *empty = count == 0;
    // Example: a file with four of the five objects has count 4 != known and is damaged, even when
    // all four match.
    if (!*empty && (!matches || count != known))
        return Verdict::Damaged("is not a Varnock registry (its tables differ)");
    return Verdict::Sound();
}

Verdict RegistryFile::ReadIdentity(Connection& db)
{
    std::string format, version;
    identity_.clear();
    Statement rows = db.Prepare(kFormatRows);
    // Unknown names are ignored; a name that appears twice keeps its last value.
    while (rows.Step()) {
        std::string_view name = rows.Text(0);
        if (name == "format")
            format = rows.Text(1);
        else if (name == "version")
            version = rows.Text(1);
        else if (name == "identity")
            identity_ = rows.Text(1);
    }
    if (!rows.Done())
        return Unreadable(rows.Result());
    // A missing identity counts as damage, because handles name keys by this identity.
    if (format != kFormatName || version != kFormatVersion || identity_.empty())
        return Verdict::Damaged("is not a Varnock registry of this version (format '" + format + "', version '" +
                                version + "')");
    Statement roots = db.Prepare(kCountRoots);
    roots.Bind(1, kClassesRootId).Bind(2, kCurrentUserId).Bind(3, kLocalMachineId);
    // A count query always returns one row, so a failed Step means a read error.
    if (!roots.Step())
        return Unreadable(roots.Result());
    if (roots.Integer(0) != 3)
        return Verdict::Damaged("lacks some of its root keys");
    return Verdict::Sound();
}

Verdict RegistryFile::Create(Connection& db)
{
    // Everything below happens in this one transaction, so a file that fails part way keeps none
    // of it.
    sqlite::Transaction transaction(db, sqlite::Transaction::Kind::Write);
    if (!transaction.IsActive())
        return Verdict::FromResult(transaction.BeginResult(), "cannot be written", true);
    // After the first failure, each remaining statement and insert is skipped, so LastResult still
    // holds the error that stopped creation.
    bool created = true;
    for (const SchemaObject& object : kSchema)
        created = created && db.Execute(object.sql);
    std::string identity = NewIdentity();
    const char* const rows[][2] = {{"format", kFormatName}, {"version", kFormatVersion}, {"identity", identity.c_str()}};
    for (const auto& row : rows) {
        if (!created)
            break;
        Statement insert = db.Prepare(kInsertFormat);
        insert.Bind(1, std::string_view(row[0])).Bind(2, std::string_view(row[1])).Step();
        created = insert.Done();
    }
    for (const Root& root : kRoots) {
        if (!created)
            break;
        Statement insert = db.Prepare(kInsertRoot);
        // Each root stores its folded name beside the name, as a key created later would, so
        // lookups under keys_by_name find the roots.
        insert.Bind(1, root.id).BindName(2, root.name).BindName(3, FoldName(root.name)).Step();
        created = insert.Done();
    }
    // A failed commit is reported like a failed statement, with the connection's last result.
    if (!created || !transaction.Commit())
        return Verdict::FromResult(db.LastResult(), "cannot be written", true);
    return Verdict::Sound();
}

}  // namespace platform::registry
