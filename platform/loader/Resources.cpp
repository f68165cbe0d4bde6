/*
 * Serves the resource functions from the resources that ModuleList keeps for each loaded module.
 * FindResourceW turns the name into a key, finds the typed resource and gets its HRSRC from
 * ModuleList. LoadResource wraps that resource in a second handle object marked loaded, which
 * LockResource and FreeResource accept. The platform Find functions skip handles and return
 * decoded objects from ModuleResources accessors.
 */
#include "loader/Resources.h"

#include "core/HandleTable.h"
#include "core/LastError.h"
#include "core/WideText.h"
#include "loader/ModuleList.h"
#include "loader/ResourceObjects.h"

#include <algorithm>

namespace {

using platform::ModuleList;
using platform::ResourceHandleObject;

// Both views use the same handle kind, so the loaded flag is what tells an HRSRC object from an
// HGLOBAL one; FoundResource and LoadedResource each refuse the other kind.
const platform::TypedHandles<ResourceHandleObject, HRSRC> gFound(platform::HandleKind::Resource);
const platform::TypedHandles<ResourceHandleObject, HGLOBAL> gLoaded(platform::HandleKind::Resource);

std::shared_ptr<ResourceHandleObject> FoundResource(HRSRC handle)
{
    auto object = gFound.Get(handle);
    return object && !object->loaded ? object : nullptr;
}

std::shared_ptr<ResourceHandleObject> LoadedResource(HGLOBAL handle)
{
    auto object = gLoaded.Get(handle);
    return object && object->loaded ? object : nullptr;
}

// Runs lookup on the module's resources under a name; null for a bad module or name.
template <class Object, class Lookup>
std::shared_ptr<const Object> FindDecoded(HMODULE module, LPCWSTR name, Lookup lookup)
{
    platform::ResourceName key;
    auto loaded = ModuleList::Instance().Get(module);
    if (!loaded || !name || !platform::ResourceNameFrom(name, key))
        return nullptr;
    return lookup(loaded->Resources(), key);
}

}  // namespace

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size)
{
    if (!buffer || size < 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Cleared first, so every failure below leaves the empty text in the buffer.
    buffer[0] = 0;
    auto module = ModuleList::Instance().Get(instance);
    // An id above 0xFFFF is treated as not found rather than cut down to a WORD.
    const std::u16string* text = module && id <= 0xFFFF ? module->Resources().FindString(static_cast<WORD>(id)) : nullptr;
    if (!text) {
        SetLastError(module ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_INVALID_HANDLE);
        return 0;
    }
    // Leaves room for the terminator: with size 5 and the text "Hello world", 4 characters are
    // copied, buffer[4] is 0 and 4 is returned.
    size_t count = std::min(text->size(), static_cast<size_t>(size - 1));
    std::copy_n(text->data(), count, buffer);
    buffer[count] = 0;
    return static_cast<int>(count);
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    auto loaded = ModuleList::Instance().Get(module);
    if (!loaded) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    platform::ResourceName key;
    // Only numeric types are looked up, so a text type fails here, as does a null or unusable
    // name, all with the same error.
    if (!name || !type || !IS_INTRESOURCE(type) || !platform::ResourceNameFrom(name, key)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    WORD typeId = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(type));
    auto resource = loaded->Resources().Find(typeId, key);
    if (!resource) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return ModuleList::Instance().ResourceHandle(*loaded, resource);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    auto found = FoundResource(resource);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A separate object marked loaded refers to the same resource record as the found handle; each
    // call adds a new handle object.
    auto loaded = std::make_shared<ResourceHandleObject>();
    loaded->resource = found->resource;
    loaded->loaded = true;
    return gLoaded.Add(loaded);
}

const void* LockResource(HGLOBAL loaded)
{
    auto object = LoadedResource(loaded);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return object->resource->bytes->data();
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    // Takes the HRSRC, not the HGLOBAL; a loaded handle is refused.
    auto found = FoundResource(resource);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return static_cast<DWORD>(found->resource->bytes->size());
}

BOOL FreeResource(HGLOBAL loaded)
{
    // The result follows the platform's inverted convention: TRUE reports an unknown or already
    // removed handle, FALSE a released one.
    if (!LoadedResource(loaded)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return TRUE;
    }
    gLoaded.Remove(loaded);
    return FALSE;
}

namespace platform {

// The lambda picks the menu accessor of ModuleResources; the other Find functions differ only in
// the accessor they call.
std::shared_ptr<const MenuTemplate> FindMenuTemplate(HMODULE module, LPCWSTR name)
{
    return FindDecoded<MenuTemplate>(module, name, [](const ModuleResources& r, const ResourceName& n) { return r.Menu(n); });
}

std::shared_ptr<const AcceleratorTable> FindAcceleratorTable(HMODULE module, LPCWSTR name)
{
    return FindDecoded<AcceleratorTable>(module, name,
                                         [](const ModuleResources& r, const ResourceName& n) { return r.Accelerators(n); });
}

std::shared_ptr<const ImageResource> FindBitmapResource(HMODULE module, LPCWSTR name)
{
    return FindDecoded<ImageResource>(module, name, [](const ModuleResources& r, const ResourceName& n) { return r.Bitmap(n); });
}

std::shared_ptr<const IconResource> FindIconResource(HMODULE module, LPCWSTR name)
{
    return FindDecoded<IconResource>(module, name, [](const ModuleResources& r, const ResourceName& n) { return r.Icon(n); });
}

std::shared_ptr<const DialogTemplate> FindDialogTemplate(HMODULE module, LPCWSTR name)
{
    return FindDecoded<DialogTemplate>(module, name, [](const ModuleResources& r, const ResourceName& n) { return r.Dialog(n); });
}

std::vector<ResourceListing> ListResources(HMODULE module)
{
    auto loaded = ModuleList::Instance().Get(module);
    // An unknown module gives an empty listing, and no last error is set.
    return loaded ? loaded->Resources().List() : std::vector<ResourceListing>();
}

std::map<WORD, std::u16string> ListStrings(HMODULE module)
{
    auto loaded = ModuleList::Instance().Get(module);
    return loaded ? loaded->Resources().Strings() : std::map<WORD, std::u16string>();
}

}  // namespace platform
