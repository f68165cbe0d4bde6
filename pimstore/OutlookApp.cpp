#include "pimstore/OutlookApp.h"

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
    tasks_.reset();
    owner_ = 0;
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
