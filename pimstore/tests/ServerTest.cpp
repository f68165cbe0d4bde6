/*
 * Tests the store's COM server as a program meets it. Covered are its registry entries,
 * registering and unregistering through the DLL's exports, starting and reading with no writes,
 * and the default categories. Also covered are the interfaces the application object answers, its
 * class factory, calls before logon, date conversions, when the module may unload, and batched
 * saves. ReadDefault and ReadCategories read the registry and the categories database directly, so
 * the tests see what was written. StoreFixture supplies a logged-on app_ and a store that starts
 * with no tasks.
 */
#include "pimstore/tests/StoreFixture.h"

#include "core/Memory.h"
#include "core/WideText.h"
#include "loader/Loader.h"
#include "objstore/ObjectStore.h"
#include "pimstore/TaskSchema.h"
#include "registry/Registry.h"
#include "sqlite/tests/FaultVfs.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Returns the default value of a key under HKEY_CLASSES_ROOT; "<missing>" means the key did not
// open and "<unreadable>" means the value is absent or not a string.
std::u16string ReadDefault(const std::u16string& path)
{
    HKEY key{};
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return u"<missing>";
    WCHAR buffer[128] = {};
    DWORD type = 0;
    // One character is held back from the size, so the zeroed buffer still ends in a terminator
    // when a value fills the rest.
    DWORD size = sizeof buffer - sizeof(WCHAR);
    LONG status = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_SZ ? std::u16string(buffer) : u"<unreadable>";
}

// Sorting goes by name only while equality compares both fields, so two sorted lists can be
// compared whole.
struct Category {
    std::u16string name;
    int number;
    bool operator<(const Category& other) const { return name < other.name; }
    bool operator==(const Category&) const = default;
};

// Reads every record of the categories database as a name and a number, sorted by name; a database
// that will not open gives an empty list.
std::vector<Category> ReadCategories()
{
    std::vector<Category> categories;
    CEOID oid = 0;
    HANDLE database = CeOpenDatabase(&oid, pimstore::kCategoriesDatabaseName, 0, CEDB_AUTOINCREMENT, HWND{});
    if (database == INVALID_HANDLE_VALUE)
        return categories;
    DWORD index = 0;
    CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 0, &index);
    LPBYTE buffer = nullptr;
    DWORD size = 0;
    WORD count = 0;
    // CEDB_ALLOWREALLOC lets each read grow the one buffer, which is freed once after the loop.
    while (CeReadRecordProps(database, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size)) {
        // A record without a property keeps the empty name or the number -1.
        Category category{u"", -1};
        auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
        for (WORD i = 0; i < count; ++i) {
            if (values[i].propid == pimstore::kPropCategoryName)
                category.name = values[i].val.lpwstr;
            if (values[i].propid == pimstore::kPropCategoryNumber)
                category.number = values[i].val.iVal;
        }
        categories.push_back(category);
    }
    if (buffer)
        LocalFree(buffer);
    CloseHandle(database);
    std::sort(categories.begin(), categories.end());
    return categories;
}

}  // namespace

using ServerTest = StoreFixture;

TEST_F(ServerTest, RegistrationWritesTheClassAndItsProgId)
{
    const std::u16string classKey = u"CLSID\\{05058F23-20BE-11D2-8F18-0000F87A4335}";
    // The class key's server and ProgID subkeys and the ProgID's CLSID subkey must point at each
    // other.
    EXPECT_EQ(ReadDefault(classKey + u"\\InprocServer32"), u"pimstore.dll");
    EXPECT_EQ(ReadDefault(classKey + u"\\ProgID"), u"PocketOutlook.Application");
    EXPECT_EQ(ReadDefault(u"PocketOutlook.Application\\CLSID"), u"{05058F23-20BE-11D2-8F18-0000F87A4335}");
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"PocketOutlook.Application", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Application);
}

TEST_F(ServerTest, RegisteringTwiceIsHarmlessAndUnregisteringRemovesTheClass)
{
    LONG oid = SaveTask(u"kept");
    // Registering again on top of the fixture's registration succeeds.
    EXPECT_EQ(RegisterStoreServer(), S_OK);
    HMODULE module = LoadLibraryW(u"pimstore.dll");
    ASSERT_TRUE(module);
    auto unregister = reinterpret_cast<DllUnregisterServerFunction>(GetProcAddress(module, "DllUnregisterServer"));
    ASSERT_NE(unregister, nullptr);
    EXPECT_EQ(unregister(), S_OK);
    FreeLibrary(module);
    IPOutlookApp* other = nullptr;
    // With the class unregistered, creating the application fails with REGDB_E_CLASSNOTREG.
    EXPECT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, reinterpret_cast<void**>(&other)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(RegisterStoreServer(), S_OK);
    // Registering again brings back a server whose store still holds the task saved before
    // unregistering.
    ITask* task = TaskFromOid(oid);
    ASSERT_NE(task, nullptr) << "tasks outlive the registration";
    task->Release();
}

// A program registers the server at every start. Once it is registered, starting again and
// reading the tasks and categories write nothing, so they work on a full disk, where every
// write fails.
TEST_F(ServerTest, StartingAgainAndReadingWriteNothing)
{
    using sqlite_test::FaultVfs;
    LONG oid = SaveTask(u"kept");
    // Logging off and closing the registry and object store makes the next opens go through
    // FaultVfs.
    ASSERT_EQ(app_->Logoff(), S_OK);
    platform::CloseRegistry();
    platform::CloseObjectStore();
    FaultVfs::Install();
    FaultVfs::ResetCounts();
    FaultVfs::FailFrom(1, true);
    EXPECT_EQ(RegisterStoreServer(), S_OK);
    EXPECT_EQ(app_->Logon(0), S_OK);
    IPOutlookItemCollection* items = Items();
    ASSERT_NE(items, nullptr);
    int count = 0;
    EXPECT_EQ(items->get_Count(&count), S_OK);
    EXPECT_EQ(count, 1);
    items->Release();
    ITask* task = TaskFromOid(oid);
    ASSERT_NE(task, nullptr);
    task->Release();
    // The five default categories are read without being written again.
    EXPECT_EQ(ReadCategories().size(), 5u);
    // FaultVfs must not have fired and must have counted no changes.
    EXPECT_FALSE(FaultVfs::Fired()) << "nothing was written";
    EXPECT_EQ(FaultVfs::Counted().changes, 0);
    // FaultVfs is disarmed and removed before the next logon, which leaves a normal store for
    // TearDown.
    FaultVfs::Disarm();
    EXPECT_EQ(app_->Logoff(), S_OK);
    platform::CloseRegistry();
    platform::CloseObjectStore();
    FaultVfs::Remove();
    EXPECT_EQ(app_->Logon(0), S_OK);
}

TEST_F(ServerTest, ANewDeviceGetsTheDefaultCategories)
{
    // The numbers 1 to 5 follow alphabetical name order, so this list compares directly with
    // ReadCategories' name-sorted result.
    std::vector<Category> expected = {
        {u"Business", 1}, {u"Holiday", 2}, {u"Ideas", 3}, {u"Personal", 4}, {u"Waiting", 5},
    };
    EXPECT_EQ(ReadCategories(), expected);
    // Registering and logging on again adds none.
    EXPECT_EQ(RegisterStoreServer(), S_OK);
    EXPECT_EQ(app_->Logoff(), S_OK);
    EXPECT_EQ(app_->Logon(0), S_OK);
    EXPECT_EQ(ReadCategories(), expected);
}

TEST_F(ServerTest, InterfacesAnswerOnlyWhatTheyAre)
{
    struct Case {
        const char* what;
        IID iid;
        HRESULT expected;
    };
    // IStoreBatch is answered beside IUnknown and IPOutlookApp; ITask, IFolder and IClassFactory
    // are refused by the application object.
    const Case cases[] = {
        {"IUnknown", IID_IUnknown, S_OK},
        {"IPOutlookApp", IID_IPOutlookApp, S_OK},
        {"IStoreBatch", IID_IStoreBatch, S_OK},
        {"ITask", IID_ITask, E_NOINTERFACE},
        {"IFolder", IID_IFolder, E_NOINTERFACE},
        {"IClassFactory", IID_IClassFactory, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        // The preset non-null value means a refused interface must clear the output; a granted one
        // is released.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(app_->QueryInterface(c.iid, &object), c.expected) << c.what;
        if (object && SUCCEEDED(c.expected))
            static_cast<IUnknown*>(object)->Release();
        else
            EXPECT_EQ(object, nullptr) << c.what;
    }
    IFolder* folder = nullptr;
    ASSERT_EQ(app_->GetDefaultFolder(olFolderTasks, &folder), S_OK);
    int type = 0;
    EXPECT_EQ(folder->get_DefaultItemType(&type), S_OK);
    EXPECT_EQ(type, olTaskItem);
    IPOutlookApp* back = nullptr;
    EXPECT_EQ(folder->get_Application(&back), S_OK);
    // The folder hands back the same application pointer.
    EXPECT_EQ(back, app_);
    back->Release();
    folder->Release();
}

TEST_F(ServerTest, TheFactoryRefusesAggregation)
{
    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(CLSID_Application, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    void* object = nullptr;
    // A non-null outer unknown asks for aggregation, which the factory refuses while clearing the
    // output.
    EXPECT_EQ(factory->CreateInstance(app_, IID_IPOutlookApp, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    // Without an outer unknown, an interface the application lacks is refused.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_ITask, &object), E_NOINTERFACE);
    factory->Release();
}

TEST_F(ServerTest, CallsBeforeLogonAndWrongKindsFail)
{
    IPOutlookApp* fresh = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, reinterpret_cast<void**>(&fresh)), S_OK);
    IFolder* folder = nullptr;
    IUnknown* item = nullptr;
    // Store calls fail with E_FAIL before logon, Logoff included, while get_Version needs no
    // logon.
    EXPECT_EQ(fresh->GetDefaultFolder(olFolderTasks, &folder), E_FAIL);
    EXPECT_EQ(fresh->CreateItem(olTaskItem, &item), E_FAIL);
    EXPECT_EQ(fresh->GetItemFromOid(1, &item), E_FAIL);
    EXPECT_EQ(fresh->Logoff(), E_FAIL);
    BSTR version = nullptr;
    EXPECT_EQ(fresh->get_Version(&version), S_OK);
    EXPECT_EQ(TakeText(version), u"2.0");
    fresh->Release();

    // Once logged on, any folder or item kind other than tasks gives E_INVALIDARG and clears the
    // output.
    EXPECT_EQ(app_->GetDefaultFolder(olFolderCalendar, &folder), E_INVALIDARG);
    EXPECT_EQ(folder, nullptr);
    EXPECT_EQ(app_->CreateItem(olContactItem, &item), E_INVALIDARG);
    EXPECT_EQ(item, nullptr);
}

TEST_F(ServerTest, DateConversionsOfTheApplicationObject)
{
    SYSTEMTIME time{};
    // kMissingDate converts to 1 January 4501 and back unchanged.
    EXPECT_EQ(app_->VariantTimeToSystemTime(kMissingDate, &time), S_OK);
    EXPECT_EQ(time.wYear, 4501);
    EXPECT_EQ(time.wMonth, 1);
    EXPECT_EQ(time.wDay, 1);
    DATE date = 0;
    EXPECT_EQ(app_->SystemTimeToVariantTime(&time, &date), S_OK);
    EXPECT_EQ(date, kMissingDate);
    SYSTEMTIME bad{2026, 13, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(app_->SystemTimeToVariantTime(&bad, &date), E_INVALIDARG);
    // 1e12 days lies beyond any year a SYSTEMTIME can hold.
    EXPECT_EQ(app_->VariantTimeToSystemTime(1e12, &time), E_INVALIDARG);
    EXPECT_EQ(app_->SysFreeString(SysAllocString(u"freed by the store")), S_OK);
    EXPECT_EQ(app_->SysFreeString(nullptr), S_OK);
}

TEST_F(ServerTest, TheModuleCanUnloadOnlyWhenNothingLives)
{
    HMODULE module = LoadLibraryW(u"pimstore.dll");
    ASSERT_TRUE(module);
    auto canUnload = reinterpret_cast<DllCanUnloadNowFunction>(GetProcAddress(module, "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), S_FALSE) << "the fixture's application object lives";
    IFolder* folder = nullptr;
    ASSERT_EQ(app_->GetDefaultFolder(olFolderTasks, &folder), S_OK);
    // Releasing app_ leaves only the folder's reference; app_ is cleared because this reference is
    // gone.
    app_->Release();
    app_ = nullptr;
    EXPECT_EQ(canUnload(), S_FALSE) << "the folder holds the application object";
    folder->Release();
    // Once the folder is released nothing lives, so the module may unload.
    EXPECT_EQ(canUnload(), S_OK);
    FreeLibrary(module);
}

// A batch of saves lands whole when committed and leaves nothing when dropped; logging off
// drops a batch left open.
TEST_F(ServerTest, ABatchOfSavesIsCommittedOrDroppedWhole)
{
    IStoreBatch* batch = nullptr;
    ASSERT_EQ(app_->QueryInterface(IID_IStoreBatch, reinterpret_cast<void**>(&batch)), S_OK);
    // Counts tasks through a fresh collection each time, since an older one would not see later
    // saves; -1 means get_Count failed.
    auto count = [this] {
        IPOutlookItemCollection* items = Items();
        int n = -1;
        items->get_Count(&n);
        items->Release();
        return n;
    };
    EXPECT_EQ(batch->EndBatch(VARIANT_TRUE), E_UNEXPECTED) << "no batch is open";
    // Drops first, then commits; the store starts empty here, so the dropped pass leaves 0 tasks
    // and the committed pass leaves 2.
    for (VARIANT_BOOL commit : {VARIANT_FALSE, VARIANT_TRUE}) {
        int before = count();
        ASSERT_EQ(batch->BeginBatch(), S_OK);
        EXPECT_EQ(batch->BeginBatch(), E_UNEXPECTED) << "batches do not nest";
        SaveTask(u"one");
        SaveTask(u"two");
        EXPECT_EQ(count(), before + 2) << "the batch sees its own saves";
        ASSERT_EQ(batch->EndBatch(commit), S_OK);
        EXPECT_EQ(count(), commit ? before + 2 : before);
    }
    ASSERT_EQ(batch->BeginBatch(), S_OK);
    SaveTask(u"dropped");
    // Logging off drops the open batch, so after logon the count is still 2.
    ASSERT_EQ(app_->Logoff(), S_OK);
    ASSERT_EQ(app_->Logon(0), S_OK);
    EXPECT_EQ(count(), 2);
    // Logoff closed the batch, so there is none open to end.
    EXPECT_EQ(batch->EndBatch(VARIANT_TRUE), E_UNEXPECTED);
    batch->Release();
}
