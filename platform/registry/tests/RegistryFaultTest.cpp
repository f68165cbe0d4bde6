// Writes that meet a failing disk: the Nth file change and every one after it fail, for N
// from 1 until a write gets through without meeting the fault. After each run the file holds
// the old or the new whole value and passes SQLite's check.
#include "sqlite/tests/FaultVfs.h"
#include "registry/tests/RegistryFixture.h"

#include <cstdio>

namespace {

using sqlite_test::FaultVfs;

class RegistryFaultTest : public RegistryTest {
protected:
    // The base SetUp runs first so that the device directory and clock exist before the fault VFS
    // is installed.
    void SetUp() override
    {
        RegistryTest::SetUp();
        FaultVfs::Install();
    }
    void TearDown() override
    {
        // Closing first means no registry connection is still open on the fault VFS when it is
        // removed.
        platform::CloseRegistry();
        FaultVfs::Remove();
        RegistryTest::TearDown();
    }

    // Runs the change with the Nth file change failing, for growing N; afterwards, from the
    // file alone, checks reads the value that must be whole and old or new.
    template <class Change, class Check>
    void FaultLoop(Change change, Check check)
    {
        // Raising failing moves the fault one file change later in each run; the loop ends at the
        // first run the fault never reached, so every earlier file change of the change has been
        // failed once. At most 499 runs are tried.
        for (int failing = 1; failing < 500; ++failing) {
            FaultVfs::FailFrom(failing);
            LONG status = change(failing);
            bool fired = FaultVfs::Fired();
            // Disarming before the close and the checks keeps those reads and closes from meeting
            // the fault.
            FaultVfs::Disarm();
            platform::CloseRegistry();  // what follows reads the file
            SCOPED_TRACE("failing change " + std::to_string(failing));
            // Any error without a fault, or a fault swallowed with success, fails here.
            EXPECT_EQ(fired, status != kOk) << "an error exactly when the disk failed: " << status;
            check(failing, status);
            EXPECT_EQ(IntegrityCheck(RegistryFile()), "ok");
            if (!fired) {
                std::printf("[ fault loop ] %s: %d runs\n",
                            ::testing::UnitTest::GetInstance()->current_test_info()->name(), failing);
                return;
            }
        }
        ADD_FAILURE() << "the change never got through";
    }
};

TEST_F(RegistryFaultTest, RewrittenValueIsOldOrNewAfterAFailedWrite)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    // Value 0 is the starting point that last follows.
    ASSERT_EQ(Set(key, u"ViewFont0", REG_BINARY, Stamp::Make(0)), kOk);
    long long last = 0;
    // Each round writes a stamp of a different size, 8 + round * 37 % 3000 bytes: round 1 gives 45
    // bytes, round 2 gives 82.
    FaultLoop([&](int round) { return Set(key, u"ViewFont0", REG_BINARY, Stamp::Make(static_cast<DWORD>(round))); },
              [&](int round, LONG status) {
                  DWORD type = 0;
                  std::vector<BYTE> bytes;
                  ASSERT_EQ(Get(key, u"ViewFont0", &type, &bytes), kOk);
                  long long number = Stamp::Check(bytes);
                  // A failed write leaves the last value read (old) or this round's value (new);
                  // -1 from Stamp::Check, a torn value, matches neither.
                  EXPECT_TRUE(number == last || number == round) << number;
                  if (status == kOk) {
                      EXPECT_EQ(number, round);
                  }
                  // Carrying what was read forward lets the next round accept it as the old value.
                  last = number;
              });
    RegCloseKey(key);
}

TEST_F(RegistryFaultTest, KeyPathIsCreatedWholeOrNotAtAllAfterAFailedWrite)
{
    FaultLoop(
        [](int round) {
            // Each round uses its own Round<N> path, so keys left by earlier rounds never make
            // this one look whole.
            std::u16string path = u"Software\\Round" + platform::Utf8ToUtf16(std::to_string(round)) + u"\\A\\B\\C";
            HKEY key = nullptr;
            LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, 0, nullptr, &key, nullptr);
            RegCloseKey(key);
            return status;
        },
        [](int round, LONG status) {
            std::u16string top = u"Software\\Round" + platform::Utf8ToUtf16(std::to_string(round));
            HKEY key = nullptr;
            LONG topStatus = RegOpenKeyExW(HKEY_CURRENT_USER, top.c_str(), 0, 0, &key);
            RegCloseKey(key);
            LONG deepStatus = RegOpenKeyExW(HKEY_CURRENT_USER, (top + u"\\A\\B\\C").c_str(), 0, 0, &key);
            RegCloseKey(key);
            // Both present or both missing shows that no part of the path was left behind.
            EXPECT_EQ(topStatus, deepStatus) << "all keys along the path, or none";
            if (status == kOk) {
                EXPECT_EQ(deepStatus, kOk);
            }
        });
}

TEST_F(RegistryFaultTest, DeletedTreeIsGoneWholeOrKeptWholeAfterAFailedWrite)
{
    FaultLoop(
        [](int round) {
            // FaultLoop arms the fault before calling change; it is disarmed here so that
            // rebuilding the tree never fails.
            FaultVfs::Disarm();  // the tree to delete is made without faults
            for (const char16_t* path : {u"Software\\Tree\\A\\B", u"Software\\Tree\\C"}) {
                HKEY key = RegistryTest::CreateKey(path);
                RegistryTest::Set(key, u"v", REG_DWORD, RegistryTest::Bytes({1, 0, 0, 0}));
                RegCloseKey(key);
            }
            // Armed again so that only the delete's file changes are counted.
            FaultVfs::FailFrom(round);
            return RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Tree");
        },
        [](int, LONG status) {
            int present = 0;
            for (const char16_t* path : {u"Software\\Tree", u"Software\\Tree\\A\\B", u"Software\\Tree\\C"}) {
                HKEY key = nullptr;
                if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, 0, &key) != kOk)
                    continue;
                present += 1;
                DWORD size = 0;
                bool holdsValue = RegQueryValueExW(key, u"v", nullptr, nullptr, nullptr, &size) == kOk;
                // Only the two leaf keys were given a value; Software\Tree itself holds none.
                EXPECT_EQ(holdsValue, path != std::u16string_view(u"Software\\Tree")) << "values stay with their keys";
                RegCloseKey(key);
            }
            // Either all three keys remain or none does.
            EXPECT_TRUE(present == 0 || present == 3) << present << " of 3 keys left";
            if (status == kOk) {
                EXPECT_EQ(present, 0);
            }
        });
}

}  // namespace
