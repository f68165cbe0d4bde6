#include "registry/SqlStatement.h"

#include <cstring>

namespace platform::registry {

SqlStatement::SqlStatement(sqlite3* db, const char* sql)
{
    prepareResult_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    if (prepareResult_ == SQLITE_OK && !statement_)
        prepareResult_ = SQLITE_MISUSE;  // an empty statement text
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(statement_);
}

void SqlStatement::BindInt(int index, sqlite3_int64 value)
{
    if (statement_)
        sqlite3_bind_int64(statement_, index, value);
}

// Empty data is bound as an empty blob, never as NULL, so the default value's empty name and
// a value of zero bytes are kept as such.
void SqlStatement::BindBytes(int index, const void* data, size_t size)
{
    if (!statement_)
        return;
    if (size == 0)
        sqlite3_bind_zeroblob(statement_, index, 0);
    else
        sqlite3_bind_blob64(statement_, index, data, size, SQLITE_TRANSIENT);
}

// Names are kept as their UTF-16 code units, so every name, even one with an unpaired
// surrogate, comes back exactly as it was given.
void SqlStatement::BindName(int index, std::u16string_view name)
{
    BindBytes(index, name.data(), name.size() * sizeof(WCHAR));
}

void SqlStatement::BindText(int index, std::string_view text)
{
    if (statement_)
        sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqlStatement::Step()
{
    return statement_ ? sqlite3_step(statement_) : prepareResult_;
}

sqlite3_int64 SqlStatement::ColumnInt(int column)
{
    return sqlite3_column_int64(statement_, column);
}

// A stored name of an odd number of bytes (only a damaged file holds one) loses its last byte.
std::u16string SqlStatement::ColumnName(int column)
{
    size_t size = 0;
    const BYTE* bytes = ColumnBytes(column, &size);
    std::u16string name(size / sizeof(WCHAR), u'\0');
    if (!name.empty())
        std::memcpy(name.data(), bytes, name.size() * sizeof(WCHAR));
    return name;
}

std::string SqlStatement::ColumnText(int column)
{
    const unsigned char* text = sqlite3_column_text(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    return text && size > 0 ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                            : std::string();
}

const BYTE* SqlStatement::ColumnBytes(int column, size_t* size)
{
    const void* bytes = sqlite3_column_blob(statement_, column);
    int count = sqlite3_column_bytes(statement_, column);
    *size = bytes && count > 0 ? static_cast<size_t>(count) : 0;
    return static_cast<const BYTE*>(bytes);
}

int ExecuteSql(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace platform::registry
