#include "objstore/Store.h"

#include "objstore/ObjectStore.h"
#include "objstore/StoreSchema.h"
#include "sqlite/ResultCodes.h"

#include "core/Device.h"
#include "core/LastError.h"

#include <atomic>
#include <cstdlib>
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
        std::atexit(CloseAtExit);
        return new Store;  // lives until exit: handles may be closed late
    }();
    return *store;
}

// The last process to close the store folds its log into the file, so the tasks are whole
// in the file on disk and the next start needs no check.
void Store::CloseAtExit()
{
    Store& store = Instance();
    std::lock_guard lock(store.mutex_);
    if (!gForked)
        store.Disconnect();
}

StoreVersion Store::VersionOf(sqlite::Connection& connection) const
{
    static constexpr const char kDataVersion[] = "PRAGMA data_version";
    // A version that cannot be read matches no other, so no cached record is trusted.
    static std::atomic<ULONGLONG> unknown{1ull << 63};
    sqlite::Statement statement = connection.Prepare(kDataVersion);
    ULONGLONG others = statement.Step() ? static_cast<ULONGLONG>(statement.Integer(0)) : unknown++;
    return StoreVersion{Epoch(), others};
}

std::string Store::StorePath(const std::string& deviceDirectory)
{
    return deviceDirectory + "/store.db";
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

void Store::Disconnect()
{
    batch_.reset();
    if (file_)
        file_->Close();
    file_.reset();
}

void Store::Reconnect(const std::string& device)
{
    if (gForked.exchange(false)) {
        if (file_)
            file_->Abandon();
        file_.reset();
        writer_ = 0;
    }
    if (!writer_)
        writer_ = NewWriterId();
    Disconnect();
    ++generation_;
    BumpEpoch();
    device_ = device;
    openError_ = ERROR_PATH_NOT_FOUND;
    if (device.empty())
        return;
    StoreSchema schema;
    sqlite::Verdict verdict;
    file_ = sqlite::DatabaseFile::Open(StorePath(device), StoreSchema::kKind, schema, &verdict);
    openError_ = verdict.error;
}

void Store::Close()
{
    std::lock_guard lock(mutex_);
    Disconnect();
}

DWORD Store::BeginBatch()
{
    Access access = Acquire();
    if (!access.connection)
        return access.error;
    if (batch_)
        return ERROR_INVALID_PARAMETER;
    auto batch = std::make_unique<sqlite::Transaction>(*access.connection, sqlite::Transaction::Kind::Write);
    if (!batch->IsActive())
        return access.Failure();
    batch_ = std::move(batch);
    return ERROR_SUCCESS;
}

DWORD Store::EndBatch(bool commit)
{
    Access access = Acquire();
    if (!batch_)
        return ERROR_INVALID_PARAMETER;
    bool committed = commit && batch_->Commit();
    batch_.reset();
    BumpEpoch();
    return !commit || committed ? ERROR_SUCCESS : access.Failure();
}

// Nothing is folded into a damaged file: the next opening checks it and keeps it aside.
void Store::DropDamaged()
{
    if (file_)
        file_->CloseDamaged();
    file_.reset();
}

Store::Access::~Access()
{
    if (damaged && lock.owns_lock())
        Instance().DropDamaged();
}

DWORD Store::Access::Failure()
{
    if (!connection)
        return error;
    if (sqlite::IsDamage(connection->LastResult()))
        damaged = true;
    return connection->ErrorCode();
}

Store::Access Store::Acquire(Check check)
{
    Access access;
    access.lock = std::unique_lock(mutex_);
    if (!IsDeviceDirectory(device_) || gForked || !file_ || (check == Check::Full && !file_->StillCurrent()))
        Reconnect(DeviceDirectory());
    Fill(access);
    return access;
}

bool Store::Revalidate(Access& access)
{
    if (file_ && file_->StillCurrent())
        return true;
    Reconnect(device_);
    Fill(access);
    return false;
}

void Store::Fill(Access& access)
{
    access.connection = file_ ? &file_->Db() : nullptr;
    access.generation = generation_;
    access.writer = writer_;
    access.error = file_ ? ERROR_SUCCESS : openError_ != ERROR_SUCCESS ? openError_ : ERROR_ACCESS_DENIED;
}

}  // namespace platform::objstore

namespace platform {

void CloseObjectStore()
{
    objstore::Store::Instance().Close();
}

BOOL BeginStoreBatch()
{
    DWORD error = objstore::Store::Instance().BeginBatch();
    SetLastError(error);
    return error == ERROR_SUCCESS;
}

BOOL EndStoreBatch(BOOL commit)
{
    DWORD error = objstore::Store::Instance().EndBatch(commit != FALSE);
    SetLastError(error);
    return error == ERROR_SUCCESS;
}

}  // namespace platform
