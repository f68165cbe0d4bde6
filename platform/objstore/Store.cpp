#include "objstore/Store.h"

#include "core/Device.h"

#include <atomic>
#include <pthread.h>
#include <sys/random.h>
#include <unistd.h>

namespace platform::objstore {

namespace {

// Set in a child after fork(): the connection it inherited belongs to the parent.
std::atomic<bool> gForked{false};

void MarkForked()
{
    gForked = true;
}

}  // namespace

Store& Store::Instance()
{
    static Store* store = [] {
        pthread_atfork(nullptr, nullptr, MarkForked);
        return new Store;  // lives until exit: handles may be closed late
    }();
    return *store;
}

// Writer identities only have to differ between the processes using one device; a random
// 62-bit number does that without any coordination.
ULONGLONG Store::NewWriterId()
{
    ULONGLONG id = 0;
    if (getrandom(&id, sizeof id, 0) != static_cast<ssize_t>(sizeof id))
        id = (static_cast<ULONGLONG>(getpid()) << 32) ^ static_cast<ULONGLONG>(time(nullptr));
    return (id & 0x3FFFFFFFFFFFFFFFull) | 1;
}

void Store::Reconnect(const std::string& device)
{
    if (gForked.exchange(false)) {
        if (connection_)
            connection_->Abandon();
        writer_ = 0;
    }
    if (!writer_)
        writer_ = NewWriterId();
    connection_.reset();
    ++generation_;
    BumpEpoch();
    device_ = device;
    if (!device.empty())
        connection_ = StoreConnection::Open(device);
}

Store::Access Store::Acquire()
{
    Access access;
    access.lock = std::unique_lock(mutex_);
    std::string device = DeviceDirectory();
    if (device != device_ || gForked || !connection_)
        Reconnect(device);
    access.connection = connection_.get();
    access.generation = generation_;
    access.writer = writer_;
    if (!connection_)
        access.error = device.empty() ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED;
    return access;
}

}  // namespace platform::objstore
