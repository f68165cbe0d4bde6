/*
 * Holds one batch of records read ahead. Begin clears it and records the starting position and
 * store version. Add appends each record's small blob to one shared byte buffer, with an entry
 * giving its offset. End makes the batch usable, and Find then serves positions at or after its
 * start. A batch abandoned partway stays unusable, because Begin clears valid_ and only End sets
 * it.
 */
#include "objstore/RecordCache.h"

#include <algorithm>
#include <iterator>

namespace platform::objstore {

std::optional<RecordCache::Hit> RecordCache::Find(ULONGLONG position, ULONGLONG ownWrites) const
{
    // Positions before the batch start are unknown to it; any write by this process since the
    // batch was read voids it.
    if (!valid_ || ownWrites != version_.ownWrites || position < from_)
        return std::nullopt;
    // A walk asks for the entry after the last one found: that is tried before a search.
    auto found = entries_.begin() + static_cast<std::ptrdiff_t>(std::min(next_, entries_.size()));
    // The hint is used only when it is the first entry at or after position, exactly what
    // lower_bound would find.
    bool follows = found != entries_.end() && found->oid >= position &&
                   (found == entries_.begin() || std::prev(found)->oid < position);
    if (!follows)
        found = std::lower_bound(entries_.begin(), entries_.end(), position,
                                 [](const Entry& entry, ULONGLONG oid) { return entry.oid < oid; });
    next_ = static_cast<size_t>(found - entries_.begin()) + 1;
    if (found == entries_.end()) {
        // Past the last entry, a batch that reached the end of the database answers with no
        // record. Otherwise it cannot tell and misses: a batch from 10 holding 12 and 15 cannot
        // answer a search for 16.
        if (!complete_)
            return std::nullopt;
        return Hit{};
    }
    return Hit{found->oid, std::span<const BYTE>(bytes_).subspan(found->offset, found->size), found->hasLarge};
}

void RecordCache::Check(const StoreVersion& version)
{
    if (version != version_)
        valid_ = false;
}

void RecordCache::Begin(ULONGLONG position, const StoreVersion& version)
{
    // A refill right where the previous batch ended is a walk: the batches grow.
    if (valid_ && !entries_.empty() && position > entries_.back().oid)
        batch_ = std::min(batch_ * 4, kLargestBatch);
    entries_.clear();
    bytes_.clear();
    next_ = 0;
    from_ = position;
    version_ = version;
    complete_ = false;
    // Not usable until End, so reads made while it is being filled miss.
    valid_ = false;
}

void RecordCache::Add(CEOID oid, std::span<const BYTE> small, bool hasLarge)
{
    entries_.push_back(Entry{oid, bytes_.size(), small.size(), hasLarge});
    bytes_.insert(bytes_.end(), small.begin(), small.end());
}

void RecordCache::End(bool complete)
{
    complete_ = complete;
    valid_ = true;
}

}  // namespace platform::objstore
