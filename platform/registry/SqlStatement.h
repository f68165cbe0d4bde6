// One prepared SQLite statement, finalized when the object goes. Values are always bound as
// parameters; no statement text is ever built from data.
#pragma once

#include "core/WinTypes.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace platform::registry {

class SqlStatement {
public:
    SqlStatement(sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // The result of preparing: SQLITE_OK, or the error that also every Step returns.
    int PrepareResult() const { return prepareResult_; }

    void BindInt(int index, sqlite3_int64 value);
    void BindBytes(int index, const void* data, size_t size);
    void BindName(int index, std::u16string_view name);
    void BindText(int index, std::string_view text);

    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step();

    sqlite3_int64 ColumnInt(int column);
    std::u16string ColumnName(int column);
    std::string ColumnText(int column);
    // The column's bytes and their count; the bytes stay valid until the next Step.
    const BYTE* ColumnBytes(int column, size_t* size);

private:
    sqlite3_stmt* statement_ = nullptr;
    int prepareResult_ = SQLITE_OK;
};

// Runs statements that take no parameters and return no rows; the first error ends them.
int ExecuteSql(sqlite3* db, const char* sql);

}  // namespace platform::registry
