/*
 * Tests ParseScript and LoadScript: each line becomes a ScriptCommand, is described as short text,
 * and is compared with the expected description or the exact error. Further tests cover embedded
 * NUL and binary bytes, a seeded random mix of command pieces and raw bytes, line numbers across
 * comments, blank lines and CRLF, that a bad line leaves the output vector untouched, and that
 * LoadScript names the file in its errors.
 */
#include "testing/ScriptParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

using platform::ScriptCommand;

std::string Describe(const ScriptCommand& c)
{
    using K = ScriptCommand::Kind;
    // A position by default; a control aim replaces it with "@ID" and a text aim with the text in
    // brackets, so the three target forms stay distinct.
    std::string at = " " + std::to_string(c.x) + " " + std::to_string(c.y);
    if (c.aim == ScriptCommand::Aim::Control)
        at = " @" + std::to_string(c.id);
    else if (c.aim == ScriptCommand::Aim::Text)
        at = " [" + c.text + "]";
    switch (c.kind) {
    case K::Tap: return "tap" + at;
    case K::DoubleTap: return "dbltap" + at;
    case K::Hold: return "hold" + at;
    case K::Key: {
        char key[48];
        // The virtual key in hex, then ctrl, alt and shift in this fixed order whatever order the
        // script wrote them in.
        std::snprintf(key, sizeof key, "key %02X%s%s%s", c.key.key, c.key.control ? " ctrl" : "",
                      c.key.alt ? " alt" : "", c.key.shift ? " shift" : "");
        return key;
    }
    case K::Type: return "type [" + c.text + "]";
    case K::Idle: return "idle";
    case K::Screenshot: return "screenshot [" + c.text + "]";
    case K::Dump: return "dump [" + c.text + "]";
    case K::Close: return "close";
    case K::Wait: return "wait " + std::to_string(c.milliseconds);
    case K::Expect: return "expect [" + c.text + "]";
    case K::ExpectNot: return "expect-not [" + c.text + "]";
    }
    return "?";
}

// Parses one line and describes the command, nothing for a line without one, or the
// error.
std::string ParseLine(const std::string& line)
{
    std::vector<ScriptCommand> commands;
    std::string error;
    // Each line is parsed as a whole script named s.txt, so errors carry "s.txt:1:"; a blank or
    // comment line yields an empty string.
    if (!platform::ParseScript(line, "s.txt", commands, error))
        return error;
    std::string text;
    for (const ScriptCommand& c : commands)
        text += Describe(c);
    return text;
}

struct Case {
    const char* line;
    const char* expected;
};

TEST(ScriptParser, Lines)
{
    const Case cases[] = {
        {"tap 10 20", "tap 10 20"},
        {"  tap\t10   20  ", "tap 10 20"},
        {"tap 0 0\r", "tap 0 0"},
        {"dbltap 5 6", "dbltap 5 6"},
        {"hold 7 8", "hold 7 8"},
        {"tap", "s.txt:1: tap needs X and Y, @ID or \"TEXT\""},
        {"tap 10", "s.txt:1: tap needs X and Y, @ID or \"TEXT\""},
        {"tap @1055", "tap @1055"},
        {"hold  @7 ", "hold @7"},
        {"dbltap @0", "dbltap @0"},
        {"tap @", "s.txt:1: tap: '@' is not a control identifier (@ and a number, 0 or more)"},
        {"tap @-1", "s.txt:1: tap: '@-1' is not a control identifier (@ and a number, 0 or more)"},
        {"tap @12 3", "s.txt:1: tap: '@12 3' is not a control identifier (@ and a number, 0 or more)"},
        {"tap \"Buy milk\"", "tap [Buy milk]"},
        {"hold \"Say \\\"hi\\\" \\\\ bye\" ", "hold [Say \"hi\" \\ bye]"},
        {"tap \"\xE6\x97\xA5\"", "tap [\xE6\x97\xA5]"},
        {"tap \"open", "s.txt:1: tap needs its text in double quotes"},
        {"tap \"\"", "s.txt:1: tap needs some text between the quotes"},
        {"tap \"a\" b", "s.txt:1: tap: nothing may follow the closing quote"},
        {"tap \"\xFF\"", "s.txt:1: tap: the text is not valid UTF-8"},
        {"expect \"3 tasks\"", "expect [3 tasks]"},
        {"expect-not \"Overdue\"", "expect-not [Overdue]"},
        {"expect", "s.txt:1: expect needs its text in double quotes"},
        {"expect 3 tasks", "s.txt:1: expect needs its text in double quotes"},
        {"expect-not \"\"", "s.txt:1: expect-not needs some text between the quotes"},
        {"tap 1 2 3", "s.txt:1: tap takes only X and Y"},
        {"tap 1 2 # comment", "s.txt:1: tap takes only X and Y"},
        {"tap -1 2", "s.txt:1: tap: '-1' is not a position (0 or more)"},
        {"tap 1 2a", "s.txt:1: tap: '2a' is not a position (0 or more)"},
        {"tap +1 2", "s.txt:1: tap: '+1' is not a position (0 or more)"},
        {"tap 99999999999 2", "s.txt:1: tap: '99999999999' is not a position (0 or more)"},
        {"hold x y", "s.txt:1: hold: 'x' is not a position (0 or more)"},
        {"key Enter", "key 0D"},
        {"key Ctrl+N", "key 4E ctrl"},
        {"key Shift+Tab", "key 09 shift"},
        {"key", "s.txt:1: key needs a key name"},
        {"key A B", "s.txt:1: key takes one key name"},
        {"key Foo", "s.txt:1: key: unknown key 'Foo'"},
        {"type Hello world", "type [Hello world]"},
        {"type  two spaces ", "type [ two spaces ]"},
        {"type \xE6\x97\xA5\xE6\x9C\xAC", "type [\xE6\x97\xA5\xE6\x9C\xAC]"},
        {"type # not a comment", "type [# not a comment]"},
        {"type", "s.txt:1: type needs text"},
        {"type \xFF\xFE", "s.txt:1: type: the text is not valid UTF-8"},
        {"idle", "idle"},
        {"idle now", "s.txt:1: idle takes no arguments"},
        {"close", "close"},
        {"close all", "s.txt:1: close takes no arguments"},
        {"wait 250", "wait 250"},
        {"wait", "s.txt:1: wait needs one time in milliseconds"},
        {"wait 1 2", "s.txt:1: wait needs one time in milliseconds"},
        {"wait soon", "s.txt:1: wait: 'soon' is not a time in milliseconds"},
        {"screenshot out/main screen.png", "screenshot [out/main screen.png]"},
        {"screenshot", "s.txt:1: screenshot needs a file name"},
        {"dump tree.txt  ", "dump [tree.txt]"},
        {"dump", "s.txt:1: dump needs a file name"},
        {"", ""},
        {"   \t ", ""},
        {"# tap 1 2", ""},
        {"   # indented comment", ""},
        {"Tap 1 2", "s.txt:1: unknown command 'Tap'"},
        {"frobnicate", "s.txt:1: unknown command 'frobnicate'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLine(c.line), c.expected) << "line: " << c.line;
}

TEST(ScriptParser, BinaryJunkIsAnErrorNotACrash)
{
    std::vector<ScriptCommand> commands;
    std::string error;
    // A NUL sits inside the first number, and the error quotes it, so the expected text is built
    // with its length of 48.
    EXPECT_FALSE(platform::ParseScript(std::string("tap 1\0 2\n", 9), "s.txt", commands, error));
    EXPECT_EQ(error, std::string("s.txt:1: tap: '1\0' is not a position (0 or more)", 48));
    // Only the start of the error is checked, since the rest quotes raw bytes.
    EXPECT_FALSE(platform::ParseScript(std::string("\x89PNG\r\n\x1a\n\0\0", 10), "s.txt", commands, error));
    EXPECT_EQ(error.rfind("s.txt:1: unknown command", 0), 0u) << error;
}

// Scripts come from outside: whatever the bytes, the parser answers with commands or with
// an error naming a line, and never falls over. The pieces are chosen to reach every
// command's argument checks; the seed keeps the run the same every time.
TEST(ScriptParser, ArbitraryBytesGiveCommandsOrAnError)
{
    const std::string pieces[] = {"tap ", "dbltap ", "hold ", "key ", "type ", "wait ", "screenshot ", "dump ",
                                  "idle", "close", "expect ", "expect-not ", "Ctrl+", "Shift+", "F1", "1", "-",
                                  " ", "\t", "\n", "\r", "#", "\xFF", "\xE6\x97", "99999999999999", "+", "@",
                                  "\"", "\\"};
    std::mt19937 random(20261216);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Each input joins up to 11 items, about one in four a random byte and the rest pieces, so
        // command words and their argument checks are reached far more often than noise alone
        // would reach them.
        for (int n = static_cast<int>(random() % 12); n > 0; --n) {
            if (random() % 4 == 0)
                text += static_cast<char>(random() % 256);
            else
                text += pieces[random() % std::size(pieces)];
        }
        std::vector<ScriptCommand> commands;
        std::string error;
        bool parsed = platform::ParseScript(text, "r.txt", commands, error);
        // An error must begin with the script name and a colon; a success needs nothing more.
        ASSERT_TRUE(parsed || error.rfind("r.txt:", 0) == 0) << error;
    }
}

TEST(ScriptParser, WholeScriptKeepsLineNumbers)
{
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(platform::ParseScript("# start\n\ntap 1 2\r\nidle\nscreenshot a.png", "s.txt", commands, error))
        << error;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[2].line, 5);
    EXPECT_EQ(commands[2].text, "a.png");
}

TEST(ScriptParser, ABadLineFailsTheWholeScriptBeforeAnythingRuns)
{
    // Starts with one element, so the test can see the vector is neither cleared nor partly filled
    // on failure.
    std::vector<ScriptCommand> commands(1);
    std::string error;
    EXPECT_FALSE(platform::ParseScript("tap 1 2\nidle\n\n# x\n\n\ntap 5\nidle\n", "script.txt", commands, error));
    EXPECT_EQ(error, "script.txt:7: tap needs X and Y, @ID or \"TEXT\"");
    EXPECT_EQ(commands.size(), 1u) << "left alone";
}

TEST(ScriptParser, LoadScriptReadsAFileAndNamesIt)
{
    std::string path = (std::filesystem::temp_directory_path() / "varnock-script-test.txt").string();
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("key Enter\nwait x\n", file);
    std::fclose(file);
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(platform::LoadScript(path, commands, error));
    // The file is named by the path as passed in, followed by the line.
    EXPECT_EQ(error, path + ":2: wait: 'x' is not a time in milliseconds");
    std::remove(path.c_str());
    // Once the file is removed, the same path fails to open and the error begins with the path.
    EXPECT_FALSE(platform::LoadScript(path, commands, error));
    EXPECT_EQ(error.rfind(path + ": cannot open the script", 0), 0u) << error;
}

}  // namespace
