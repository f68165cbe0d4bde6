/*
 * Makes the store's application object for COM callers, clearing the out pointer before refusing
 * aggregation, and passes server lock requests on to ServerModule.
 */
#include "pimstore/ClassFactory.h"

#include "pimstore/OutlookApp.h"

namespace pimstore {

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return OutlookApp::Create(iid, object);
}

HRESULT ClassFactory::LockServer(BOOL lock)
{
    if (lock)
        ServerModule::Lock();
    else
        ServerModule::Unlock();
    return S_OK;
}

}  // namespace pimstore
