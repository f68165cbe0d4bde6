/*
 * Opens and holds the tool's connection to the task store, and hands out task interfaces from it.
 * Open registers the store server, starts COM, creates the application object, logs on and fetches
 * the Tasks folder, in that order; Task, NewTask, Items and BeginBatch need a successful Open
 * first. Every interface the session gets is kept in its fields and released by the destructor,
 * even after a failed Open. TaskOf and ReportRefusal serve callers that work on single tasks.
 */
#include "tools/handheld/StoreSession.h"

#include "app/StoreServer.h"
#include "core/WideText.h"

#include <cstdio>

// Takes over the caller's reference in every case, also when QueryInterface fails; the caller owns
// only the returned ITask.
ITask* TaskOf(IUnknown* item)
{
    if (!item)
        return nullptr;
    void* task = nullptr;
    HRESULT result = item->QueryInterface(IID_ITask, &task);
    item->Release();
    return SUCCEEDED(result) ? static_cast<ITask*>(task) : nullptr;
}

void ReportRefusal(HRESULT result, const char* what)
{
    if (result == HRESULT_FROM_WIN32(ERROR_DISK_FULL))
        std::fprintf(stderr, "handheld: the disk is full; the store could not %s\n", what);
    else if (result == HRESULT_FROM_WIN32(ERROR_DATABASE_FULL))
        std::fprintf(stderr, "handheld: the store is full (a database holds at most %u records); it could not %s\n",
                     static_cast<unsigned>(CEDB_MAXRECORDS), what);
    else if (result == HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION))
        std::fprintf(stderr, "handheld: another program kept the store busy; it could not %s (try again)\n", what);
    else
        std::fprintf(stderr, "handheld: the store did not %s\n", what);
}

bool StoreSession::Open()
{
    if (FAILED(RegisterStoreServer())) {
        std::fprintf(stderr, "handheld: the task store's server (pimstore) cannot be registered\n");
        return false;
    }
    // The result is remembered so the destructor calls CoUninitialize only after a successful
    // CoInitializeEx; a failure here does not stop Open.
    comInitialised_ = SUCCEEDED(CoInitializeEx(nullptr, 0));
    void* object = nullptr;
    if (FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, &object))) {
        std::fprintf(stderr, "handheld: cannot create the task store's application object\n");
        return false;
    }
    application_ = static_cast<IPOutlookApp*>(object);
    // If Logon or GetDefaultFolder fails, application_ stays set, so the destructor still logs off
    // and releases it.
    if (FAILED(application_->Logon(0)) || FAILED(application_->GetDefaultFolder(olFolderTasks, &folder_))) {
        std::fprintf(stderr, "handheld: cannot open the task store\n");
        return false;
    }
    return true;
}

StoreSession::~StoreSession()
{
    if (folder_)
        folder_->Release();
    if (application_) {
        application_->Logoff();
        application_->Release();
    }
    if (comInitialised_)
        CoUninitialize();
}

ITask* StoreSession::Task(LONG oid)
{
    IUnknown* item = nullptr;
    // Identifiers of zero or less are refused without asking the store.
    if (oid <= 0 || FAILED(application_->GetItemFromOid(oid, &item))) {
        std::fprintf(stderr, "handheld: no task has the identifier %d\n", static_cast<int>(oid));
        return nullptr;
    }
    return TaskOf(item);
}

ITask* StoreSession::NewTask()
{
    IUnknown* item = nullptr;
    if (FAILED(application_->CreateItem(olTaskItem, &item)))
        return nullptr;
    return TaskOf(item);
}

HRESULT StoreSession::BeginBatch(IStoreBatch** batch)
{
    void* object = nullptr;
    // *batch is written even when QueryInterface fails, so it is null then.
    HRESULT begun = application_->QueryInterface(IID_IStoreBatch, &object);
    *batch = static_cast<IStoreBatch*>(object);
    if (SUCCEEDED(begun))
        begun = (*batch)->BeginBatch();
    // After a failed BeginBatch the interface is released, so *batch is non-null exactly when the
    // result succeeded.
    if (FAILED(begun) && *batch) {
        (*batch)->Release();
        *batch = nullptr;
    }
    return begun;
}

IPOutlookItemCollection* StoreSession::Items(const std::string& where)
{
    IPOutlookItemCollection* items = nullptr;
    if (FAILED(folder_->get_Items(&items))) {
        std::fprintf(stderr, "handheld: cannot read the tasks\n");
        return nullptr;
    }
    if (where.empty())
        return items;
    std::u16string text = platform::Utf8ToUtf16(where);
    BSTR restriction = SysAllocString(text.c_str());
    IPOutlookItemCollection* restricted = nullptr;
    HRESULT result = items->Restrict(restriction, &restricted);
    SysFreeString(restriction);
    // The full collection is released whether or not Restrict succeeded; the caller owns only the
    // collection returned.
    items->Release();
    if (FAILED(result)) {
        std::fprintf(stderr, "handheld: the store rejects the restriction '%s' (0x%08X)\n", where.c_str(),
                     static_cast<unsigned>(result));
        return nullptr;
    }
    return restricted;
}
