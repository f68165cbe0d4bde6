/*
 * Wraps one sqlite3_stmt. Bind calls fill its parameters, Step records each result code for Done
 * and Result, and the column readers view the current row. A moved-from wrapper holds null: binds
 * on it do nothing and Step fails with SQLITE_MISUSE. The destructor resets the statement and
 * clears its bindings so the statement can be stepped again from the start.
 */
#include "objstore/Statement.h"

#include <sqlite3.h>

namespace platform::objstore {

// The header compares against a literal 101 without including sqlite3.h; this assertion ties that
// literal to SQLITE_DONE.
static_assert(SQLITE_DONE == 101);

Statement::~Statement()
{
    if (statement_) {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
}

Statement& Statement::Bind(int index, LONGLONG value)
{
    if (statement_)
        sqlite3_bind_int64(statement_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::span<const BYTE> bytes)
{
    // A zero-length blob still binds as a blob, not as NULL.
    static const BYTE kEmpty = 0;
    if (statement_)
        sqlite3_bind_blob(statement_, index, bytes.empty() ? &kEmpty : bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_STATIC);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text)
{
    if (statement_)
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return *this;
}

bool Statement::Step()
{
    if (!statement_) {
        result_ = SQLITE_MISUSE;
        return false;
    }
    result_ = sqlite3_step(statement_);
    return result_ == SQLITE_ROW;
}

LONGLONG Statement::Integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

// Text in a blob column (or a blob in a text column) comes back as its bytes; the span is
// valid until the next step.
std::span<const BYTE> Statement::Bytes(int column) const
{
    // The blob is fetched before its size, the order SQLite requires so the size refers to the
    // converted value. NULL and empty values both give an empty span.
    const void* data = sqlite3_column_blob(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    if (!data || size <= 0)
        return {};
    return {static_cast<const BYTE*>(data), static_cast<size_t>(size)};
}

namespace {

std::string_view ColumnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* data = sqlite3_column_text(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    if (!data || size <= 0)
        return {};
    return {reinterpret_cast<const char*>(data), static_cast<size_t>(size)};
}

}  // namespace

std::string_view Statement::Text(int column) const
{
    return ColumnText(statement_, column);
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

}  // namespace platform::objstore
