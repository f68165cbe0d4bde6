/*
 * Tests thread initialisation counting, per-thread state, CoCreateInstance results, module
 * unloading and ProgID lookup, each against the registry of a fresh temporary device. The fixture
 * writes two InprocServer32 defaults: the test server module for CLSID_TestObject and a module
 * that does not exist for CLSID_MissingModule. CLSID_Unregistered gets no key at all. The server
 * is found through the program directory taken from VARNOCK_BIN_DIR, so that variable must be set.
 * Each test pairs its initialisations with CoUninitialize calls.
 */
#include "com/Com.h"
#include "core/Device.h"
#include "core/WideText.h"
#include "loader/Loader.h"
#include "registry/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// This must equal the CLSID that the test server's DllGetClassObject accepts; otherwise creation
// fails with the server's own error.
constexpr CLSID CLSID_TestObject = {0x6B1D0C7E, 0x52A4, 0x4C1B, {0x9E, 0x31, 0x0D, 0x44, 0x7A, 0x10, 0x2F, 0x81}};
constexpr CLSID CLSID_Unregistered = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
// Differs from CLSID_Unregistered only in its last byte, and unlike it has a registry key.
constexpr CLSID CLSID_MissingModule = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x56}};
constexpr WCHAR kTestModule[] = u"com_test_server.dll";

bool WriteDefault(const std::u16string& path, const std::u16string& text)
{
    HKEY key{};
    // A non-zero status means the key could not be created or opened under HKEY_CLASSES_ROOT.
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
        return false;
    // The size is in bytes and includes the terminator; for example, "com_test_server.dll" has 19
    // characters and is written as 40 bytes.
    LONG status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

std::u16string ClassKey(REFCLSID clsid)
{
    WCHAR text[kGuidTextLength];
    // The buffer holds exactly the 39 characters StringFromGUID2 needs, so the text is always
    // written in full and terminated.
    StringFromGUID2(clsid, text, kGuidTextLength);
    // Gives "CLSID\{...}\InprocServer32", whose default value names the server module.
    return std::u16string(u"CLSID\\") + text + u"\\InprocServer32";
}

bool TestModuleLoaded()
{
    // GetModuleHandleW finds a module only if it is already loaded and never loads it, so this
    // reports the server's state without changing it.
    return static_cast<bool>(GetModuleHandleW(kTestModule));
}

// A fresh device whose registry names the test server for CLSID_TestObject and a module
// that does not exist for CLSID_MissingModule.
class ComRuntimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "com-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so pattern becomes the new directory's path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        device_ = pattern;
        platform::SetDeviceDirectory(device_);
        const char* bin = std::getenv("VARNOCK_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        platform::SetProgramDirectory(bin);
        ASSERT_TRUE(WriteDefault(ClassKey(CLSID_TestObject), kTestModule));
        ASSERT_TRUE(WriteDefault(ClassKey(CLSID_MissingModule), u"no_such_module.dll"));
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(device_, ignored);
    }

    std::string device_;
};

}  // namespace

TEST_F(ComRuntimeTest, InitialisationIsCountedPerThread)
{
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    // A repeated call with the same model returns S_FALSE and adds to the count. The change of
    // model below is refused and does not add to it, which is why two CoUninitialize calls end the
    // initialisation.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
    EXPECT_EQ(CoInitialize(nullptr), RPC_E_CHANGED_MODE);
    CoUninitialize();
    IUnknown* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK)
        << "still initialised once";
    object->Release();
    CoUninitialize();
    // The second CoUninitialize brings the count to zero, so creation fails and the output pointer
    // is set to null.
    EXPECT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object)),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(object, nullptr);
    CoUninitialize();  // one too many does nothing
    // With the count at zero, the thread may take the apartment model that was refused while it
    // was multithreaded.
    EXPECT_EQ(CoInitialize(nullptr), S_OK) << "a new model after the count reached zero";
    CoUninitialize();
}

TEST_F(ComRuntimeTest, OtherThreadsAreNotInitialisedByThisOne)
{
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    HRESULT other = S_OK;
    // The thread is joined before the check, so other is read only after the thread has written
    // it.
    std::thread thread([&] {
        IUnknown* object = nullptr;
        other = CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object));
    });
    thread.join();
    EXPECT_EQ(other, CO_E_NOTINITIALIZED);
    CoUninitialize();
}

TEST_F(ComRuntimeTest, CreationResults)
{
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    struct Case {
        const char* what;
        CLSID clsid;
        DWORD context;
        IID iid;
        bool outer;
        HRESULT expected;
    };
    const Case cases[] = {
        {"registered", CLSID_TestObject, CLSCTX_INPROC_SERVER, IID_IUnknown, false, S_OK},
        {"any context with in-process", CLSID_TestObject, CLSCTX_ALL, IID_IUnknown, false, S_OK},
        {"unregistered", CLSID_Unregistered, CLSCTX_INPROC_SERVER, IID_IUnknown, false, REGDB_E_CLASSNOTREG},
        {"local server only", CLSID_TestObject, CLSCTX_LOCAL_SERVER, IID_IUnknown, false, REGDB_E_CLASSNOTREG},
        {"module missing", CLSID_MissingModule, CLSCTX_INPROC_SERVER, IID_IUnknown, false, CO_E_DLLNOTFOUND},
        {"interface missing", CLSID_TestObject, CLSCTX_INPROC_SERVER, IID_IClassFactory, false, E_NOINTERFACE},
        {"aggregation", CLSID_TestObject, CLSCTX_INPROC_SERVER, IID_IUnknown, true, CLASS_E_NOAGGREGATION},
    };
    for (const Case& c : cases) {
        IUnknown* object = nullptr;
        IUnknown* outer = nullptr;
        IUnknown* created = nullptr;
        // In the aggregation case a real object serves as the outer unknown; the server refuses
        // any non-null outer, whatever it is.
        if (c.outer) {
            ASSERT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&created)), S_OK);
            outer = created;
        }
        EXPECT_EQ(CoCreateInstance(c.clsid, outer, c.context, c.iid, reinterpret_cast<void**>(&object)), c.expected) << c.what;
        // Every success must hand out an object, and every failure must leave the pointer null.
        EXPECT_EQ(object != nullptr, SUCCEEDED(c.expected)) << c.what;
        if (object)
            object->Release();
        if (created)
            created->Release();
    }
    CoUninitialize();
}

TEST_F(ComRuntimeTest, ModulesStayLoadedUntilTheLastUninitialisation)
{
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    IUnknown* object = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
    EXPECT_TRUE(TestModuleLoaded());
    // CoFreeUnusedLibraries asks the module's DllCanUnloadNow, which answers S_FALSE while any
    // object or factory it made is alive.
    CoFreeUnusedLibraries();
    EXPECT_TRUE(TestModuleLoaded()) << "an object still lives";
    object->Release();
    EXPECT_TRUE(TestModuleLoaded()) << "released objects do not unload the module by themselves";
    // With nothing alive, the module answers S_OK and is unloaded.
    CoFreeUnusedLibraries();
    EXPECT_FALSE(TestModuleLoaded());

    ASSERT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK)
        << "loaded again on demand";
    object->Release();
    EXPECT_TRUE(TestModuleLoaded());
    // The last CoUninitialize unloads the module without a call to CoFreeUnusedLibraries.
    CoUninitialize();
    EXPECT_FALSE(TestModuleLoaded());
}

TEST_F(ComRuntimeTest, ProgIdsNameClasses)
{
    WCHAR text[kGuidTextLength];
    StringFromGUID2(CLSID_TestObject, text, kGuidTextLength);
    ASSERT_TRUE(WriteDefault(u"Test.Object\\CLSID", text));
    // A ProgID whose CLSID value is not valid GUID text is reported as unregistered, just like a
    // ProgID with no key.
    ASSERT_TRUE(WriteDefault(u"Broken.Object\\CLSID", u"{not a guid}"));
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"Test.Object", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestObject);
    EXPECT_EQ(CLSIDFromProgID(u"Broken.Object", &clsid), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CLSIDFromProgID(u"Missing.Object", &clsid), REGDB_E_CLASSNOTREG);
}
