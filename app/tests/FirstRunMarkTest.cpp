// The first-run mark on a failing disk: the Nth file change and every one after it fail,
// for N from 1 until the mark gets through. Whatever the failure, the machine-wide key is
// either absent (and the next start writes the mark) or holds "Version": never a key
// without it, which would keep "Version" away for good.
#include "app/TaskApp.h"

#include "core/Device.h"
#include "registry/Registry.h"
#include "sqlite/tests/FaultVfs.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using sqlite_test::FaultVfs;

// "<no key>", "<none>" or the text of "Version".
std::u16string Version()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Ostrel\\Varnock", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return u"<no key>";
    WCHAR text[16] = {0};
    DWORD size = sizeof text - sizeof(WCHAR);
    LONG status = RegQueryValueExW(key, u"Version", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? std::u16string(text) : u"<none>";
}

TEST(FirstRunMark, IsNeverLeftHalfWritten)
{
    char pattern[] = "/tmp/varnock-mark-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string previous = platform::DeviceDirectory();
    platform::CloseRegistry();
    platform::SetDeviceDirectory(pattern);
    FaultVfs::Install();
    bool through = false;
    for (int failing = 1; failing < 200 && !through; ++failing) {
        SCOPED_TRACE("failing change " + std::to_string(failing));
        FaultVfs::FailFrom(failing);
        TaskApp::WriteFirstRunMark();
        through = !FaultVfs::Fired();
        FaultVfs::Disarm();
        platform::CloseRegistry();
        std::u16string version = Version();
        platform::CloseRegistry();
        EXPECT_TRUE(version == u"<no key>" || version == u"0.81") << "a key without its mark";
        if (version != u"<no key>" && version != u"0.81")
            break;
    }
    EXPECT_TRUE(through) << "the mark never got through";
    EXPECT_EQ(Version(), u"0.81");
    platform::CloseRegistry();
    FaultVfs::Remove();
    platform::SetDeviceDirectory(previous);
    std::system(("rm -rf '" + std::string(pattern) + "'").c_str());
}

}  // namespace
