// A minimal in-process server for the runtime's tests: one class whose objects answer
// IUnknown and count themselves, so tests can see when the module may be unloaded.
#include "com/Com.h"

#include <atomic>

// Must match the CLSID that the runtime tests register for this module.
inline constexpr CLSID CLSID_TestObject = {0x6B1D0C7E, 0x52A4, 0x4C1B, {0x9E, 0x31, 0x0D, 0x44, 0x7A, 0x10, 0x2F, 0x81}};

namespace {

// Counts live TestObject and Factory instances together. DllCanUnloadNow answers from this count,
// so the module is reported unloadable only when neither kind is alive.
std::atomic<long> gLiveObjects{0};

class TestObject : public IUnknown {
public:
    TestObject() { ++gLiveObjects; }
    virtual ~TestObject() { --gLiveObjects; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        // Only IUnknown is served; any other IID clears the output and fails.
        if (iid != IID_IUnknown) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = this;
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override
    {
        ULONG left = --references_;
        if (!left)
            delete this;
        return left;
    }

private:
    // Starts at 1 for the creator's reference, which the creator drops once QueryInterface has
    // taken its own.
    std::atomic<ULONG> references_{1};
};

class Factory : public IClassFactory {
public:
    Factory() { ++gLiveObjects; }
    virtual ~Factory() { --gLiveObjects; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override
    {
        ULONG left = --references_;
        if (!left)
            delete this;
        return left;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // The new object holds one reference, QueryInterface adds a second on success, and Release
        // drops the first. A failed query therefore deletes the object, and a successful one
        // leaves the caller with the only reference.
        auto* created = new TestObject();
        HRESULT hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }
    // Locking is accepted but not counted, so it has no effect on DllCanUnloadNow.
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    std::atomic<ULONG> references_{1};
};

}  // namespace

extern "C" {

HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    *object = nullptr;
    if (clsid != CLSID_TestObject)
        return CLASS_E_CLASSNOTAVAILABLE;
    // Uses the same reference pattern as CreateInstance; the factory counts in gLiveObjects for as
    // long as the caller holds it.
    auto* factory = new Factory();
    HRESULT hr = factory->QueryInterface(iid, object);
    factory->Release();
    return hr;
}

HRESULT DllCanUnloadNow()
{
    return gLiveObjects == 0 ? S_OK : S_FALSE;
}

}  // extern "C"
