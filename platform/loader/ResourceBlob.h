// Reading the resource data that vkrc embeds in a module (layout in ResourceFormat.h).
#pragma once

#include "loader/ResourceObjects.h"

#include <memory>
#include <vector>

namespace platform {

// One resource as the data holds it: type, name and a private copy of its bytes.
struct RawResource {
    WORD type = 0;
    ResourceName name;
    std::shared_ptr<const std::vector<BYTE>> bytes;
};

// Copies the resources out of the data. Entries that reach outside it, repeat a type and
// name already read, or have a malformed name are left out, and the result is false; a
// damaged header gives false and no resources at all.
bool ReadResourceBlob(const void* data, size_t size, std::vector<RawResource>& resources);

// The name that a resource function's LPCWSTR stands for: a number (MAKEINTRESOURCEW or
// "#123") or a text compared without case. False for a null or empty name.
bool ResourceNameFrom(LPCWSTR name, ResourceName& result);

}  // namespace platform
