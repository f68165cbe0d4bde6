#include "objstore/RecordCache.h"

#include <algorithm>

namespace platform::objstore {

std::optional<RecordCache::Hit> RecordCache::Find(ULONGLONG position, ULONGLONG epoch, ULONGLONG nowMs) const
{
    if (!valid_ || epoch != epoch_ || nowMs - filledMs_ > kLifetimeMs || position < from_)
        return std::nullopt;
    auto found = std::lower_bound(entries_.begin(), entries_.end(), position,
                                  [](const Entry& entry, ULONGLONG oid) { return entry.oid < oid; });
    if (found == entries_.end()) {
        if (!complete_)
            return std::nullopt;
        return Hit{};
    }
    return Hit{found->oid, std::span<const BYTE>(bytes_).subspan(found->offset, found->size)};
}

void RecordCache::Begin(ULONGLONG position, ULONGLONG epoch, ULONGLONG nowMs)
{
    // A refill right where the previous batch ended is a walk: the batches grow.
    if (valid_ && !entries_.empty() && position > entries_.back().oid)
        batch_ = std::min(batch_ * 4, kLargestBatch);
    entries_.clear();
    bytes_.clear();
    from_ = position;
    epoch_ = epoch;
    filledMs_ = nowMs;
    complete_ = false;
    valid_ = false;
}

void RecordCache::Add(CEOID oid, std::span<const BYTE> blob)
{
    entries_.push_back(Entry{oid, bytes_.size(), blob.size()});
    bytes_.insert(bytes_.end(), blob.begin(), blob.end());
}

void RecordCache::End(bool complete)
{
    complete_ = complete;
    valid_ = true;
}

}  // namespace platform::objstore
