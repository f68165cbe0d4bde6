#include "loader/LoadedModule.h"

#include "core/LastError.h"
#include "loader/ResourceFormat.h"

#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace platform {

bool LoadedModule::Open(const std::string& path)
{
    path_ = path;
    dlerror();
    library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_) {
        // A library that the module needs but cannot be found is "not found", as on the
        // platform; anything else means the module itself is unusable.
        const char* reason = dlerror();
        bool missingDependency = reason && std::strstr(reason, "cannot open shared object file");
        SetLastError(missingDependency ? ERROR_MOD_NOT_FOUND : ERROR_BAD_FORMAT);
        return false;
    }
    ReadResources();
    return true;
}

bool LoadedModule::OpenProgram()
{
    char exe[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    path_ = length > 0 ? std::string(exe, static_cast<size_t>(length)) : std::string();
    isProgram_ = true;
    library_ = dlopen(nullptr, RTLD_NOW);
    if (library_)
        ReadResources();
    return library_ != nullptr;
}

void LoadedModule::Close()
{
    if (library_ && !isProgram_)
        dlclose(library_);
    library_ = nullptr;
}

// True when address lies in this module's own image rather than in a library it uses.
bool LoadedModule::OwnsAddress(const void* address) const
{
    link_map* own = nullptr;
    void* owner = nullptr;
    Dl_info info {};
    if (dlinfo(library_, RTLD_DI_LINKMAP, &own) != 0 || !own)
        return false;
    return dladdr1(address, &info, &owner, RTLD_DL_LINKMAP) != 0 && owner == own;
}

void* LoadedModule::Symbol(const char* name) const
{
    if (!library_)
        return nullptr;
    void* address = dlsym(library_, name);
    return address && OwnsAddress(address) ? address : nullptr;
}

// Copies the resources out of the module's exported data; its size comes from the symbol
// table, so the data is never read past its end.
void LoadedModule::ReadResources()
{
    void* data = Symbol(resfmt::kSymbol);
    if (!data)
        return;
    Dl_info info {};
    void* entry = nullptr;
    if (!dladdr1(data, &info, &entry, RTLD_DL_SYMENT) || !entry || info.dli_saddr != data)
        return;
    resources_.Load(data, static_cast<const ElfW(Sym)*>(entry)->st_size);
}

}  // namespace platform
