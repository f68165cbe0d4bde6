// The process's state of the object model: which threads are initialised and which
// server modules are loaded. Internal to the library; programs use the Co* calls.
#pragma once

#include "com/ComTypes.h"

#include <mutex>
#include <string>
#include <vector>

class ComRuntime {
public:
    static ComRuntime& Instance();

    HRESULT InitializeThread(DWORD model);
    // Returns false when the thread was not initialised.
    bool UninitializeThread();
    bool ThreadInitialized() const;

    // The loaded module of that name, loading it on first use.
    HRESULT ServerModule(const std::u16string& name, HMODULE* module);
    // Unloads the modules whose DllCanUnloadNow says S_OK.
    void FreeUnusedModules();

private:
    struct LoadedModule {
        std::u16string name;
        HMODULE module;
    };

    void FreeAllModules();

    std::mutex mutex_;
    int initializedThreads_ = 0;
    std::vector<LoadedModule> modules_;
};
