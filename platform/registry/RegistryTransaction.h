// One call's transaction on the registry: holds the process's connection for the call and
// gives it a consistent view (reads) or makes its changes all or nothing (writes).
#pragma once

#include "core/WinTypes.h"
#include "sqlite/Transaction.h"

#include <memory>
#include <mutex>
#include <string>

namespace platform::registry {

class RegistryTransaction {
public:
    enum class Mode { Read, Write };

    explicit RegistryTransaction(Mode mode);
    // Rolls back what was not committed.
    ~RegistryTransaction();
    RegistryTransaction(const RegistryTransaction&) = delete;
    RegistryTransaction& operator=(const RegistryTransaction&) = delete;

    // ERROR_SUCCESS when the transaction runs; otherwise why it could not begin.
    LONG Status() const { return status_; }
    bool Writing() const { return mode_ == Mode::Write; }

    sqlite::Connection& Db() const;
    const std::string& Identity() const;

    LONG Commit();
    // The error code for a failed statement; a result that says the file is damaged ends the
    // connection, so that the next call checks the file.
    LONG Fail(int result);

private:
    std::unique_lock<std::mutex> lock_;
    Mode mode_;
    LONG status_ = ERROR_SUCCESS;
    std::unique_ptr<sqlite::Transaction> transaction_;
    int damage_ = 0;
};

}  // namespace platform::registry
