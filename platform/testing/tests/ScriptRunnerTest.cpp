/*
 * Drives ScriptRunner through FakeHost, which plays the program's loop and window system and logs
 * idle calls, sleeps, host requests and delivered input in one list. The tests check that each
 * command runs at its own idle, that a wait holds later commands until the host clock has moved
 * far enough, that failures stop the script with a NAME:LINE error, that the program ending early
 * fails the next command that needs it, and that screenshot and dump write their files.
 */
#include "testing/ScriptRunner.h"

#include "core/WideText.h"
#include "display/VirtualKeys.h"
#include "testing/PngFile.h"
#include "testing/ScriptParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using platform::Display;
using platform::InputEvent;
using platform::ScriptRunner;

std::string Describe(const InputEvent& e)
{
    using T = InputEvent::Type;
    std::string at = " " + std::to_string(e.x) + "," + std::to_string(e.y);
    char key[8];
    std::snprintf(key, sizeof key, " %02X", e.key);
    switch (e.type) {
    case T::StylusDown: return "down" + at;
    case T::StylusMove: return "move" + at;
    case T::StylusUp: return "up" + at;
    case T::DoubleTap: return "dbl" + at;
    case T::Hold: return "hold" + at;
    case T::KeyDown: return std::string("keydown") + key;
    case T::KeyUp: return std::string("keyup") + key;
    case T::Text: return "text " + platform::Utf16ToUtf8(e.text);
    case T::Close: return "close";
    case T::Resize: return "resize";
    }
    return "?";
}

// A stand-in for the window system and the program's loop: it logs what the script asks of
// it and the input that reaches the display's handler, in one list. Its loop calls Step
// each time it is idle and sleeps on a clock of its own for as long as Step allows, at
// most maxSleep at a time (a message may wake it early).
class FakeHost : public platform::ScriptHost {
public:
    explicit FakeHost(Display& display)
    {
        // Logging from the display's input handler puts delivered events in the same list as host
        // calls, so their relative order is checked.
        display.SetInputHandler([this](const InputEvent& event) { log.push_back(Describe(event)); });
    }

    bool DumpWindowTree(std::string& text) override
    {
        log.push_back("dump");
        text = "Varnock \"Varnock\" visible\n";
        return dumpWorks;
    }
    bool CloseActiveWindow() override
    {
        log.push_back("close window");
        // With closeQuits set, a close ends the program, so RunLoop stops at its next check and
        // calls ProgramEnded.
        quit = closeQuits;
        return closeWorks;
    }
    DWORD Now() override { return clock; }

    void RunLoop(ScriptRunner& runner)
    {
        // Step is called once per idle; a negative answer returns at once, without ProgramEnded.
        while (!quit) {
            log.push_back("idle");
            int wait = runner.Step();
            if (wait < 0)
                return;
            // Sleep is capped at maxSleep, so a long wait spans several idles, and the clock Now
            // reports advances only by the time slept.
            int slept = std::min(wait, maxSleep);
            if (slept > 0)
                log.push_back("sleep " + std::to_string(slept));
            clock += static_cast<DWORD>(slept);
        }
        runner.ProgramEnded();
    }

    std::string Log() const
    {
        std::string text;
        for (const std::string& entry : log)
            text += (text.empty() ? "" : "; ") + entry;
        return text;
    }

    std::vector<std::string> log;
    DWORD clock = 1000;
    int maxSleep = 1000;
    bool closeWorks = true;
    bool closeQuits = false;
    bool dumpWorks = true;
    bool quit = false;  // the program has ended: its loop runs no more
};

struct Outcome {
    std::string log;
    std::string error;
    bool finished = false;
};

// Parses and runs the script on a headless 240x320 display; configure adjusts the host.
template <class Configure>
Outcome RunScript(const std::string& script, Configure configure)
{
    Display display;
    // The 240x320 size is what the off-screen errors in the tests quote.
    display.Open(240, 320, 1, true);
    FakeHost host(display);
    // configure runs before parsing, so each test can set switches such as maxSleep or closeWorks.
    configure(host);
    std::vector<platform::ScriptCommand> commands;
    std::string error;
    // A parse error gives an empty log because no runner or loop is created; the frobnicate case
    // relies on this.
    if (!platform::ParseScript(script, "s.txt", commands, error))
        return Outcome{"", error, false};
    ScriptRunner runner(host, display, "s.txt", commands);
    host.RunLoop(runner);
    return Outcome{host.Log(), runner.Error(), runner.Finished()};
}

Outcome RunScript(const std::string& script)
{
    return RunScript(script, [](FakeHost&) {});
}

struct Case {
    const char* script;
    const char* log;
    const char* error;
};

// Each command runs when the loop is idle and returns to it; the script ends at the idle
// after its last command, so the program has dealt with that command's input first.
TEST(ScriptRunner, OneCommandEachTimeTheLoopIsIdle)
{
    // In this table dbltap gives down, up, dbl, up; hold gives down, hold, up; key a puts text a
    // between its key events while type gives text alone; an idle command takes one idle of its
    // own, so "idle, wait 30, idle" logs four idles and one sleep; and a coordinate equal to the
    // width or height is off screen and fails before any input.
    const Case cases[] = {
        {"tap 1 2", "idle; down 1,2; up 1,2; idle", ""},
        {"dbltap 3 4", "idle; down 3,4; up 3,4; dbl 3,4; up 3,4; idle", ""},
        {"hold 239 319", "idle; down 239,319; hold 239,319; up 239,319; idle", ""},
        {"key Ctrl+N", "idle; keydown 11; keydown 4E; keyup 4E; keyup 11; idle", ""},
        {"key a\ntype h\xC3\xA9llo", "idle; keydown 41; text a; keyup 41; idle; text h\xC3\xA9llo; idle", ""},
        {"idle\nwait 30\nidle", "idle; idle; sleep 30; idle; idle", ""},
        {"close", "idle; close window; idle", ""},
        {"# nothing\n\n", "idle", ""},
        {"tap 240 0\ntap 1 1", "idle", "s.txt:1: 240,0 is outside the 240x320 screen"},
        {"tap 0 320", "idle", "s.txt:1: 0,320 is outside the 240x320 screen"},
        {"tap 1 1\nfrobnicate\ntap 2 2", "", "s.txt:2: unknown command 'frobnicate'"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunScript(c.script);
        EXPECT_EQ(outcome.log, c.log) << c.script;
        EXPECT_EQ(outcome.error, c.error) << c.script;
    }
}

TEST(ScriptRunner, AWaitHoldsTheNextCommandUntilItsTimeHasPassed)
{
    // With sleeps capped at 10, the wait of 25 spans three idles sleeping 10, 10 and 5, and key
    // Enter runs at the fourth.
    Outcome outcome = RunScript("wait 25\nkey Enter", [](FakeHost& host) { host.maxSleep = 10; });
    EXPECT_EQ(outcome.log, "idle; sleep 10; idle; sleep 10; idle; sleep 5; idle; keydown 0D; keyup 0D; idle");
    EXPECT_EQ(outcome.error, "");
}

TEST(ScriptRunner, AFailingCommandStopsTheScriptAtItsLine)
{
    Outcome close = RunScript("tap 1 1\n\nclose\ntap 2 2", [](FakeHost& host) { host.closeWorks = false; });
    EXPECT_EQ(close.log, "idle; down 1,1; up 1,1; idle; close window");
    EXPECT_EQ(close.error, "s.txt:3: close: there is no active window");
    EXPECT_TRUE(close.finished);

    Outcome dump = RunScript("dump tree.txt\nidle", [](FakeHost& host) { host.dumpWorks = false; });
    EXPECT_EQ(dump.log, "idle; dump");
    EXPECT_EQ(dump.error, "s.txt:1: dump: the window tree cannot be listed");

    // An unwritable screenshot fails without any host call, so only the idles appear in the log.
    Outcome shot = RunScript("idle\nscreenshot /nonexistent-dir/a.png\nidle");
    EXPECT_EQ(shot.log, "idle; idle");
    EXPECT_EQ(shot.error.rfind("s.txt:2: screenshot: cannot write '/nonexistent-dir/a.png'", 0), 0u) << shot.error;
}

TEST(ScriptRunner, TheProgramEndingBeforeTheLastLineFailsTheScript)
{
    auto quits = [](FakeHost& host) { host.closeQuits = true; };
    Outcome early = RunScript("close\nidle\n# then\ntap 1 1", quits);
    EXPECT_EQ(early.log, "idle; close window");
    EXPECT_EQ(early.error, "s.txt:4: the program ended before this line");

    Outcome last = RunScript("close\nidle", quits);
    EXPECT_EQ(last.error, "") << "waiting for idle needs no program";
    EXPECT_TRUE(last.finished);

    // With quit set before the loop, Step is never called, and ProgramEnded alone fails a script
    // with work left but finishes an empty one.
    auto ended = [](FakeHost& host) { host.quit = true; };
    Outcome none = RunScript("tap 1 1", ended);
    EXPECT_EQ(none.error, "s.txt:1: the program ended before this line");
    Outcome empty = RunScript("# nothing to do", ended);
    EXPECT_EQ(empty.error, "");
    EXPECT_TRUE(empty.finished);
}

std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

TEST(ScriptRunner, ScreenshotWritesTheDisplaysScreen)
{
    Display display;
    display.Open(16, 12, 1, true);
    display.Screen().SetPixel(3, 4, 0x00FF8000);
    FakeHost host(display);
    std::string path = TempPath("varnock-runner-shot.png");
    std::vector<platform::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(platform::ParseScript("screenshot " + path, "s.txt", commands, error));
    ScriptRunner shot(host, display, "s.txt", commands);
    host.RunLoop(shot);
    ASSERT_FALSE(shot.Failed()) << shot.Error();
    platform::Surface back;
    ASSERT_TRUE(platform::ReadPng(path, back, error)) << error;
    EXPECT_EQ(back.Pixels(), display.Screen().Pixels());
    std::remove(path.c_str());
}

TEST(ScriptRunner, DumpWritesTheHostsText)
{
    std::string path = TempPath("varnock-runner-dump.txt");
    Outcome outcome = RunScript("dump " + path);
    EXPECT_EQ(outcome.error, "");
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // The file holds exactly the text FakeHost returned, with nothing added.
    EXPECT_EQ(text.str(), "Varnock \"Varnock\" visible\n");
    std::remove(path.c_str());
}

}  // namespace
