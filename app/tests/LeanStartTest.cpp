// What a program costs at start: the device's tool, the installer and a headless Varnock
// load no window, input or sound libraries; asking a verb for its usage creates nothing.
#include "ProgramFixture.h"

#include <string>
#include <sys/stat.h>

namespace {

using apptest::Outcome;

class LeanStartTest : public apptest::ProgramFixture {
protected:
    // The window, input and sound libraries the dynamic linker loaded into the command, as
    // its own trace (LD_DEBUG=files) tells, named once each.
    std::string WindowLibrariesLoaded(const std::string& command)
    {
        std::string trace = root_ + "/trace.txt";
        Shell("LD_DEBUG=files LD_DEBUG_OUTPUT='" + trace + "' " + command + " >/dev/null 2>&1");
        std::string loaded = ReadTraces(trace);
        std::string found;
        for (const char* name : {"libplatform_display_sdl", "libSDL2", "libX11", "libwayland", "libasound", "libpulse"}) {
            if (loaded.find(name) != std::string::npos)
                found += std::string(found.empty() ? "" : " ") + name;
        }
        return found;
    }

    // LD_DEBUG_OUTPUT names a file per process: TRACE.PID.
    std::string ReadTraces(const std::string& trace)
    {
        std::string all = root_ + "/traces.txt";
        Shell("cat '" + trace + "'.* > '" + all + "' 2>/dev/null; rm -f '" + trace + "'.*");
        return Read(all);
    }

    static bool Exists(const std::string& path)
    {
        struct stat info {};
        return stat(path.c_str(), &info) == 0;
    }
};

TEST_F(LeanStartTest, ProgramsWithoutAWindowLoadNoWindowLibraries)
{
    std::string bin = "'" + BinDirectory() + "/";
    std::string device = " --device '" + device_ + "'";
    const std::string commands[] = {
        bin + "handheld' --help",
        bin + "handheld'" + device + " tasks list",
        bin + "installer' --desktop '" + root_ + "/desktop'",
        Command(WriteScript("idle\nclose\n")),
    };
    for (const std::string& command : commands) {
        EXPECT_EQ(WindowLibrariesLoaded(command), "") << command;
        // The trace itself works: the platform's core was loaded.
        Shell("LD_DEBUG=files LD_DEBUG_OUTPUT='" + root_ + "/check' " + command + " >/dev/null 2>&1");
        EXPECT_NE(ReadTraces(root_ + "/check").find("libplatform_core"), std::string::npos) << command;
    }
}

TEST_F(LeanStartTest, AskingForUsageCreatesNothing)
{
    std::string handheld = "'" + BinDirectory() + "/handheld' --device '" + device_ + "' ";
    for (const char* request : {"--help", "reg --help", "reg query --help", "tasks --help", "tasks add --help",
                                "categories --help", "db --help", "res --help"}) {
        EXPECT_EQ(Shell(handheld + request + " >/dev/null"), 0) << request;
        EXPECT_FALSE(Exists(device_)) << request;
    }
    EXPECT_EQ(Run("", "--help").status, 0);
    EXPECT_FALSE(Exists(device_)) << "varnock --help";
}

TEST_F(LeanStartTest, ADeviceOptionWithoutADirectoryIsAnError)
{
    std::string handheld = "'" + BinDirectory() + "/handheld' ";
    for (const char* arguments : {"--device '' reg query HKCU", "--device --help", "--device"}) {
        EXPECT_EQ(WEXITSTATUS(Shell(handheld + arguments + " >/dev/null 2>&1")), 2) << arguments;
    }
    std::string varnock = "'" + programs_ + "/varnock' --headless ";
    for (const char* arguments : {"--device ''", "--device --script x", "--script"}) {
        EXPECT_EQ(WEXITSTATUS(Shell(varnock + arguments + " 2>/dev/null")), 2) << arguments;
    }
}

}  // namespace
