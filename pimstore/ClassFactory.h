// The class factory of the store's application object.
#pragma once

#include "com/IClassFactory.h"
#include "pimstore/ComObject.h"

namespace pimstore {

class ClassFactory : public ComObject<IClassFactory> {
public:
    ClassFactory() = default;

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

protected:
    const IID& OwnInterface() const override { return IID_IClassFactory; }
};

}  // namespace pimstore
