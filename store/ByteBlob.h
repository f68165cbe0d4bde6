// An owned byte buffer laid out like the object store's CEBLOB (count, then pointer), so
// the bytes can be handed to the store without a copy.
#pragma once

#include "objstore/ObjectStore.h"

class ByteBlob {
public:
    ByteBlob() = default;
    ByteBlob(const ByteBlob& other);
    ~ByteBlob();
    ByteBlob& operator=(const ByteBlob& other);

    // A failed allocation leaves the blob empty.
    void Assign(const ByteBlob& other);
    void Assign(const CEBLOB& source);
    void Clear();
    // Shares the buffer; for passing the bytes to the store only.
    CEBLOB AsCeBlob() const { return CEBLOB{size, data}; }

    bool SameBytes(const ByteBlob& other) const;

    DWORD size = 0;
    BYTE* data = nullptr;
};

static_assert(sizeof(ByteBlob) == sizeof(CEBLOB));
