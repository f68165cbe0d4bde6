#include "pimstore/OutlookApp.h"

#include "core/LastError.h"

#include "pimstore/CategoryDatabase.h"
#include "pimstore/TaskFolder.h"
#include "pimstore/TaskItem.h"

namespace pimstore {

namespace {

constexpr WCHAR kVersion[] = u"2.0";

}  // namespace

HRESULT OutlookApp::Create(REFIID iid, void** object)
{
    auto* app = new OutlookApp();
    return HandOut(app, iid, object);
}

// Logging on opens the task database (made on first use) and makes sure the category
// database exists. A second logon keeps the open session.
HRESULT OutlookApp::Logon(LONG hwnd)
{
    owner_ = hwnd;
    if (tasks_)
        return S_OK;
    auto tasks = std::make_unique<TaskDatabase>();
    if (!tasks->Open() || !CategoryDatabase::EnsureExists())
        return E_FAIL;
    tasks_ = std::move(tasks);
    return S_OK;
}

// Items still held fail from now on; they keep the values they had.
HRESULT OutlookApp::Logoff()
{
    if (!tasks_)
        return E_FAIL;
    if (inBatch_)
        EndBatch(VARIANT_FALSE);
    TaskDatabase::ReadWaiting();  // while the database is still there to read
    tasks_.reset();
    owner_ = 0;
    return S_OK;
}

HRESULT OutlookApp::QueryInterface(REFIID iid, void** object)
{
    if (object && iid == IID_IStoreBatch) {
        *object = static_cast<IStoreBatch*>(this);
        AddRef();
        return S_OK;
    }
    return ComObject::QueryInterface(iid, object);
}

// The batch is the object store's: every database of the device (tasks, categories and
// whatever else the program writes meanwhile) joins it.
HRESULT OutlookApp::BeginBatch()
{
    if (!tasks_)
        return E_FAIL;
    if (inBatch_)
        return E_UNEXPECTED;
    if (!platform::BeginStoreBatch()) {
        DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_DISK_FULL ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }
    inBatch_ = true;
    return S_OK;
}

HRESULT OutlookApp::EndBatch(VARIANT_BOOL commit)
{
    if (!inBatch_)
        return E_UNEXPECTED;
    TaskDatabase::ReadWaiting();
    inBatch_ = false;
    if (!platform::EndStoreBatch(commit ? TRUE : FALSE)) {
        DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_DISK_FULL ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }
    return S_OK;
}

HRESULT OutlookApp::get_Version(BSTR* version)
{
    if (!version)
        return E_POINTER;
    *version = SysAllocString(kVersion);
    return *version ? S_OK : E_OUTOFMEMORY;
}

HRESULT OutlookApp::GetDefaultFolder(int folder, IFolder** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (!tasks_)
        return E_FAIL;
    // FIXME: the calendar and contacts folders do not exist in this store.
    if (folder != olFolderTasks)
        return E_INVALIDARG;
    *result = new TaskFolder(this);
    return S_OK;
}

HRESULT OutlookApp::CreateItem(int itemType, IUnknown** item)
{
    if (!item)
        return E_POINTER;
    *item = nullptr;
    if (!tasks_)
        return E_FAIL;
    if (itemType != olTaskItem)
        return E_INVALIDARG;
    *item = TaskItem::New(this, std::make_shared<TaskData>());
    return S_OK;
}

HRESULT OutlookApp::GetItemFromOid(LONG oid, IUnknown** item)
{
    if (!item)
        return E_POINTER;
    *item = nullptr;
    if (!tasks_)
        return E_FAIL;
    auto data = std::make_shared<TaskData>();
    if (oid <= 0 || !tasks_->Read(static_cast<CEOID>(oid), data.get()))
        return E_INVALIDARG;
    *item = TaskItem::New(this, std::move(data));
    return S_OK;
}

HRESULT OutlookApp::SysFreeString(BSTR text)
{
    ::SysFreeString(text);
    return S_OK;
}

HRESULT OutlookApp::VariantTimeToSystemTime(DATE date, SYSTEMTIME* time)
{
    if (!time)
        return E_POINTER;
    return ::VariantTimeToSystemTime(date, time) ? S_OK : E_INVALIDARG;
}

HRESULT OutlookApp::SystemTimeToVariantTime(SYSTEMTIME* time, DATE* date)
{
    if (!time || !date)
        return E_POINTER;
    return ::SystemTimeToVariantTime(time, date) ? S_OK : E_INVALIDARG;
}

}  // namespace pimstore
