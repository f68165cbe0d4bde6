// Starts the program as a user would, headless, on a fresh device, from a copy of the
// built programs from which a test may leave modules out.
#include "core/Device.h"
#include "core/WideText.h"
#include "registry/Registry.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct Outcome {
    int status = -1;
    std::string errors;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/varnock-startup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        device_ = root_ + "/device";
        programs_ = root_ + "/programs";
        ASSERT_TRUE(platform::MakeDirectories(programs_));
        Install({});
    }
    void TearDown() override { Shell("rm -rf '" + root_ + "'"); }

    static int Shell(const std::string& command) { return std::system(command.c_str()); }

    // Copies the program, its libraries and its modules, leaving out the ones named.
    void Install(const std::vector<std::string>& leaveOut)
    {
        std::string bin = std::getenv("VARNOCK_BIN_DIR");
        Shell("rm -f '" + programs_ + "'/*");
        ASSERT_EQ(Shell("cp '" + bin + "/varnock' '" + bin + "'/*.so '" + programs_ + "/'"), 0);
        for (const std::string& module : leaveOut)
            Shell("rm -f '" + programs_ + "/" + module + ".so'");
    }

    std::string WriteScript(const std::string& text)
    {
        std::string path = root_ + "/script-" + std::to_string(scripts_++) + ".txt";
        std::ofstream(path) << text;
        return path;
    }

    std::string Command(const std::string& script)
    {
        return "'" + programs_ + "/varnock' --headless --device '" + device_ + "'" +
               (script.empty() ? "" : " --script '" + script + "'") + " 2>>'" + root_ + "/stderr.txt'";
    }

    Outcome Run(const std::string& script)
    {
        Shell("rm -f '" + root_ + "/stderr.txt'");
        int status = Shell(Command(script));
        Outcome outcome;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.errors = Read(root_ + "/stderr.txt");
        return outcome;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::u16string RegistryText(HKEY root, const char16_t* name)
    {
        platform::SetDeviceDirectory(device_);
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, u"Software\\Ostrel\\Varnock", 0, KEY_READ, &key) != ERROR_SUCCESS)
            return u"<no key>";
        WCHAR buffer[64] = {0};
        DWORD size = sizeof buffer - 2;
        DWORD type = 0;
        LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        if (result != ERROR_SUCCESS)
            return u"<none>";
        if (type == REG_DWORD) {
            DWORD number = 0;
            std::memcpy(&number, buffer, sizeof number);
            return platform::Utf8ToUtf16(std::to_string(number));
        }
        return buffer;
    }

    std::string root_, device_, programs_;
    int scripts_ = 0;
};

}  // namespace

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
    ASSERT_EQ(Run(WriteScript("idle\nclose\n")).status, 0);
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, u"Version"), u"<none>");
}

TEST_F(StartupTest, HeadlessWithoutScriptRunsUntilIdleThenCloses)
{
    Outcome outcome = Run("");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
}

TEST_F(StartupTest, MissingResourceLibraryStopsTheStart)
{
    Install({"VKRESDLL"});
    Outcome outcome = Run("");
    EXPECT_EQ(outcome.status, 255);
    EXPECT_NE(outcome.errors.find("Varnock: Cannot load Resource DLL (VKRESDLL.DLL)!!\nVarnock cannot start!"),
              std::string::npos)
        << outcome.errors;
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, u"UseKCTRL"), u"<none>") << "an abandoned start saves nothing";
}

TEST_F(StartupTest, MissingStoreServerStopsTheStart)
{
    Install({"pimstore"});
    Outcome outcome = Run("");
    EXPECT_EQ(outcome.status, 255);
    EXPECT_NE(outcome.errors.find("Varnock: "), std::string::npos);
}

TEST_F(StartupTest, MissingJapaneseLibraryIsReportedOnceAndSwitchedOff)
{
    Install({"KCTRL"});
    Outcome first = Run("");
    EXPECT_EQ(first.status, 0);
    EXPECT_NE(first.errors.find("Varnock: "), std::string::npos) << "string 40112";
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, u"UseKCTRL"), u"0");
    Outcome second = Run("");
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.errors, "") << "later starts do not try again";
}

TEST_F(StartupTest, SecondStartRaisesTheFirstAndExitsWithMinusOne)
{
    std::string dump = root_ + "/first.txt";
    std::string first = Command(WriteScript("idle\nwait 4000\ndump " + dump + "\nclose\n"));
    pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", first.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Outcome second = Run(WriteScript("idle\nclose\n"));
    EXPECT_EQ(second.status, 255);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(Read(dump).find("active"), std::string::npos) << Read(dump);
}
