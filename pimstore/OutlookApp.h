// The store's application object: the session that logs on, hands out the Tasks folder
// and finds and makes tasks. It also answers IStoreBatch.
#pragma once

#include "pimstore/ComObject.h"
#include "pimstore/Poom.h"
#include "pimstore/TaskDatabase.h"

#include <memory>

namespace pimstore {

class OutlookApp : public ComObject<IPOutlookApp>, public IStoreBatch {
public:
    static HRESULT Create(REFIID iid, void** object);

    STDMETHODIMP_(ULONG) AddRef() override { return ComObject::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return ComObject::Release(); }
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP BeginBatch() override;
    STDMETHODIMP EndBatch(VARIANT_BOOL commit) override;

    STDMETHODIMP Logon(LONG hwnd) override;
    STDMETHODIMP Logoff() override;
    STDMETHODIMP get_Version(BSTR* version) override;
    STDMETHODIMP GetDefaultFolder(int folder, IFolder** result) override;
    STDMETHODIMP CreateItem(int itemType, IUnknown** item) override;
    STDMETHODIMP GetItemFromOid(LONG oid, IUnknown** item) override;
    STDMETHODIMP SysFreeString(BSTR text) override;
    STDMETHODIMP VariantTimeToSystemTime(DATE date, SYSTEMTIME* time) override;
    STDMETHODIMP SystemTimeToVariantTime(SYSTEMTIME* time, DATE* date) override;

    // The open task database; null while logged off.
    TaskDatabase* Tasks() { return tasks_.get(); }
    // The window given at logon, owner of the store's dialogs.
    LONG OwnerWindow() const { return owner_; }

protected:
    const IID& OwnInterface() const override { return IID_IPOutlookApp; }

private:
    OutlookApp() = default;

    std::unique_ptr<TaskDatabase> tasks_;
    LONG owner_ = 0;
    bool inBatch_ = false;
};

}  // namespace pimstore
