// The entry points of the store's module, pimstore.so ("pimstore.dll").
#include "com/Com.h"
#include "pimstore/ClassFactory.h"
#include "pimstore/Poom.h"
#include "pimstore/ServerModule.h"
#include "pimstore/ServerRegistration.h"

extern "C" {

HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_Application)
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new pimstore::ClassFactory();
    HRESULT hr = factory->QueryInterface(iid, object);
    // The caller's reference from QueryInterface keeps the factory alive; when QueryInterface
    // fails, this Release is the factory's last.
    factory->Release();
    return hr;
}

HRESULT DllCanUnloadNow()
{
    // S_OK tells the host that no objects or locks remain, so the module may be unloaded.
    return pimstore::ServerModule::CanUnload() ? S_OK : S_FALSE;
}

HRESULT DllRegisterServer()
{
    return pimstore::ServerRegistration::Register();
}

HRESULT DllUnregisterServer()
{
    return pimstore::ServerRegistration::Unregister();
}

}  // extern "C"
