// The records a handle read ahead in one query, so that a walk through a database costs
// one SQLite statement per batch instead of one per record (a statement costs far more
// than decoding a record).
//
// Cached records are used only while nothing may have changed: not after a seek, a write by
// this process or a change of another process that the journal poll has seen (the last two
// bump the store's epoch), and not for longer than a few milliseconds, so a walk misses
// another process's change at most as long as if its read had come that much earlier.
#pragma once

#include "core/WinTypes.h"

#include <optional>
#include <span>
#include <vector>

namespace platform::objstore {

class RecordCache {
public:
    static constexpr ULONGLONG kLifetimeMs = 10;

    struct Hit {
        CEOID oid = 0;  // 0: the database has no record at or after the position
        std::span<const BYTE> blob;
    };

    // The first record at or after position, when the cache knows it.
    std::optional<Hit> Find(ULONGLONG position, ULONGLONG epoch, ULONGLONG nowMs) const;

    // Starts a new batch read from position; complete tells that the batch reached the end
    // of the database.
    void Begin(ULONGLONG position, ULONGLONG epoch, ULONGLONG nowMs);
    void Add(CEOID oid, std::span<const BYTE> blob);
    void End(bool complete);
    void Clear() { valid_ = false; }

    // How many records the next batch should ask for: a few at first, more while the
    // reads go on walking forward, so a single read does not fetch a whole database.
    size_t BatchSize() const { return batch_; }
    void ResetBatchSize() { batch_ = kFirstBatch; }

private:
    struct Entry {
        CEOID oid;
        size_t offset;
        size_t size;
    };
    static constexpr size_t kFirstBatch = 8;
    static constexpr size_t kLargestBatch = 1024;

    std::vector<Entry> entries_;
    std::vector<BYTE> bytes_;
    ULONGLONG from_ = 0;
    ULONGLONG epoch_ = 0;
    ULONGLONG filledMs_ = 0;
    bool complete_ = false;
    bool valid_ = false;
    size_t batch_ = kFirstBatch;
};

}  // namespace platform::objstore
