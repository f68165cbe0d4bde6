/*
 * Builds the environment every store test runs in and the helpers the tests use to reach tasks.
 * SetUp gives each test its own temporary device directory, takes the program directory from
 * VARNOCK_BIN_DIR, and fixes the clock and the short date format. It then registers the store
 * server, starts COM and logs on an application object. TearDown undoes these steps in reverse
 * order and deletes the directory. The task helpers all go through app_, so they need a completed
 * SetUp, and each helper that returns an interface pointer hands the caller one reference to
 * release.
 */
#include "pimstore/tests/StoreFixture.h"

#include "core/Device.h"
#include "core/Locale.h"
#include "loader/Loader.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::string MakeTemporaryDevice()
{
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern lives in a mutable
    // std::string; a null return on failure becomes the empty string that SetUp asserts against.
    std::string pattern = (std::filesystem::temp_directory_path() / "pimstore-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

}  // namespace

void StoreFixture::SetUp()
{
    // Device, program directory, clock and date format are all set before the store object is
    // created, so the store sees them from its first call.
    device_ = MakeTemporaryDevice();
    ASSERT_FALSE(device_.empty());
    platform::SetDeviceDirectory(device_);
    const char* bin = std::getenv("VARNOCK_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "VARNOCK_BIN_DIR names the directory of pimstore.so";
    platform::SetProgramDirectory(bin);
    // SYSTEMTIME's field order is year, month, day of week, day, hour, minute, second,
    // milliseconds, so this clock reads 10:30 on the 16th, with 3 as the day of week.
    SYSTEMTIME now{2026, 12, 3, 16, 10, 30, 0, 0};
    platform::SetFixedClock(now);
    platform::SetShortDateFormat(u"M/d/yyyy");

    // The class is registered before CoCreateInstance, because in-process creation looks the CLSID
    // up in the registration.
    ASSERT_EQ(RegisterStoreServer(), S_OK);
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                               reinterpret_cast<void**>(&app_)),
              S_OK);
    // A failed ASSERT returns from SetUp, and googletest still runs TearDown, which is why
    // TearDown checks app_ and device_ before using them.
    ASSERT_EQ(app_->Logon(0), S_OK);
}

void StoreFixture::TearDown()
{
    if (app_) {
        // Logoff comes before Release, so the session ends while the object is still alive.
        app_->Logoff();
        app_->Release();
        app_ = nullptr;
    }
    CoUninitialize();
    platform::ClearFixedClock();
    // The error_code overload keeps a failed directory removal from throwing out of TearDown.
    std::error_code ignored;
    if (!device_.empty())
        std::filesystem::remove_all(device_, ignored);
}

HRESULT StoreFixture::RegisterStoreServer()
{
    HMODULE module = LoadLibraryW(u"pimstore.dll");
    if (!module)
        return E_FAIL;
    // GetProcAddress yields null when the export is missing, and that becomes E_FAIL.
    auto reg = reinterpret_cast<DllRegisterServerFunction>(GetProcAddress(module, "DllRegisterServer"));
    HRESULT hr = reg ? reg() : E_FAIL;
    // The library is unloaded straight after the call, and only the registration's result is
    // returned.
    FreeLibrary(module);
    return hr;
}

ITask* StoreFixture::NewTask()
{
    IUnknown* item = nullptr;
    if (FAILED(app_->CreateItem(olTaskItem, &item)))
        return nullptr;
    ITask* task = nullptr;
    // The QueryInterface result is not checked, because on failure COM leaves task null; the
    // caller then sees null, just as for a failed CreateItem.
    item->QueryInterface(IID_ITask, reinterpret_cast<void**>(&task));
    // Dropping the IUnknown reference leaves the caller holding only the ITask one.
    item->Release();
    return task;
}

ITask* StoreFixture::TaskFromOid(LONG oid)
{
    IUnknown* item = nullptr;
    if (FAILED(app_->GetItemFromOid(oid, &item)))
        return nullptr;
    ITask* task = nullptr;
    item->QueryInterface(IID_ITask, reinterpret_cast<void**>(&task));
    item->Release();
    return task;
}

// Returns 0, the Oid of an unsaved task, when creation or Save fails; the default categories are
// an empty string, which gives an empty but non-null BSTR.
LONG StoreFixture::SaveTask(const char16_t* subject, DATE due, bool complete, const char16_t* categories)
{
    ITask* task = NewTask();
    if (!task)
        return 0;
    BSTR text = SysAllocString(subject);
    task->put_Subject(text);
    SysFreeString(text);
    BSTR names = SysAllocString(categories);
    task->put_Categories(names);
    SysFreeString(names);
    task->put_DueDate(due);
    task->put_Complete(complete ? VARIANT_TRUE : VARIANT_FALSE);
    LONG oid = 0;
    if (SUCCEEDED(task->Save()))
        task->get_Oid(&oid);
    task->Release();
    return oid;
}

IPOutlookItemCollection* StoreFixture::Items()
{
    IFolder* folder = nullptr;
    if (FAILED(app_->GetDefaultFolder(olFolderTasks, &folder)))
        return nullptr;
    IPOutlookItemCollection* items = nullptr;
    folder->get_Items(&items);
    // The folder is released once its items are fetched, and the collection keeps its own
    // reference for the caller.
    folder->Release();
    return items;
}

DATE MakeDate(int year, int month, int day, int hour, int minute)
{
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    DATE date = 0;
    // OLE variant time counts days from 1899-12-30 and keeps the time of day as the fraction, so
    // hour 6 adds 0.25; seconds stay 0, and a failed conversion leaves 0.
    SystemTimeToVariantTime(&time, &date);
    return date;
}

std::u16string TakeText(BSTR text)
{
    // Takes ownership and frees the BSTR. SysStringLen keeps any embedded nulls, and a null BSTR
    // reads as "<null>", so tests can tell it from an empty string.
    std::u16string result = text ? std::u16string(text, SysStringLen(text)) : u"<null>";
    SysFreeString(text);
    return result;
}

std::u16string SubjectOf(IUnknown* item)
{
    ITask* task = nullptr;
    // The item is borrowed and not released; a null item, or one without ITask, gives "<no task>".
    if (!item || FAILED(item->QueryInterface(IID_ITask, reinterpret_cast<void**>(&task))))
        return u"<no task>";
    BSTR subject = nullptr;
    task->get_Subject(&subject);
    task->Release();
    return TakeText(subject);
}
