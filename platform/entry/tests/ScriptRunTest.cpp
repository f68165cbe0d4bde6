// Whole-program runs of scripts: the script program (ScriptProgram.cpp) started through the
// process entry, headless, on a temporary device, with what it reports on stdout compared.
#include "testing/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string errors;
};

class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/varnock-script-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }

    static std::string Read(const std::string& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Runs the program with the script and the options given.
    Outcome Start(const std::string& script, const std::string& options = "")
    {
        std::string path = root_ + "/script.txt";
        std::ofstream(path) << script;
        std::string program = std::string(std::getenv("VARNOCK_TEST_DIR")) + "/script_program";
        std::string command = "'" + program + "' --headless --device '" + root_ + "/device' --script '" + path + "' " +
                              options + " >'" + root_ + "/out.txt' 2>'" + root_ + "/err.txt'";
        int status = std::system(command.c_str());
        Outcome run;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Read(root_ + "/out.txt");
        run.errors = Read(root_ + "/err.txt");
        return run;
    }

    std::string root_;
};

// The script only feeds the key; the program's own loop takes it and its accelerator table
// turns it into the command.
TEST_F(ScriptRunTest, AKeyReachesTheProgramsAcceleratorTable)
{
    Outcome run = Start("key Ctrl+N\nidle\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, "command 100\n") << run.errors;
}

TEST_F(ScriptRunTest, ScreenshotWithAScriptIsWrittenWhenTheProgramIsFirstIdle)
{
    std::string shot = root_ + "/first.png";
    Outcome run = Start("type x\n", "--screenshot '" + shot + "'");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, "char x\n");
    platform::Surface screen;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(shot, screen, error)) << error;
    EXPECT_EQ(screen.Width(), 240);
    EXPECT_EQ(screen.Pixel(120, 160), 0xFFFFFFu) << "the main window's white client area";
}

TEST_F(ScriptRunTest, AFailingLineEndsTheRunWithItsNumber)
{
    Outcome run = Start("idle\ntap 500 10\nkey Ctrl+N\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("script.txt:2: 500,10 is outside the 240x320 screen"), std::string::npos) << run.errors;
    EXPECT_EQ(run.out, "") << "nothing after the failing line runs";
}

}  // namespace
