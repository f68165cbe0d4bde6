// One module of the process: the dynamic linker's handle, its file, its reference count and
// the copies of its resources.
#pragma once

#include "loader/ModuleResources.h"

#include <map>
#include <string>

namespace platform {

class LoadedModule {
public:
    // Opens the file with the dynamic linker (RTLD_NOW | RTLD_LOCAL) and copies its
    // resources. Sets the last error and returns false on failure.
    bool Open(const std::string& path);
    // Stands for the running program itself.
    bool OpenProgram();
    // Closes the dynamic linker's handle; the resource copies stay with whoever holds them.
    void Close();

    // The exported function or variable of this module itself (not of the libraries it
    // uses), or null.
    void* Symbol(const char* name) const;

    const std::string& Path() const { return path_; }
    const ModuleResources& Resources() const { return resources_; }
    bool IsProgram() const { return isProgram_; }

    int references = 0;
    HMODULE handle;
    // The HRSRC given out for each resource, so FindResourceW hands out one per resource.
    std::map<const RawResource*, HRSRC> resourceHandles;

private:
    void ReadResources();
    bool OwnsAddress(const void* address) const;

    std::string path_;
    void* library_ = nullptr;
    bool isProgram_ = false;
    ModuleResources resources_;
};

}  // namespace platform
