// The store's Tasks folder.
#pragma once

#include "pimstore/ComObject.h"
#include "pimstore/Poom.h"

namespace pimstore {

class OutlookApp;

class TaskFolder : public ComObject<IFolder> {
public:
    // The folder keeps the application object alive.
    explicit TaskFolder(OutlookApp* app);
    ~TaskFolder() override;

    STDMETHODIMP get_Items(IPOutlookItemCollection** items) override;
    STDMETHODIMP get_DefaultItemType(int* itemType) override;
    STDMETHODIMP get_Application(IPOutlookApp** application) override;

protected:
    const IID& OwnInterface() const override { return IID_IFolder; }

private:
    OutlookApp* app_;
};

}  // namespace pimstore
