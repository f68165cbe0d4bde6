// A collection of tasks: the Tasks folder's tasks as they were when the collection was made
// (one read of the database, when the collection is first used or before this process
// changes the store, whichever comes first), or the part of another collection that matches
// a restriction. Items handed out carry those values; GetItemFromOid reads a task afresh.
#pragma once

#include "pimstore/ComObject.h"
#include "pimstore/Poom.h"
#include "pimstore/Restriction.h"
#include "pimstore/TaskData.h"

#include <memory>
#include <vector>

namespace pimstore {

class OutlookApp;

class TaskCollection : public ComObject<IPOutlookItemCollection> {
public:
    using TaskList = std::vector<std::shared_ptr<TaskData>>;

    // The collection keeps the application object alive.
    TaskCollection(OutlookApp* app, TaskList tasks);
    // The Tasks folder's collection, read when first used.
    explicit TaskCollection(OutlookApp* app);
    ~TaskCollection() override;

    // Reads the folder's tasks now when they are still to be read. A read that fails leaves
    // the collection empty, and every call on it fails.
    void ReadNow();

    STDMETHODIMP Add(IUnknown** item) override;
    STDMETHODIMP get_Count(int* count) override;
    STDMETHODIMP Find(BSTR restriction, IUnknown** item) override;
    STDMETHODIMP FindNext(IUnknown** item) override;
    STDMETHODIMP Item(int index, IUnknown** item) override;
    STDMETHODIMP Remove(int index) override;
    STDMETHODIMP Restrict(BSTR restriction, IPOutlookItemCollection** items) override;
    STDMETHODIMP Sort(BSTR property, VARIANT_BOOL descending) override;
    STDMETHODIMP get_Application(IPOutlookApp** application) override;

protected:
    const IID& OwnInterface() const override { return IID_IPOutlookItemCollection; }

private:
    // Reads the tasks if still to be read; false when that read failed.
    bool Readable();
    HRESULT FindFrom(size_t start, IUnknown** item);
    void ReadNotesFor(const std::vector<CEPROPID>& properties);

    OutlookApp* app_;
    TaskList tasks_;
    bool waiting_ = false;
    bool failed_ = false;
    // The restriction of the last Find and where FindNext goes on.
    std::unique_ptr<Restriction> find_;
    size_t findNext_ = 0;
};

}  // namespace pimstore
