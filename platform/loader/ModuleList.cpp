/*
 * Keeps one process-wide registry of loaded modules behind a recursive mutex. Load canonicalises
 * the path and either adds a reference to the module with that path or opens a new LoadedModule
 * and registers it in the module handle table. Free counts references down and unregisters,
 * forgets and closes the module at zero. The program's own module is created on first use through
 * Get with a null handle, and Free never unloads it. HRSRC handles are cached per module so
 * repeated lookups return the same handle, and they are removed from the table when the module is
 * unloaded.
 */
#include "loader/ModuleList.h"

#include "core/HandleTable.h"
#include "core/LastError.h"
#include "core/WideText.h"
#include "loader/ModuleSearch.h"

#include <climits>
#include <cstdlib>

namespace platform {

namespace {

const TypedHandles<LoadedModule, HMODULE> gModules(HandleKind::Module);
const TypedHandles<ResourceHandleObject, HRSRC> gResourceHandles(HandleKind::Resource);

std::string CanonicalPath(const std::string& path)
{
    char resolved[PATH_MAX];
    // Resolving links and relative parts lets two routes to one file match the same loaded module;
    // when realpath fails, the path is used as given.
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FileNameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ModuleList& ModuleList::Instance()
{
    // Never deleted, so the list stays usable during static destruction.
    static ModuleList* list = new ModuleList();
    return *list;
}

HMODULE ModuleList::Load(const std::string& path)
{
    std::string canonical = CanonicalPath(path);
    std::lock_guard lock(mutex_);
    for (const auto& module : modules_) {
        if (module->Path() == canonical) {
            ++module->references;
            return module->handle;
        }
    }
    // The ELF headers are checked before dlopen, so a file that is not a shared object for this
    // machine fails with ERROR_BAD_FORMAT without the dynamic linker loading it.
    if (!IsLoadableSharedObject(canonical)) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    auto module = std::make_shared<LoadedModule>();
    // Open has already set the last error.
    if (!module->Open(canonical))
        return nullptr;
    module->references = 1;
    module->handle = gModules.Add(module);
    modules_.push_back(module);
    return module->handle;
}

bool ModuleList::Free(HMODULE handle)
{
    std::lock_guard lock(mutex_);
    std::shared_ptr<LoadedModule> module = handle ? gModules.Get(handle) : nullptr;
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    // The program's module ignores reference counts; any other module reaches the teardown below
    // only when its last reference goes.
    if (module->IsProgram() || --module->references > 0)
        return true;
    gModules.Remove(handle);
    ForgetResourceHandles(*module);
    std::erase(modules_, module);
    module->Close();
    return true;
}

std::shared_ptr<LoadedModule> ModuleList::Get(HMODULE handle)
{
    std::lock_guard lock(mutex_);
    return handle ? gModules.Get(handle) : Program();
}

HMODULE ModuleList::FindByFileName(const std::string& fileName)
{
    std::lock_guard lock(mutex_);
    std::u16string wanted = Utf8ToUtf16(fileName);
    for (const auto& module : modules_) {
        if (EqualsIgnoreCase(Utf8ToUtf16(FileNameOf(module->Path())), wanted))
            return module->handle;
    }
    return nullptr;
}

// The program's own module, made on first use; it is never unloaded.
std::shared_ptr<LoadedModule> ModuleList::Program()
{
    if (!program_) {
        program_ = std::make_shared<LoadedModule>();
        program_->OpenProgram();
        program_->references = 1;
        program_->handle = gModules.Add(program_);
    }
    return program_;
}

HRSRC ModuleList::ResourceHandle(LoadedModule& module, const std::shared_ptr<const RawResource>& resource)
{
    std::lock_guard lock(mutex_);
    HRSRC& handle = module.resourceHandles[resource.get()];
    // A cached handle that the table no longer holds is replaced by a fresh one for the same
    // resource.
    if (!handle || !gResourceHandles.IsValid(handle)) {
        auto object = std::make_shared<ResourceHandleObject>();
        object->resource = resource;
        handle = gResourceHandles.Add(object);
    }
    return handle;
}

// A freed module's HRSRCs die with it; handles from LoadResource stay valid.
void ModuleList::ForgetResourceHandles(LoadedModule& module)
{
    for (const auto& [resource, handle] : module.resourceHandles)
        gResourceHandles.Remove(handle);
    module.resourceHandles.clear();
}

}  // namespace platform
