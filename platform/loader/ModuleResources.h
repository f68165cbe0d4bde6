// The resources of one loaded module: the raw bytes of each, for FindResourceW and
// LoadResource, and their decoded objects. Built once when the module is loaded, from a
// copy of its data, and never changed afterwards.
#pragma once

#include "loader/ResourceBlob.h"

#include <map>
#include <memory>

namespace platform {

class ModuleResources {
public:
    // Reads and decodes the data; a damaged or undecodable resource is left out, a
    // damaged directory leaves the module without resources. False in both cases.
    bool Load(const void* data, size_t size);

    // The raw resource of that type and name, or null.
    std::shared_ptr<const RawResource> Find(WORD type, const ResourceName& name) const;
    const std::u16string* FindString(WORD id) const;

    std::shared_ptr<const MenuTemplate> Menu(const ResourceName& name) const;
    std::shared_ptr<const AcceleratorTable> Accelerators(const ResourceName& name) const;
    std::shared_ptr<const ImageResource> Bitmap(const ResourceName& name) const;
    std::shared_ptr<const IconResource> Icon(const ResourceName& name) const;
    std::shared_ptr<const DialogTemplate> Dialog(const ResourceName& name) const;

    std::vector<ResourceListing> List() const;
    const std::map<WORD, std::u16string>& Strings() const { return strings_; }

private:
    using Key = std::pair<WORD, ResourceName>;

    bool Decode(const RawResource& resource);
    bool DecodeStrings(const RawResource& resource);
    bool DecodeIconGroupOf(const RawResource& resource);

    template <class Object>
    static std::shared_ptr<const Object> Lookup(const std::map<ResourceName, std::shared_ptr<const Object>>& objects,
                                                const ResourceName& name)
    {
        auto found = objects.find(name);
        return found == objects.end() ? nullptr : found->second;
    }

    std::map<Key, std::shared_ptr<const RawResource>> raw_;
    std::map<WORD, std::u16string> strings_;
    std::map<ResourceName, std::shared_ptr<const MenuTemplate>> menus_;
    std::map<ResourceName, std::shared_ptr<const AcceleratorTable>> accelerators_;
    std::map<ResourceName, std::shared_ptr<const ImageResource>> bitmaps_;
    std::map<ResourceName, std::shared_ptr<const ImageResource>> iconImages_;
    std::map<ResourceName, std::shared_ptr<const IconResource>> icons_;
    std::map<ResourceName, std::shared_ptr<const DialogTemplate>> dialogs_;
};

}  // namespace platform
