/*
 * Serves the Tasks folder over an application object it holds a reference on from construction to
 * destruction. Each get_Items makes a new task collection, and get_Application hands out the
 * application with a reference added for the caller.
 */
#include "pimstore/TaskFolder.h"

#include "pimstore/OutlookApp.h"
#include "pimstore/TaskCollection.h"

namespace pimstore {

TaskFolder::TaskFolder(OutlookApp* app) : app_(app)
{
    app_->AddRef();
}

TaskFolder::~TaskFolder()
{
    app_->Release();
}

HRESULT TaskFolder::get_Items(IPOutlookItemCollection** items)
{
    if (!items)
        return E_POINTER;
    *items = nullptr;
    TaskDatabase* database = app_->Tasks();
    // A collection is made only while the application has an open task database.
    if (!database || !database->IsOpen())
        return E_FAIL;
    *items = new TaskCollection(app_);
    return S_OK;
}

HRESULT TaskFolder::get_DefaultItemType(int* itemType)
{
    if (!itemType)
        return E_POINTER;
    *itemType = olTaskItem;
    return S_OK;
}

HRESULT TaskFolder::get_Application(IPOutlookApp** application)
{
    if (!application)
        return E_POINTER;
    app_->AddRef();
    *application = app_;
    return S_OK;
}

}  // namespace pimstore
