#include "objstore/ChangeJournal.h"

#include <ctime>

namespace platform::objstore {

using sqlite::Statement;

namespace {

constexpr const char kAppend[] = "INSERT INTO ce_journal(record, db, kind, writer, at) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char kSince[] =
    "SELECT seq, record, db, kind, writer FROM ce_journal WHERE seq > ?1 ORDER BY seq LIMIT 4096";
constexpr const char kLast[] = "SELECT seq FROM sqlite_sequence WHERE name = 'ce_journal'";
constexpr const char kPrune[] = "DELETE FROM ce_journal WHERE at < ?1";

// Readers poll every few tens of milliseconds while their loop runs; ten minutes leaves room
// for a process that is stopped in a debugger or starved for a while.
constexpr LONGLONG kRetentionSeconds = 600;

// Wall-clock seconds of the host, shared by every process; the device clock may be fixed.
LONGLONG Now()
{
    return static_cast<LONGLONG>(std::time(nullptr));
}

}  // namespace

bool ChangeJournal::Append(CEOID record, CEOID database, UINT kind, ULONGLONG writer)
{
    Statement statement = connection_.Prepare(kAppend);
    statement.Bind(1, record).Bind(2, database).Bind(3, kind).Bind(4, static_cast<LONGLONG>(writer)).Bind(5, Now());
    statement.Step();
    return statement.Done();
}

std::vector<JournalEntry> ChangeJournal::Since(ULONGLONG sequence)
{
    std::vector<JournalEntry> entries;
    Statement statement = connection_.Prepare(kSince);
    statement.Bind(1, static_cast<LONGLONG>(sequence));
    while (statement.Step()) {
        JournalEntry entry;
        entry.sequence = static_cast<ULONGLONG>(statement.Integer(0));
        entry.record = static_cast<CEOID>(statement.Integer(1));
        entry.database = static_cast<CEOID>(statement.Integer(2));
        entry.kind = static_cast<UINT>(statement.Integer(3));
        entry.writer = static_cast<ULONGLONG>(statement.Integer(4));
        entries.push_back(entry);
    }
    return entries;
}

ULONGLONG ChangeJournal::LastSequence()
{
    Statement statement = connection_.Prepare(kLast);
    return statement.Step() ? static_cast<ULONGLONG>(statement.Integer(0)) : 0;
}

bool ChangeJournal::Prune()
{
    Statement statement = connection_.Prepare(kPrune);
    statement.Bind(1, Now() - kRetentionSeconds).Step();
    return statement.Done();
}

}  // namespace platform::objstore
