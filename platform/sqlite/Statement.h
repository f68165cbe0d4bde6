// A prepared SQLite statement borrowed from a connection's cache for one use: binding,
// stepping and reading columns. It is reset when the borrow ends, so the cached statement
// holds no lock between calls. Values are always bound as parameters; no statement text is
// ever built from data.
#pragma once

#include "core/WinTypes.h"

#include <span>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace platform::sqlite {

class Statement {
public:
    // A statement that could not be prepared carries the reason, which every Step returns.
    Statement(sqlite3_stmt* statement, int prepareResult) : statement_(statement), result_(prepareResult) {}
    Statement(Statement&& other) noexcept : statement_(other.statement_), result_(other.result_)
    {
        other.statement_ = nullptr;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool IsValid() const { return statement_ != nullptr; }

    // Parameters count from 1, as in SQL. Bound values are copied.
    Statement& Bind(int index, LONGLONG value);
    Statement& Bind(int index, std::span<const BYTE> bytes);
    Statement& Bind(int index, std::string_view text);
    // A name is kept as the bytes of its UTF-16 code units, so every name, even one with an
    // unpaired surrogate, comes back exactly as it was given.
    Statement& BindName(int index, std::u16string_view name);
    Statement& BindNull(int index);

    // True while a row is available; Done() tells whether the last step ended without an
    // error.
    bool Step();
    bool Done() const { return result_ == kDone; }
    // The SQLite result code of the last step (or of the preparation).
    int Result() const { return result_; }

    LONGLONG Integer(int column) const;
    // Valid until the next step. Text in a blob column (or a blob in a text column) comes
    // back as its bytes.
    std::span<const BYTE> Bytes(int column) const;
    std::string_view Text(int column) const;
    // A name stored by BindName; a stored name of an odd number of bytes (only a damaged
    // file holds one) loses its last byte.
    std::u16string Name(int column) const;
    bool IsNull(int column) const;

private:
    static constexpr int kDone = 101;  // SQLITE_DONE

    sqlite3_stmt* statement_;
    int result_;
};

}  // namespace platform::sqlite
