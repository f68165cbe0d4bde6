// A prepared SQLite statement borrowed from a connection's cache for one use: binding,
// stepping and reading columns. It is reset when the borrow ends, so the cached statement
// holds no read lock between calls.
#pragma once

#include "core/WinTypes.h"

#include <span>
#include <string_view>

struct sqlite3_stmt;

namespace platform::objstore {

class Statement {
public:
    explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
    Statement(Statement&& other) noexcept : statement_(other.statement_) { other.statement_ = nullptr; }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool IsValid() const { return statement_ != nullptr; }

    // Parameters count from 1, as in SQL.
    Statement& Bind(int index, LONGLONG value);
    Statement& Bind(int index, std::span<const BYTE> bytes);
    Statement& Bind(int index, std::string_view text);

    // True while a row is available; Done() tells whether the last step ended without
    // an error.
    bool Step();
    bool Done() const { return result_ == kDone; }
    // The SQLite result code of the last step.
    int Result() const { return result_; }

    LONGLONG Integer(int column) const;
    std::span<const BYTE> Bytes(int column) const;
    std::string_view Text(int column) const;
    bool IsNull(int column) const;

private:
    static constexpr int kDone = 101;  // SQLITE_DONE

    sqlite3_stmt* statement_;
    int result_ = 0;
};

}  // namespace platform::objstore
