// The start-up as the user meets it: the first-run mark, the messages of a start that
// cannot go on (their exact texts and icons), the device's files.
#include "ProgramFixture.h"

#include "core/Device.h"
#include "core/WideText.h"
#include "gdi/Surface.h"
#include "loader/ModuleResources.h"
#include "loader/ResourceObjects.h"
#include "loader/VersionInfo.h"
#include "registry/Registry.h"
#include "resources/vkres/ResourceIds.h"
#include "testing/PngFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

namespace {

using apptest::Outcome;

class StartupTest : public apptest::ProgramFixture {
protected:
    // The icon of the message box on the screenshot: its area shows mostly the error red or
    // the information blue (the caption's navy and its text's edges hardly count). The box
    // is the first top-level window of the dump.
    std::string IconShown(const std::string& screenshot, const std::string& dump)
    {
        std::string tree = Read(dump);
        size_t at = tree.find(" rect=");
        RECT box{};
        if (at == std::string::npos ||
            std::sscanf(tree.c_str() + at, " rect=%d,%d,%d,%d", &box.left, &box.top, &box.right, &box.bottom) != 4)
            return "no box in the dump";
        platform::Surface screen(1, 1, 0);
        std::string error;
        if (!platform::ReadPng(screenshot, screen, error))
            return error;
        int red = 0, blue = 0;
        for (int y = std::max<int>(box.top, 0); y < std::min<int>(box.bottom, screen.Height()); ++y) {
            for (int x = std::max<int>(box.left, 0); x < std::min<int>(box.right, screen.Width()); ++x) {
                DWORD pixel = screen.Pixel(x, y);
                int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
                red += r >= 0xA0 && g < 0x60 && b < 0x60;
                blue += b >= 0xA0 && r < 0x60 && g < 0xA0;
            }
        }
        if (red > 100 && red > 5 * blue)
            return "error";
        if (blue > 100 && blue > 5 * red)
            return "information";
        return "unclear (" + std::to_string(red) + " red, " + std::to_string(blue) + " blue)";
    }
};

TEST_F(StartupTest, FirstRunWritesTheMarksAndExitsCleanly)
{
    std::string dump = root_ + "/tree.txt";
    std::string shot = root_ + "/screen.png";
    Outcome outcome = Run(WriteScript("idle\ndump " + dump + "\nscreenshot " + shot + "\nclose\n"));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_NE(Read(dump).find("Varnock \"Varnock\""), std::string::npos) << Read(dump);
    EXPECT_FALSE(Read(shot).empty());
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, u"Version"), u"0.81");
    EXPECT_NE(RegistryText(HKEY_CURRENT_USER, u"UseKCTRL"), u"<none>");
}

TEST_F(StartupTest, VersionIsNotWrittenAgainWhileTheKeyExists)
{
    ASSERT_EQ(Run(WriteScript("idle\nclose\n")).status, 0);
    platform::SetDeviceDirectory(device_);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Ostrel\\Varnock", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    RegDeleteValueW(key, u"Version");
    RegCloseKey(key);
    platform::CloseRegistry();
    ASSERT_EQ(Run(WriteScript("idle\nclose\n")).status, 0);
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, u"Version"), u"<none>");
}

TEST_F(StartupTest, HeadlessWithoutScriptRunsUntilIdleThenCloses)
{
    Outcome outcome = Run("");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
}

// What a start that meets a missing or failing piece shows: the message's exact text (from
// the resource library, except the one shown when that library is missing) and its icon,
// whether the start goes on, and whether "UseKCTRL" is saved.
struct MessageCase {
    const char* name;
    std::vector<std::string> leaveOut;
    std::vector<std::pair<std::string, std::string>> replace;  // name in the programs, built file
    UINT stringId;        // 0: the fixed text below
    const char* icon;
    int status;
    const char16_t* useKctrl;  // saved at exit, or "<none>" for an abandoned start
};

TEST_F(StartupTest, MessagesOfAStartThatMeetsAMissingPiece)
{
    std::string bin = BinDirectory();
    const MessageCase cases[] = {
        {"no resource library", {"VKRESDLL"}, {}, 0, "error", 255, u"<none>"},
        {"no task store", {"pimstore"}, {}, IDS_ERR_STORE_SERVER, "error", 255, u"<none>"},
        {"no common controls", {}, {{"varnock", bin + "/varnock_without_common_controls"}},
         IDS_ERR_COMMON_CONTROLS, "error", 255, u"<none>"},
        {"no Japanese library", {"KCTRL"}, {}, IDS_KCTRL_NOT_FOUND, "information", 0, u"0"},
        {"Japanese library fails", {}, {{"KCTRL.so", bin + "/KanjiFailing.so"}}, IDS_KCTRL_INIT_FAILED,
         "information", 0, u"0"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Shell("rm -rf '" + device_ + "'");
        Install(c.leaveOut, c.replace);
        std::u16string text = c.stringId ? ResourceString(c.stringId)
                                         : u"Cannot load Resource DLL (VKRESDLL.DLL)!!\nVarnock cannot start!";
        ASSERT_FALSE(text.empty());
        Outcome outcome = Run("");
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.errors, "Varnock: " + platform::Utf16ToUtf8(text) + "\n") << "one message, exactly";
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, u"UseKCTRL"), c.useKctrl);

        Shell("rm -rf '" + device_ + "'");
        std::string dump = root_ + "/box.txt", shot = root_ + "/box.png";
        outcome = Run(WriteScript("dump " + dump + "\nscreenshot " + shot + "\nkey Enter\n"));
        EXPECT_EQ(outcome.status, c.status) << outcome.errors;
        EXPECT_EQ(IconShown(shot, dump), c.icon);
    }
}

// A second start after the message for the Japanese library was shown and "UseKCTRL"
// saved as 0 does not try again.
TEST_F(StartupTest, MissingJapaneseLibraryIsReportedOnce)
{
    Install({"KCTRL"});
    ASSERT_EQ(Run("").status, 0);
    Outcome second = Run("");
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.errors, "") << "later starts do not try again";
}

// Every file a program leaves on the device is its user's alone.
TEST_F(StartupTest, DeviceFilesArePrivate)
{
    ASSERT_EQ(Run(WriteScript("idle\nclose\n")).status, 0);
    ASSERT_EQ(Shell("'" + BinDirectory() + "/handheld' --device '" + device_ +
                    "' tasks add --subject 'Private' >/dev/null"),
              0);
    std::vector<std::string> pending = {device_};
    int files = 0;
    while (!pending.empty()) {
        std::string path = pending.back();
        pending.pop_back();
        struct stat info {};
        ASSERT_EQ(lstat(path.c_str(), &info), 0) << path;
        EXPECT_EQ(info.st_mode & 077, 0u) << path << " is open to others";
        ++files;
        if (!S_ISDIR(info.st_mode))
            continue;
        DIR* directory = opendir(path.c_str());
        ASSERT_NE(directory, nullptr);
        while (dirent* item = readdir(directory)) {
            if (std::string(item->d_name) != "." && std::string(item->d_name) != "..")
                pending.push_back(path + "/" + item->d_name);
        }
        closedir(directory);
    }
    EXPECT_GT(files, 3) << "the registry and the store are there";
}

TEST_F(StartupTest, OversizedOrEndlessScriptIsRefused)
{
    std::string big = root_ + "/big.txt";
    ASSERT_EQ(Shell("yes idle | head -c 2000000 > '" + big + "'"), 0);
    for (const std::string& script : {big, std::string("/dev/zero")}) {
        Outcome outcome = Run(script);
        EXPECT_EQ(outcome.status, 2) << script;
        EXPECT_NE(outcome.errors.find("larger than 1 MB"), std::string::npos) << outcome.errors;
    }
}

// The program file itself carries its shell icon group "IDI_APPICONLARGE" (two images) and
// its version information: the resource data is found in the file as built, and read as
// the loader reads a module's.
TEST_F(StartupTest, ProgramFileCarriesItsIconAndVersion)
{
    std::string file = Read(BinDirectory() + "/varnock");
    const std::string magic("VKRS\x01\0\0\0", 8);
    size_t at = file.find(magic);
    ASSERT_NE(at, std::string::npos) << "no resources in the program file";
    DWORD size = 0;
    ASSERT_LE(at + 16, file.size());
    std::memcpy(&size, file.data() + at + 12, sizeof size);
    ASSERT_LE(at + size, file.size());
    platform::ModuleResources resources;
    ASSERT_TRUE(resources.Load(file.data() + at, size));

    platform::ResourceName icon;
    icon.isText = true;
    icon.text = u"IDI_APPICONLARGE";
    auto group = resources.Icon(icon);
    ASSERT_TRUE(group);
    for (int side : {32, 16}) {
        const platform::ImageResource* image = platform::ChooseIconImage(*group, side, side);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, side);
    }

    platform::ResourceName versionName;
    versionName.id = VS_VERSION_INFO;
    auto version = resources.Find(16, versionName);
    ASSERT_TRUE(version);
    const std::vector<BYTE>& block = *version->bytes;
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(platform::QueryVersionValue(block.data(), block.size(), u"\\", &value, &length));
    VS_FIXEDFILEINFO fixed{};
    std::memcpy(&fixed, value, sizeof fixed);
    EXPECT_EQ(fixed.dwFileVersionMS, 81u) << "0.81";
    EXPECT_EQ(fixed.dwProductVersionMS, 81u);
    for (const char16_t* name : {u"\\StringFileInfo\\040904B0\\ProductVersion", u"\\StringFileInfo\\040904B0\\FileVersion"}) {
        ASSERT_TRUE(platform::QueryVersionValue(block.data(), block.size(), name, &value, &length));
        EXPECT_EQ(std::u16string(static_cast<const char16_t*>(value), length), std::u16string(u"0.81", 5));
    }
    ASSERT_TRUE(platform::QueryVersionValue(block.data(), block.size(), u"\\StringFileInfo\\040904B0\\ProductName",
                                            &value, &length));
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(value)), u"Varnock");
}

}  // namespace
