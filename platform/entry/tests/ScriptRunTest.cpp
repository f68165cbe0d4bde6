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

// status holds the exit code, or -1 when the program did not exit normally. out and errors hold
// its stdout and stderr.
struct Outcome {
    int status = -1;
    std::string out;
    std::string errors;
};

class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the Xs to give each test its own directory for the script, the device
        // and the output files.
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

    // Runs the program with the script (none when empty) and the options given.
    Outcome Start(const std::string& script, const std::string& options = "")
    {
        std::string path = root_ + "/script.txt";
        // The file is written even for an empty script, but --script is only passed when the
        // script is not empty.
        std::ofstream(path) << script;
        // VARNOCK_TEST_DIR must name the directory that holds the built script_program.
        std::string program = std::string(std::getenv("VARNOCK_TEST_DIR")) + "/script_program";
        // Every path is single-quoted for the shell. stdout and stderr go to files, which are read
        // back after std::system has waited for the program to end.
        std::string command = "'" + program + "' --headless --device '" + root_ + "/device' " +
                              (script.empty() ? "" : "--script '" + path + "' ") + options + " >'" + root_ +
                              "/out.txt' 2>'" + root_ + "/err.txt'";
        int status = std::system(command.c_str());
        Outcome run;
        // WEXITSTATUS only has meaning when WIFEXITED holds.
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
    // Exactly one line is printed and no "char" line: TranslateAcceleratorW takes Ctrl+N, so the
    // loop skips TranslateMessage for it.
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
    // The screen is 240 pixels wide. Pixel 120,160 lies in the main window's client area, which is
    // filled with the COLOR_WINDOW brush.
    EXPECT_EQ(screen.Width(), 240);
    EXPECT_EQ(screen.Pixel(120, 160), 0xFFFFFFu) << "the main window's white client area";
}

struct DialogCase {
    const char* name;
    const char* script;
    const char* out;
};

// The dialog's own keys reach it through its modal loop: the script only types them.
TEST_F(ScriptRunTest, ADialogIsDrivenByKeys)
{
    // The number after "dialog" is DialogBoxParamW's result: 1 for OK, 2 for Cancel. In the last
    // case the program is closed with the dialog still open, so the result is 0. "Tea" is lost
    // because NameProc only reads the fields on OK or Cancel.
    const DialogCase cases[] = {
        {"typed, ticked and confirmed", "key Ctrl+D\ntype Milk\nkey Tab\nkey Space\nkey Enter\n",
         "command 200\ndialog 1 name Milk urgent 1\n"},
        {"Escape cancels", "key Ctrl+D\ntype Eggs\nkey Escape\nkey Ctrl+N\n",
         "command 200\ndialog 2 name Eggs urgent 0\ncommand 100\n"},
        {"Enter on the focused Cancel button", "key Ctrl+D\nkey Shift+Tab\nkey Enter\n",
         "command 200\ndialog 2 name  urgent 0\n"},
        {"the script ends while the dialog is open: the program is closed", "key Ctrl+D\ntype Tea\n",
         "command 200\ndialog 0 name  urgent 0\n"},
    };
    for (const DialogCase& each : cases) {
        // Every case starts the program anew in the same directory, so each run overwrites the
        // previous run's files. SCOPED_TRACE labels any failure with its case name.
        SCOPED_TRACE(each.name);
        Outcome run = Start(each.script);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.out, each.out) << run.errors;
    }
}

// Taps find their control by identifier or by the text it shows; expectations read what the
// windows drew.
TEST_F(ScriptRunTest, TapsFindControlsAndTextsAndExpectationsReadTheScreen)
{
    // @202 names the check box (kUrgent) and @203 the colour list. After End, Magenta must be
    // found wherever the list has now drawn it.
    const DialogCase cases[] = {
        {"tapped by identifier and text", "key Ctrl+D\ntap @202\nexpect \"Urgent\"\ntap \"OK\"\n",
         "command 200\ndialog 1 name  urgent 1\n"},
        {"Cancel by its text", "key Ctrl+D\ntype Tea\ntap \"Cancel\"\n",
         "command 200\ndialog 2 name Tea urgent 0\n"},
        {"the main window's own text", "expect \"Commands: 0\"\nkey Ctrl+N\nexpect \"Commands: 1\"\n"
                                       "expect-not \"Commands: 0\"\n",
         "command 100\n"},
        {"a closed dialog's text is gone", "key Ctrl+D\nkey Escape\nexpect-not \"Urgent\"\n",
         "command 200\ndialog 2 name  urgent 0\n"},
        {"a list row tapped by its text", "key Ctrl+D\ntap \"Green\"\nkey Enter\n",
         "command 200\ndialog 1 name  urgent 0 colour Green\n"},
        {"a list row tapped after the list scrolled", "key Ctrl+D\ntap @203\nkey End\ntap \"Magenta\"\nkey Enter\n",
         "command 200\ndialog 1 name  urgent 0 colour Magenta\n"},
    };
    for (const DialogCase& each : cases) {
        SCOPED_TRACE(each.name);
        Outcome run = Start(each.script);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.out, each.out) << run.errors;
    }
}

TEST_F(ScriptRunTest, WhatTheScreenDoesNotShowFailsItsLine)
{
    const DialogCase cases[] = {
        {"expect", "idle\nexpect \"Commands: 7\"\nkey Ctrl+N\n",
         "script.txt:2: expect: the screen does not show \"Commands: 7\""},
        {"expect-not", "expect-not \"Commands\"\n", "script.txt:1: expect-not: the screen shows \"Commands\""},
        {"tap by identifier", "key Ctrl+D\ntap @999\n",
         "script.txt:2: tap @999: no control or toolbar button in the active window has this identifier"},
        {"hold by text", "hold \"Nowhere\"\n", "script.txt:1: hold \"Nowhere\": the screen does not show it"},
    };
    for (const DialogCase& each : cases) {
        SCOPED_TRACE(each.name);
        Outcome run = Start(each.script);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(each.out), std::string::npos) << run.errors;
    }
}

TEST_F(ScriptRunTest, TheDumpListsWhatWindowsDrew)
{
    std::string dump = root_ + "/tree.txt";
    // The dump runs while the dialog is open, so the dialog's check box is in it. Ctrl+D has
    // already counted as a command, so the main window shows "Commands: 1".
    Outcome run = Start("key Ctrl+D\ndump " + dump + "\nkey Escape\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    std::string tree = Read(dump);
    EXPECT_NE(tree.find("BUTTON \"Urgent\" id=202 "), std::string::npos) << tree;
    EXPECT_NE(tree.find(". text \"Urgent\" at "), std::string::npos) << tree;
    // The main window paints its line from 4,4 in its client area, and the dump gives 4,4 on the
    // screen.
    EXPECT_NE(tree.find(". text \"Commands: 1\" at 4,4,"), std::string::npos) << tree;
}

TEST_F(ScriptRunTest, WithoutAScriptADialogTakesItsDefaultAnswer)
{
    // With no script, "dialog" on the command line opens the dialog before the loop starts. The
    // headless rule answers it with 1 and reports that on stderr.
    Outcome run = Start("", "dialog");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, "dialog 1 name  urgent 0\n");
    EXPECT_EQ(run.errors, "Name: dialog answered 1\n");
}

TEST_F(ScriptRunTest, AFailingLineEndsTheRunWithItsNumber)
{
    Outcome run = Start("idle\ntap 500 10\nkey Ctrl+N\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("script.txt:2: 500,10 is outside the 240x320 screen"), std::string::npos) << run.errors;
    EXPECT_EQ(run.out, "") << "nothing after the failing line runs";
}

}  // namespace
