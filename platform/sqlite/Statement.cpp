/*
 * Wraps a prepared SQLite statement. Every binder and Step does nothing when preparation failed,
 * so a chain of calls on an invalid statement ends with Step returning false and Result holding
 * the preparation's error.
 */
#include "sqlite/Statement.h"

#include <sqlite3.h>

#include <cstring>

namespace platform::sqlite {

// kDone repeats SQLITE_DONE so that the header does not need sqlite3.h; this assertion keeps the
// two equal.
static_assert(SQLITE_DONE == 101);

Statement::~Statement()
{
    // Resetting ends the statement's read and releases its lock, and clearing the bindings keeps
    // one borrow's values out of the next. A moved-from statement holds null and does nothing
    // here.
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

// Empty data is bound as an empty blob, never as NULL, so a value of zero bytes is kept as
// such.
Statement& Statement::Bind(int index, std::span<const BYTE> bytes)
{
    if (!statement_)
        return *this;
    if (bytes.empty())
        sqlite3_bind_zeroblob(statement_, index, 0);
    else
        sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text)
{
    if (statement_)
        sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

Statement& Statement::BindName(int index, std::u16string_view name)
{
    // The bytes are the code units in memory order: a name of 3 units binds 6 bytes.
    return Bind(index, std::span<const BYTE>(reinterpret_cast<const BYTE*>(name.data()), name.size() * sizeof(WCHAR)));
}

Statement& Statement::BindNull(int index)
{
    if (statement_)
        sqlite3_bind_null(statement_, index);
    return *this;
}

bool Statement::Step()
{
    if (!statement_)
        return false;
    // The result is kept for Done and Result. SQLITE_DONE returns false here, just as an error
    // does.
    result_ = sqlite3_step(statement_);
    return result_ == SQLITE_ROW;
}

LONGLONG Statement::Integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

std::span<const BYTE> Statement::Bytes(int column) const
{
    const void* data = sqlite3_column_blob(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    // A NULL column or a blob of zero bytes gives an empty span.
    if (!data || size <= 0)
        return {};
    return {static_cast<const BYTE*>(data), static_cast<size_t>(size)};
}

std::string_view Statement::Text(int column) const
{
    const unsigned char* data = sqlite3_column_text(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    if (!data || size <= 0)
        return {};
    return {reinterpret_cast<const char*>(data), static_cast<size_t>(size)};
}

std::u16string Statement::Name(int column) const
{
    std::span<const BYTE> bytes = Bytes(column);
    // The size is rounded down to whole code units: 7 bytes give 3 units.
    std::u16string name(bytes.size() / sizeof(WCHAR), u'\0');
    if (!name.empty())
        std::memcpy(name.data(), bytes.data(), name.size() * sizeof(WCHAR));
    return name;
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

}  // namespace platform::sqlite
