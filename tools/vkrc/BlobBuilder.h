// Collects a module's resources and lays them out as the data the loader reads
// (platform/loader/ResourceFormat.h).
#pragma once

#include "loader/ResourceObjects.h"
#include "tools/vkrc/ResourceEncoding.h"

#include <map>

namespace vkrc {

class BlobBuilder {
public:
    // Adds a resource; false when one of that type and name is already there.
    bool Add(WORD type, const platform::ResourceName& name, Bytes bytes);
    bool Contains(WORD type, const platform::ResourceName& name) const;
    Bytes Build() const;

private:
    struct Entry {
        WORD type;
        platform::ResourceName name;
        Bytes bytes;
    };
    std::vector<Entry> entries_;
};

}  // namespace vkrc
