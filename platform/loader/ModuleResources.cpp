/*
 * Turns a module's resource data into lookup tables. ReadResourceBlob splits the data into raw
 * resources, and each resource is decoded according to its type into a map keyed by name. Only
 * resources that decode are kept in raw_ for Find and List. String blocks are spread into a map
 * from string id to text, and icon groups are resolved against the icon images decoded before
 * them. Every accessor is a const lookup that returns null when nothing matches.
 */
#include "loader/ModuleResources.h"

#include "loader/ResourceDecoding.h"
#include "loader/ResourceFormat.h"

namespace platform {

namespace {

// Decodes the resource into a new object kept under its name; false when it does not decode.
template <class Object>
bool DecodeInto(std::map<ResourceName, std::shared_ptr<const Object>>& objects,
                bool (*decode)(const void*, size_t, Object&), const RawResource& resource)
{
    auto object = std::make_shared<Object>();
    if (!decode(resource.bytes->data(), resource.bytes->size(), *object))
        return false;
    // Storing only after a successful decode keeps a failed resource out of the map; a later
    // resource with the same name replaces an earlier one.
    objects[resource.name] = std::move(object);
    return true;
}

}  // namespace

bool ModuleResources::Load(const void* data, size_t size)
{
    std::vector<RawResource> resources;
    // Decoding goes on even when ReadResourceBlob reports damage; only the result records it.
    bool allValid = ReadResourceBlob(data, size, resources);
    // Icon groups name their images, so the images are decoded first.
    for (int pass = 0; pass < 2; ++pass) {
        for (const RawResource& resource : resources) {
            // Pass 0 takes every type except group icons, and pass 1 takes only group icons, so
            // each group finds its images already in iconImages_.
            if ((resource.type == resfmt::kTypeGroupIcon) != (pass == 1))
                continue;
            if (Decode(resource))
                raw_[{resource.type, resource.name}] = std::make_shared<const RawResource>(resource);
            else
                allValid = false;
        }
    }
    return allValid;
}

// Decodes one resource into its object; false when its bytes are not what its type needs.
bool ModuleResources::Decode(const RawResource& resource)
{
    switch (resource.type) {
    case resfmt::kTypeString:
        return DecodeStrings(resource);
    case resfmt::kTypeMenu:
        return DecodeInto(menus_, DecodeMenuTemplate, resource);
    case resfmt::kTypeAccelerator:
        return DecodeInto(accelerators_, DecodeAcceleratorTable, resource);
    case resfmt::kTypeBitmap:
        return DecodeInto(bitmaps_, DecodeBitmap, resource);
    case resfmt::kTypeIcon:
        return DecodeInto(iconImages_, DecodeIconImage, resource);
    case resfmt::kTypeDialog:
        return DecodeInto(dialogs_, ParseDialogTemplate, resource);
    case resfmt::kTypeGroupIcon:
        return DecodeIconGroupOf(resource);
    default:
        return true;  // kept as raw bytes only
    }
}

bool ModuleResources::DecodeStrings(const RawResource& resource)
{
    std::array<std::u16string, 16> block;
    // Text names and id 0 are refused, because string blocks are numbered from 1.
    if (resource.name.isText || resource.name.id == 0 ||
        !DecodeStringBlock(resource.bytes->data(), resource.bytes->size(), block))
        return false;
    // Block n holds string ids (n - 1) * 16 through (n - 1) * 16 + 15; block 3, for example, holds
    // ids 32 to 47. Empty entries are not stored, so FindString returns null for them.
    DWORD first = (static_cast<DWORD>(resource.name.id) - 1) * 16;
    for (DWORD i = 0; i < 16; ++i) {
        if (!block[i].empty())
            strings_[static_cast<WORD>(first + i)] = block[i];
    }
    return true;
}

bool ModuleResources::DecodeIconGroupOf(const RawResource& resource)
{
    std::vector<WORD> imageIds;
    if (!DecodeIconGroup(resource.bytes->data(), resource.bytes->size(), imageIds))
        return false;
    auto icon = std::make_shared<IconResource>();
    for (WORD id : imageIds) {
        ResourceName imageName;
        imageName.id = id;
        auto image = Lookup(iconImages_, imageName);
        // One missing image fails the whole group, and nothing is stored under its name.
        if (!image)
            return false;
        // The group holds copies of the decoded images.
        icon->images.push_back(*image);
    }
    icons_[resource.name] = icon;
    return true;
}

std::shared_ptr<const RawResource> ModuleResources::Find(WORD type, const ResourceName& name) const
{
    auto found = raw_.find({type, name});
    return found == raw_.end() ? nullptr : found->second;
}

const std::u16string* ModuleResources::FindString(WORD id) const
{
    auto found = strings_.find(id);
    return found == strings_.end() ? nullptr : &found->second;
}

std::shared_ptr<const MenuTemplate> ModuleResources::Menu(const ResourceName& name) const
{
    return Lookup(menus_, name);
}

std::shared_ptr<const AcceleratorTable> ModuleResources::Accelerators(const ResourceName& name) const
{
    return Lookup(accelerators_, name);
}

std::shared_ptr<const ImageResource> ModuleResources::Bitmap(const ResourceName& name) const
{
    return Lookup(bitmaps_, name);
}

std::shared_ptr<const IconResource> ModuleResources::Icon(const ResourceName& name) const
{
    return Lookup(icons_, name);
}

std::shared_ptr<const DialogTemplate> ModuleResources::Dialog(const ResourceName& name) const
{
    return Lookup(dialogs_, name);
}

std::vector<ResourceListing> ModuleResources::List() const
{
    std::vector<ResourceListing> listing;
    // The listing follows raw_'s key order and gives each resource's byte size.
    for (const auto& [key, resource] : raw_)
        listing.push_back({key.first, key.second, resource->bytes->size()});
    return listing;
}

}  // namespace platform
