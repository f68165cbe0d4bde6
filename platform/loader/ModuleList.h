// The modules of the process, by handle and by file. Loading a module that is already
// loaded counts a reference; freeing the last reference unloads it.
#pragma once

#include "loader/LoadedModule.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class ModuleList {
public:
    static ModuleList& Instance();

    // Loads the module file at path (already found by the search rules), or counts one more
    // reference when it is loaded. Null with the last error set on failure.
    HMODULE Load(const std::string& path);
    bool Free(HMODULE module);
    // The module of a handle; a null handle is the program itself. Null when the handle is
    // not a module.
    std::shared_ptr<LoadedModule> Get(HMODULE module);
    // The loaded module whose file has that name, ignoring case; null when none.
    HMODULE FindByFileName(const std::string& fileName);

    // The resource handle for one resource of a module, the same each time.
    HRSRC ResourceHandle(LoadedModule& module, const std::shared_ptr<const RawResource>& resource);

    // Serialises everything above; recursive, because a module's constructors and
    // destructors may load and free modules themselves.
    std::recursive_mutex& Mutex() { return mutex_; }

private:
    std::shared_ptr<LoadedModule> Program();
    void ForgetResourceHandles(LoadedModule& module);

    std::recursive_mutex mutex_;
    std::vector<std::shared_ptr<LoadedModule>> modules_;
    std::shared_ptr<LoadedModule> program_;
};

// What a resource handle (HRSRC, or the HGLOBAL of LoadResource) stands for; both live
// in the handle table as HandleKind::Resource.
struct ResourceHandleObject {
    std::shared_ptr<const RawResource> resource;
    bool loaded = false;  // true for LoadResource's handles
};

}  // namespace platform
