#include "store/TaskStore.h"

#include "loader/Loader.h"
#include "loader/Resources.h"
#include "user/User.h"

TaskStore::TaskStore(HWND owner, HMODULE resources) : owner_(owner), resources_(resources) {}

TaskStore::~TaskStore()
{
    Close();
    ClearUndo();
    delete spare_;
}

// The session goes on without a folder when a step fails; every later operation then
// does nothing and reports failure.
bool TaskStore::Open()
{
    CoInitializeEx(nullptr, 0);
    comInitialised_ = true;
    void* object = nullptr;
    if (FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, &object)) ||
        !object) {
        ShowStoreError(kStringStoreCreateFailed, MB_ICONHAND);
        return false;
    }
    application_ = static_cast<IPOutlookApp*>(object);
    if (FAILED(application_->Logon(static_cast<LONG>(owner_.value)))) {
        ShowStoreError(kStringStoreLogonFailed, MB_ICONHAND);
        return false;
    }
    if (FAILED(application_->GetDefaultFolder(olFolderTasks, &folder_)) || !folder_) {
        folder_ = nullptr;
        ShowStoreError(kStringStoreFolderFailed, MB_ICONHAND);
        return false;
    }
    Query(nullptr);
    return true;
}

// Balances each Open with one uninitialisation, also when the store could not be created.
bool TaskStore::Close()
{
    EndQuery();
    if (folder_) {
        folder_->Release();
        folder_ = nullptr;
    }
    if (application_) {
        application_->Logoff();
        application_->Release();
        application_ = nullptr;
    }
    if (comInitialised_)
        CoUninitialize();
    comInitialised_ = false;
    return true;
}

void TaskStore::ShowStoreError(UINT stringId, UINT icon)
{
    LoadStringW(resources_, stringId, messageBuffer_, 4096);
    MessageBoxW(owner_, messageBuffer_, u"POOMTasks", icon | MB_SETFOREGROUND);
}
