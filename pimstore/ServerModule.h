// The module's count of live objects and locks, which DllCanUnloadNow reports.
#pragma once

namespace pimstore {

class ServerModule {
public:
    static void ObjectCreated();
    static void ObjectDestroyed();
    static void Lock();
    static void Unlock();
    // True when no object lives and no lock is held.
    static bool CanUnload();
};

}  // namespace pimstore
