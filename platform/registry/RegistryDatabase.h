// The process's one connection to the registry file of the current device.
#pragma once

#include "core/WinTypes.h"
#include "sqlite/DatabaseFile.h"

#include <sys/types.h>

#include <memory>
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

    sqlite::Connection& Connection() { return file_->Db(); }
    const std::string& Identity() const { return identity_; }

private:
    RegistryDatabase() = default;
    static void CloseAtExit();

    std::mutex mutex_;
    std::unique_ptr<sqlite::DatabaseFile> file_;
    std::string path_;
    std::string identity_;
    pid_t owner_ = 0;
};

}  // namespace platform::registry
