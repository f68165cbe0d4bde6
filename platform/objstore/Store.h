// This process's use of the store: the file of the current device (reopened when the device
// directory changes, when another process moved the file aside, or in a child after fork()),
// the lock that serialises the threads of the process on it, and the process's writer
// identity in the journal.
#pragma once

#include "objstore/RecordCache.h"
#include "sqlite/DatabaseFile.h"
#include "sqlite/Transaction.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace platform::objstore {

class Store {
public:
    static Store& Instance();

    // The store locked for one call. connection is null, with the reason in error, when the
    // device's store cannot be opened.
    struct Access {
        Access() = default;
        Access(Access&&) = default;
        // Drops a connection that a call found damaged, once the call is done with it.
        ~Access();

        // The error code of the connection's last failure. A failure that says the file is
        // damaged drops the connection when the call ends, so the next call checks the file.
        DWORD Failure();

        std::unique_lock<std::mutex> lock;
        sqlite::Connection* connection = nullptr;
        // Changes each time another connection replaces the previous one, so a handle opened
        // on an earlier device can tell that it is stale.
        DWORD generation = 0;
        ULONGLONG writer = 0;
        DWORD error = ERROR_SUCCESS;
        bool damaged = false;
    };
    // Checks that the file is still the one at the store's path (another process may have
    // moved it aside) unless the call may be served from memory alone (Light); such a call
    // checks with Revalidate before it reads the file.
    enum class Check { Full, Light };
    Access Acquire(Check check = Check::Full);
    // For a Light access that must read the file after all: false when the file was
    // replaced, which makes the connection new and every handle stale.
    bool Revalidate(Access& access);

    // Rises whenever records may have changed in a way this process must see at once (its
    // own writes, other processes' changes found in the journal, another device), so read
    // caches know to read again.
    ULONGLONG Epoch() const { return epoch_.load(std::memory_order_acquire); }
    void BumpEpoch() { epoch_.fetch_add(1, std::memory_order_acq_rel); }
    // With the store locked: the store as this process sees it now, counting its own writes
    // and the commits of every other connection (this reads the file).
    StoreVersion VersionOf(sqlite::Connection& connection) const;

    // Closes the connection (CloseObjectStore).
    void Close();
    // BeginStoreBatch and EndStoreBatch.
    DWORD BeginBatch();
    DWORD EndBatch(bool commit);

    static std::string StorePath(const std::string& deviceDirectory);

private:
    Store() = default;
    void Reconnect(const std::string& device);
    void Disconnect();
    void DropDamaged();
    void Fill(Access& access);
    static ULONGLONG NewWriterId();
    static void CloseAtExit();

    std::mutex mutex_;
    std::unique_ptr<sqlite::DatabaseFile> file_;
    std::unique_ptr<sqlite::Transaction> batch_;
    std::string device_;
    std::atomic<ULONGLONG> epoch_{1};
    DWORD generation_ = 0;
    DWORD openError_ = ERROR_SUCCESS;
    ULONGLONG writer_ = 0;
};

}  // namespace platform::objstore
