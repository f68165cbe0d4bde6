// The records a handle read ahead in one query, so that a walk through a database costs
// one SQLite statement per batch instead of one per record (a statement costs far more
// than decoding a record). Only the small properties of each record are held; the large
// ones are fetched for the record that needs them.
//
// A batch is one snapshot of the store: it carries the store's version when it was read
// (this process's own writes, and SQLite's count of the commits of other connections). It
// serves reads for as long as this process has written nothing, and until the change
// journal tells of another process's change (the journal poll of a process that watches the
// store counts as a write of its own: Store::BumpEpoch). A seek and the next batch look at
// the file itself, so they see every change committed before them; the reads that walk
// through one batch see the store as it was when the batch was read.
#pragma once

#include "core/WinTypes.h"

#include <optional>
#include <span>
#include <vector>

namespace platform::objstore {

struct StoreVersion {
    ULONGLONG ownWrites = 0;   // Store::Epoch
    ULONGLONG otherWrites = 0;  // SQLite's data version
    bool operator==(const StoreVersion&) const = default;
};

class RecordCache {
public:
    static constexpr size_t kFirstBatch = 8;
    // A batch of 256 short records takes some 40 KiB, which the allocator keeps reusing; a
    // larger one costs a walk fresh memory and saves little, a statement being cheap by then.
    static constexpr size_t kLargestBatch = 256;

    struct Hit {
        CEOID oid = 0;  // 0: the database has no record at or after the position
        std::span<const BYTE> small;
        bool hasLarge = false;
    };

    // The first record at or after position, when the cache knows it and nothing this
    // process heard of changed since the batch was read.
    std::optional<Hit> Find(ULONGLONG position, ULONGLONG ownWrites) const;
    // Forgets the batch when the store is no longer at the version it was read at.
    void Check(const StoreVersion& version);

    // Starts a new batch read from position; complete tells that the batch reached the end
    // of the database.
    void Begin(ULONGLONG position, const StoreVersion& version);
    void Add(CEOID oid, std::span<const BYTE> small, bool hasLarge);
    void End(bool complete);
    void Clear() { valid_ = false; }

    // How many records the next batch should ask for: a few at first, more while the
    // reads go on walking forward, so a single read does not fetch a whole database.
    size_t BatchSize() const { return batch_; }
    // After a seek: a walk starts with a few records, a seek to one record with that one.
    void ResetBatchSize(size_t first = kFirstBatch) { batch_ = first; }

private:
    struct Entry {
        CEOID oid;
        size_t offset;
        size_t size;
        bool hasLarge;
    };
    std::vector<Entry> entries_;
    std::vector<BYTE> bytes_;
    ULONGLONG from_ = 0;
    // Where the entry after the last one found is.
    mutable size_t next_ = 0;
    StoreVersion version_;
    bool complete_ = false;
    bool valid_ = false;
    size_t batch_ = kFirstBatch;
};

}  // namespace platform::objstore
