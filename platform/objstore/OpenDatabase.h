// What a database handle stands for: one opening of a database, with its own read position.
#pragma once

#include "objstore/PropertyCodec.h"
#include "objstore/RecordCache.h"
#include "objstore/Store.h"

#include <memory>
#include <vector>

namespace platform::objstore {

class OpenDatabase {
public:
    OpenDatabase(CEOID database, DWORD flags, HWND notify, CEPROPID sortProperty, DWORD generation)
        : database_(database), flags_(flags), notify_(notify), sortProperty_(sortProperty), generation_(generation)
    {
    }

    // Adds the opening to the handle table.
    static HANDLE Add(std::shared_ptr<OpenDatabase> database);
    // The opening behind a handle, when the handle is one and belongs to the store that
    // access holds (handles of a device used before are stale). Null with the last error set
    // otherwise.
    static std::shared_ptr<OpenDatabase> Resolve(HANDLE handle, const Store::Access& access);
    static std::shared_ptr<OpenDatabase> Remove(HANDLE handle);

    CEOID Database() const { return database_; }
    bool AutoIncrement() const { return flags_ & CEDB_AUTOINCREMENT; }
    HWND NotifyWindow() const { return notify_; }
    CEPROPID SortProperty() const { return sortProperty_; }

    // Reads start at the first record whose identifier is at least the position, so a
    // position stays meaningful when records around it come and go.
    ULONGLONG Position() const { return position_; }
    void SetPosition(ULONGLONG position) { position_ = position; }
    static constexpr ULONGLONG kEnd = 0x100000000ull;

    RecordCache& Cache() { return cache_; }
    // Scratch space reused between reads, so a walk does not allocate per record.
    std::vector<StoredProperty>& Properties() { return properties_; }
    std::vector<StoredProperty>& Selection() { return selection_; }
    std::vector<BYTE>& LargeBytes() { return large_; }

private:
    CEOID database_;
    DWORD flags_;
    HWND notify_;
    CEPROPID sortProperty_;
    DWORD generation_;
    ULONGLONG position_ = 0;
    RecordCache cache_;
    std::vector<StoredProperty> properties_;
    std::vector<StoredProperty> selection_;
    std::vector<BYTE> large_;
};

}  // namespace platform::objstore
