#include "com/ComRuntime.h"

#include "com/IClassFactory.h"
#include "core/WideText.h"
#include "loader/Loader.h"

namespace {

// Each thread counts its own initialisations and remembers the model of the first.
struct ThreadState {
    int count = 0;
    DWORD model = COINIT_MULTITHREADED;
};
thread_local ThreadState tThread;

std::u16string Lowered(const std::u16string& text)
{
    std::u16string result = text;
    for (char16_t& ch : result)
        ch = towlower(ch);
    return result;
}

}  // namespace

ComRuntime& ComRuntime::Instance()
{
    static ComRuntime runtime;
    return runtime;
}

// The first initialisation of a thread makes it count among the process's initialised
// threads; while any thread is initialised, loaded server modules stay loaded.
HRESULT ComRuntime::InitializeThread(DWORD model)
{
    bool apartment = (model & COINIT_APARTMENTTHREADED) != 0;
    if (tThread.count > 0) {
        if (((tThread.model & COINIT_APARTMENTTHREADED) != 0) != apartment)
            return RPC_E_CHANGED_MODE;
        ++tThread.count;
        return S_FALSE;
    }
    tThread.count = 1;
    tThread.model = model;
    std::lock_guard<std::mutex> lock(mutex_);
    ++initializedThreads_;
    return S_OK;
}

bool ComRuntime::UninitializeThread()
{
    if (tThread.count == 0)
        return false;
    if (--tThread.count > 0)
        return true;
    std::lock_guard<std::mutex> lock(mutex_);
    if (--initializedThreads_ == 0)
        FreeAllModules();
    return true;
}

bool ComRuntime::ThreadInitialized() const
{
    return tThread.count > 0;
}

HRESULT ComRuntime::ServerModule(const std::u16string& name, HMODULE* module)
{
    std::u16string key = Lowered(name);
    std::lock_guard<std::mutex> lock(mutex_);
    for (const LoadedModule& loaded : modules_) {
        if (loaded.name == key) {
            *module = loaded.module;
            return S_OK;
        }
    }
    HMODULE loaded = LoadLibraryW(name.c_str());
    if (!loaded)
        return CO_E_DLLNOTFOUND;
    modules_.push_back({key, loaded});
    *module = loaded;
    return S_OK;
}

void ComRuntime::FreeUnusedModules()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < modules_.size();) {
        auto canUnload = reinterpret_cast<DllCanUnloadNowFunction>(GetProcAddress(modules_[i].module, "DllCanUnloadNow"));
        if (canUnload && canUnload() == S_OK) {
            FreeLibrary(modules_[i].module);
            modules_.erase(modules_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Called with the mutex held, when the last initialised thread leaves.
void ComRuntime::FreeAllModules()
{
    for (const LoadedModule& loaded : modules_)
        FreeLibrary(loaded.module);
    modules_.clear();
}
