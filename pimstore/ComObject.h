// The reference counting every object of the store shares. An object starts with one
// reference, held by whoever created it, and deletes itself when the last is released.
#pragma once

#include "com/IUnknown.h"
#include "pimstore/ServerModule.h"

#include <atomic>

namespace pimstore {

template <class Interface>
class ComObject : public Interface {
public:
    ComObject() { ServerModule::ObjectCreated(); }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() { ServerModule::ObjectDestroyed(); }

    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override
    {
        ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }
    // Answers IUnknown and the object's own interface.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == OwnInterface()) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

protected:
    virtual const IID& OwnInterface() const = 0;

    // Hands the new reference of a freshly made object out as the interface asked for,
    // and drops it when that fails.
    template <class Object>
    static HRESULT HandOut(Object* created, REFIID iid, void** object)
    {
        HRESULT hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }

private:
    std::atomic<ULONG> references_{1};
};

}  // namespace pimstore
