#include "objstore/StoreSchema.h"

#include "objstore/OidCeiling.h"
#include "sqlite/Transaction.h"

#include <sqlite3.h>

#include <string>

namespace platform::objstore {

using sqlite::Statement;
using sqlite::Verdict;

namespace {

constexpr const char kCountTables[] =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table'"
    " AND name IN ('ce_meta', 'ce_databases', 'ce_records', 'ce_journal')";
constexpr int kTables = 4;

// The first layout, which the store upgrades.
constexpr const char kProbeFirstLayout[] =
    "SELECT (SELECT count(*) FROM ce_meta WHERE key = 'next_oid'),"
    " (SELECT count(*) FROM (SELECT oid, name, type, sort, modified FROM ce_databases LIMIT 1)),"
    " (SELECT count(*) FROM (SELECT oid, db, props FROM ce_records LIMIT 1)),"
    " (SELECT count(*) FROM (SELECT seq, record, db, kind, writer, at FROM ce_journal LIMIT 1))";
constexpr const char kUpgradeFirstLayout[] =
    "ALTER TABLE ce_databases ADD COLUMN records INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE ce_databases ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE ce_records ADD COLUMN large INTEGER;"
    "UPDATE ce_databases SET records = (SELECT count(*) FROM ce_records WHERE db = ce_databases.oid),"
    " bytes = (SELECT total(length(props)) FROM ce_records WHERE db = ce_databases.oid);";
constexpr const char kRaiseNextOid[] = "UPDATE ce_meta SET value = max(value, ?1) WHERE key = 'next_oid'";

// How a probe of the columns came out: a column that is not there fails the preparation with
// a plain error.
enum class Probe { Fits, DoesNotFit, Failed };

Probe RunProbe(sqlite::Connection& db, const char* sql, Verdict* verdict)
{
    Statement probe = db.Prepare(sql);
    if (!probe.IsValid() && probe.Result() == SQLITE_ERROR)
        return Probe::DoesNotFit;
    if (!probe.Step()) {
        *verdict = Verdict::FromResult(probe.Result(), "cannot be read as a database", false);
        return Probe::Failed;
    }
    if (probe.Integer(0) != 1) {
        *verdict = Verdict::Damaged("has no next object identifier");
        return Probe::Failed;
    }
    return Probe::Fits;
}

}  // namespace

// Nothing is written here: opening a sound store, even on a full disk, needs no write.
Verdict StoreSchema::Check(sqlite::Connection& db, bool* missing)
{
    Statement tables = db.Prepare(kCountTables);
    if (!tables.Step())
        return Verdict::FromResult(tables.Result(), "cannot be read as a database", false);
    *missing = tables.Integer(0) != kTables;
    if (*missing)
        return Verdict::Sound();
    Verdict verdict;
    Probe probe = RunProbe(db, kProbeSchema, &verdict);
    if (probe == Probe::DoesNotFit) {
        probe = RunProbe(db, kProbeFirstLayout, &verdict);
        *missing = probe == Probe::Fits;
    }
    if (probe == Probe::DoesNotFit)
        return Verdict::Damaged("has object-store tables of another shape (" + db.ErrorMessage() + ")");
    return verdict;
}

// A new store starts its identifiers above every one handed out on the device before, so
// that a store made after a loss reuses none.
Verdict StoreSchema::Create(sqlite::Connection& db)
{
    sqlite::Transaction transaction(db, sqlite::Transaction::Kind::Write);
    if (!transaction.IsActive())
        return Verdict::FromResult(transaction.BeginResult(), "cannot be written", true);
    Verdict ignored;
    bool made = db.Execute(kCreateSchema);
    if (made && RunProbe(db, kProbeSchema, &ignored) == Probe::DoesNotFit)
        made = db.Execute(kUpgradeFirstLayout);
    if (made) {
        Statement raise = db.Prepare(kRaiseNextOid);
        raise.Bind(1, static_cast<LONGLONG>(OidCeiling(db.FilePath()).Value())).Step();
        made = raise.Done();
    }
    if (!made || !transaction.Commit())
        return Verdict::FromResult(db.LastResult(), "cannot take the object-store tables", true);
    return Verdict::Sound();
}

}  // namespace platform::objstore
