// The process's one connection to the registry file of the current device.
#pragma once

#include "core/WinTypes.h"

#include <sqlite3.h>
#include <sys/types.h>

#include <mutex>
#include <string>

namespace platform::registry {

class RegistryDatabase {
public:
    static RegistryDatabase& Instance();

    // Held around every use of the connection.
    std::mutex& Mutex() { return mutex_; }

    // Makes sure the connection is open on the registry file of the current device
    // directory, opening it again when the directory changed, when the file was replaced by
    // another (moved aside by another process, say), or in a child after fork.
    LONG Use();
    void Close();
    // Closes the connection after a result that says the file is damaged, so that the next
    // use checks the file again and moves it aside.
    void NoteResult(int result);

    sqlite3* Connection() const { return db_; }
    const std::string& Identity() const { return identity_; }

private:
    RegistryDatabase() = default;
    bool StillCurrent(const std::string& path) const;

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string path_;
    std::string identity_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    pid_t owner_ = 0;
};

}  // namespace platform::registry
