// Runs the installer as the user would, on a desktop directory of its own, with a small
// application manager that records how it was started. The test process adopts the
// processes its children leave behind (a subreaper), so it can wait for the manager that
// the installer started and did not wait for.
#include "core/Device.h"
#include "core/WideText.h"
#include "registry/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char16_t* kAppPaths = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE";

struct Outcome {
    int status = -1;
    std::string errors;
    std::vector<int> managers;  // the exit status of each process the installer left running
};

// Waits for every adopted process; their exit statuses (-1 for one ended by a signal).
std::vector<int> ReapAdopted()
{
    std::vector<int> statuses;
    int status = 0;
    while (waitpid(-1, &status, 0) > 0)
        statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return statuses;
}

class InstallerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

    void SetUp() override
    {
        char pattern[] = "/tmp/varnock-installer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        desktop_ = root_ + "/desktop";
        programs_ = root_ + "/programs";
        work_ = root_ + "/work";
        for (const std::string& dir : {desktop_, programs_, work_})
            ASSERT_TRUE(platform::MakeDirectories(dir));
        platform::SetDeviceDirectory(desktop_);
        CopyInstaller(true);
    }

    void TearDown() override { Shell("rm -rf '" + root_ + "'"); }

    static int Shell(const std::string& command) { return std::system(command.c_str()); }

    // The installer and its libraries, with or without its resource library beside it.
    void CopyInstaller(bool withResources)
    {
        const char* bin = std::getenv("VARNOCK_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        Shell("rm -f '" + programs_ + "'/*");
        ASSERT_EQ(Shell(std::string("cp '") + bin + "/installer' '" + bin + "'/lib*.so '" + programs_ + "/'"), 0);
        if (withResources) {
            ASSERT_EQ(Shell(std::string("cp '") + bin + "/RESDLL.so' '" + programs_ + "/'"), 0);
        }
    }

    // A manager that writes its arguments, one a line, to manager.out in the work directory.
    void WriteManager(const std::string& path)
    {
        std::string bin = std::getenv("VARNOCK_TEST_DIR");
        ASSERT_EQ(Shell("cp '" + bin + "/installer_test_manager' '" + path + "'"), 0);
    }

    void SetManagerPath(const std::u16string& path)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kAppPaths, 0, nullptr, 0, 0, nullptr, &key, nullptr), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                 static_cast<DWORD>((path.size() + 1) * 2)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // Runs the installer; unless the manager is held (MANAGER_HOLD names a FIFO), waits for
    // the manager it started too.
    Outcome Run(const std::vector<std::string>& arguments, const std::string& hold = std::string())
    {
        std::string command = "cd '" + work_ + "' && MANAGER_OUT='" + work_ + "/manager.out' " +
                              (hold.empty() ? "" : "MANAGER_HOLD='" + hold + "' ") + "'" + programs_ +
                              "/installer' --headless --desktop '" + desktop_ + "'";
        for (const std::string& argument : arguments)
            command += " '" + argument + "'";
        command += " 2>'" + root_ + "/stderr.txt'";
        Outcome outcome;
        int status = std::system(command.c_str());
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.errors = Read(root_ + "/stderr.txt");
        if (hold.empty())
            outcome.managers = ReapAdopted();
        return outcome;
    }

    // The name of the file that ran as the manager.
    std::string ManagerFile() { return Read(work_ + "/manager.out.file"); }

    std::vector<std::string> ManagerArguments()
    {
        std::istringstream lines(Read(work_ + "/manager.out"));
        std::vector<std::string> arguments;
        for (std::string line; std::getline(lines, line);)
            arguments.push_back(line);
        return arguments;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string root_, desktop_, programs_, work_;
};

}  // namespace

TEST_F(InstallerTest, EmptyCommandLinePassesTheDefaultPackage)
{
    WriteManager(root_ + "/CEAPPMGR.EXE");
    SetManagerPath(platform::Utf8ToUtf16(root_ + "/CEAPPMGR.EXE"));
    Outcome outcome = Run({});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(ManagerArguments(), (std::vector<std::string>{root_ + "/CEAPPMGR.EXE", ".\\Install.ini"}));
}

TEST_F(InstallerTest, CommandLineIsOneArgumentAndAPathWithSpacesIsNotQuoted)
{
    ASSERT_TRUE(platform::MakeDirectories(root_ + "/Program Files"));
    WriteManager(root_ + "/Program Files/CEAPPMGR.EXE");
    SetManagerPath(platform::Utf8ToUtf16(root_ + "/Program Files/CEAPPMGR.EXE"));
    Outcome outcome = Run({"my", "package.ini", "now"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(ManagerArguments(),
              (std::vector<std::string>{root_ + "/Program Files/CEAPPMGR.EXE", "my package.ini now"}));
}

TEST_F(InstallerTest, ExtensionRules)
{
    struct Case {
        std::vector<std::string> files;  // created in the work directory
        std::string registered;
        std::string ran;  // the file that ran as the manager; empty: nothing starts
    } cases[] = {
        {{"mgr.exe", "mgr.bat"}, "mgr", "mgr.exe"},        // bare name, relative to the current directory
        {{"mgr.com", "mgr.exe"}, "mgr", "mgr.com"},
        {{"mgr.cmd"}, "mgr", "mgr.cmd"},
        {{"mgr.exe"}, "mgr.exe", "mgr.exe"},
        {{"mgr.exe"}, "mgr.bat", ""},                      // an extension must exist as named
        {{}, "mgr", ""},
        // The desktop's file system finds names regardless of case.
        {{"MGR.EXE"}, "mgr", "MGR.EXE"},
        {{"Mgr.Com", "mgr.exe"}, "MGR", "Mgr.Com"},
        {{"mgr.exe"}, "MGR.EXE", "mgr.exe"},
        {{"Tools/CeAppMgr.exe"}, "tools\\ceappmgr", "CeAppMgr.exe"},
        {{"mgr.exe"}, "mgr.com", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registered);
        Shell("rm -rf '" + work_ + "'/*");
        for (const std::string& file : c.files) {
            ASSERT_TRUE(platform::MakeDirectories((work_ + "/" + file).substr(0, (work_ + "/" + file).rfind('/'))));
            WriteManager(work_ + "/" + file);
        }
        SetManagerPath(platform::Utf8ToUtf16(c.registered));
        Outcome outcome = Run({});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.errors, "");
        std::vector<std::string> arguments = ManagerArguments();
        if (c.ran.empty()) {
            EXPECT_TRUE(arguments.empty());
        } else {
            EXPECT_EQ(arguments.empty() ? "" : arguments[0], c.registered) << "argument 0 is the path as read";
            EXPECT_EQ(ManagerFile(), c.ran + "\n");
            EXPECT_EQ(outcome.managers, std::vector<int>{0});
        }
    }
}

// The installer starts the manager and ends at once with 0, whatever the manager does and
// for however long it runs; the manager's own status is its own.
TEST_F(InstallerTest, EndsAtOnceWhileTheManagerRuns)
{
    WriteManager(work_ + "/mgr.exe");
    SetManagerPath(u"mgr.exe");
    std::string hold = root_ + "/hold";
    ASSERT_EQ(mkfifo(hold.c_str(), 0600), 0);
    Outcome outcome = Run({"package.ini"}, hold);
    EXPECT_EQ(outcome.status, 0) << "the installer's own status, not the manager's";
    // Only now may the manager end: it waits for this byte (held open until it has read it;
    // a manager that timed out instead ends by its alarm, not with 3).
    int fd = open(hold.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, "x", 1), 1);
    EXPECT_EQ(ReapAdopted(), std::vector<int>{3});
    close(fd);
    EXPECT_EQ(ManagerArguments(), (std::vector<std::string>{"mgr.exe", "package.ini"}));
}

TEST_F(InstallerTest, ComIsPreferredOverExe)
{
    WriteManager(work_ + "/mgr.com");
    Shell("printf '#!/bin/sh\\n' > '" + work_ + "/mgr.exe' && chmod +x '" + work_ + "/mgr.exe'");  // writes nothing
    SetManagerPath(u"mgr");
    Run({});
    EXPECT_FALSE(ManagerArguments().empty());
}

TEST_F(InstallerTest, ManagerThatCannotStartIsSilent)
{
    std::ofstream(work_ + "/mgr.exe") << "not a program";
    chmod((work_ + "/mgr.exe").c_str(), 0644);
    SetManagerPath(u"mgr.exe");
    Outcome outcome = Run({});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.errors, "");
}

TEST_F(InstallerTest, MissingManagerEntryShowsTheResourceMessage)
{
    Outcome missingKey = Run({});
    EXPECT_EQ(missingKey.status, 0);
    EXPECT_NE(missingKey.errors, "") << "a message box";

    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kAppPaths, 0, nullptr, 0, 0, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
    Outcome noDefault = Run({});
    EXPECT_EQ(noDefault.errors, missingKey.errors) << "the same message";

    WriteManager(work_ + "/" + std::string(200, 'm') + ".exe");
    SetManagerPath(platform::Utf8ToUtf16(std::string(200, 'm') + ".exe"));  // 406 bytes
    Outcome tooLong = Run({});
    EXPECT_EQ(tooLong.status, 0);
    EXPECT_EQ(tooLong.errors, missingKey.errors);
    EXPECT_TRUE(ManagerArguments().empty());
}

TEST_F(InstallerTest, WithoutResourcesTheFixedMessageShowsAndTheRegistryIsNotRead)
{
    CopyInstaller(false);
    WriteManager(work_ + "/mgr.exe");
    SetManagerPath(u"mgr.exe");
    Outcome outcome = Run({});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.errors,
              "Varnock installation is aborted: Cannot find 'RESDLL.DLL'!\n Varnock installation is aborted.\n");
    EXPECT_TRUE(ManagerArguments().empty());
}
