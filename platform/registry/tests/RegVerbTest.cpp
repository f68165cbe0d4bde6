// The handheld tool's reg verb, run as a program on the test's device.
#include "registry/tests/RegistryFixture.h"

#include <sys/wait.h>

#include <cstdio>

namespace {

// status is the tool's exit code, or -1 when popen failed or the tool ended without a normal exit.
struct ToolResult {
    int status = -1;
    std::string out;  // stdout and stderr together
};

class RegVerbTest : public RegistryTest {
protected:
    // Runs handheld --device DEVICE ARGUMENTS; each argument is quoted for the shell.
    ToolResult Run(std::initializer_list<std::string> arguments, bool withStderr = true) const
    {
        // Falls back to a relative "bin"; SetUp has already failed the test if the variable is
        // unset.
        const char* bin = std::getenv("VARNOCK_BIN_DIR");
        std::string command = "'" + std::string(bin ? bin : "bin") + "/handheld' --device '" + Device() + "' reg";
        for (const std::string& argument : arguments) {
            std::string quoted;
            // Each argument goes inside single quotes, and a quote within it closes, escapes and
            // reopens them: it's becomes 'it'\''s'.
            for (char ch : argument)
                quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
            command += " '" + quoted + "'";
        }
        // Without stderr, only what the tool prints on stdout is compared, as the help test needs.
        command += withStderr ? " 2>&1" : " 2>/dev/null";
        ToolResult result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return result;
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.out.append(buffer, got);
        // pclose gives a wait status: WIFEXITED and WEXITSTATUS take the exit code out of it, and
        // a tool killed by a signal counts as -1.
        int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    void SetUp() override
    {
        RegistryTest::SetUp();
        const char* bin = std::getenv("VARNOCK_BIN_DIR");
        // Stops the test at once when the tool cannot be found or run, instead of each Run failing
        // with the shell's own error.
        ASSERT_NE(bin, nullptr) << "VARNOCK_BIN_DIR names the directory of the handheld tool";
        ASSERT_EQ(access((std::string(bin) + "/handheld").c_str(), X_OK), 0) << "handheld is built in " << bin;
    }
};

// The tool takes the short root name; the same key is read back through the API under
// HKEY_CURRENT_USER.
const char kKey[] = "HKCU\\Software\\Ostrel\\Varnock";

TEST_F(RegVerbTest, SetThenQueryPrintsOneLineAValue)
{
    struct Case {
        std::string name, type, data, line;
    };
    // Numbers may be given in hex and are printed in decimal. Type names are matched in any case.
    // Binary data is read with or without spaces and printed as spaced lower-case hex. An empty
    // name and "(Default)" both name the default value, so the last case overwrites the one before
    // it.
    const Case cases[] = {
        {"DateFormat", "REG_DWORD", "5", "DateFormat\tREG_DWORD\t5\n"},
        {"Hex", "REG_DWORD", "0xFFFFFFFF", "Hex\tREG_DWORD\t4294967295\n"},
        {"Big", "REG_QWORD", "0x100000000", "Big\tREG_QWORD\t4294967296\n"},
        {"Text", "REG_SZ", "Grüße, 日本", "Text\tREG_SZ\tGrüße, 日本\n"},
        {"Empty", "REG_SZ", "", "Empty\tREG_SZ\t\n"},
        {"Path", "REG_EXPAND_SZ", "%windir%\\x", "Path\tREG_EXPAND_SZ\t%windir%\\x\n"},
        {"Spaced", "REG_BINARY", "01 02 ff", "Spaced\tREG_BINARY\t01 02 ff\n"},
        {"Packed", "reg_binary", "0102FF", "Packed\tREG_BINARY\t01 02 ff\n"},
        {"None", "REG_BINARY", "", "None\tREG_BINARY\t\n"},
        {"", "REG_SZ", "default", "(Default)\tREG_SZ\tdefault\n"},
        {"(Default)", "REG_SZ", "again", "(Default)\tREG_SZ\tagain\n"},
    };
    for (const Case& c : cases) {
        ToolResult set = Run({"set", kKey, c.name, c.type, c.data});
        EXPECT_EQ(set.status, 0) << c.name << ": " << set.out;
        ToolResult query = Run({"query", kKey, c.name});
        EXPECT_EQ(query.status, 0) << c.name;
        EXPECT_EQ(query.out, c.line) << c.name;
    }
    // What the tool wrote is what a program reads: a text with its terminator.
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    DWORD type = 0;
    std::vector<BYTE> bytes;
    // A text set by the tool is stored with its terminator, and a REG_DWORD as four little-endian
    // bytes.
    ASSERT_EQ(Get(key, u"Text", &type, &bytes), kOk);
    EXPECT_EQ(bytes, TextBytes(u"Grüße, 日本", true));
    ASSERT_EQ(Get(key, u"DateFormat", &type, &bytes), kOk);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(bytes, Bytes({5, 0, 0, 0}));
    RegCloseKey(key);
}

TEST_F(RegVerbTest, QueryShowsValuesAsStoredWhateverTheirShape)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    // These shapes are written through the API because the tool would not make them itself: a
    // two-byte DWORD, an unterminated text, a text with a NUL inside, control characters, and a
    // type with no name.
    ASSERT_EQ(Set(key, u"Short", REG_DWORD, Bytes({1, 2})), kOk);
    ASSERT_EQ(Set(key, u"Unended", REG_SZ, TextBytes(u"abc", false)), kOk);
    ASSERT_EQ(Set(key, u"Inner", REG_SZ, TextBytes(std::u16string_view(u"ab\0cd", 5), true)), kOk);
    ASSERT_EQ(Set(key, u"Lines", REG_SZ, TextBytes(u"one\r\ntwo\x01", true)), kOk);
    ASSERT_EQ(Set(key, u"List", REG_MULTI_SZ, TextBytes(std::u16string_view(u"a\0bc\0\0", 6), false)), kOk);
    ASSERT_EQ(Set(key, u"Odd", 0x4242, Bytes({0xde, 0xad})), kOk);
    ASSERT_EQ(Set(key, u"Big", REG_DWORD_BIG_ENDIAN, Bytes({0, 0, 1, 0})), kOk);
    RegCloseKey(key);
    RegCloseKey(CreateKey(u"Software\\Ostrel\\Varnock\\Columns"));
    RegCloseKey(CreateKey(u"Software\\Ostrel\\Varnock\\Bands\\Deeper"));

    // The path uses the long root name, lower case and a trailing backslash. Values come in the
    // order they were first written. Only direct subkeys are listed, sorted by folded name and
    // under the caller's spelling. A DWORD that is not four bytes is shown as hex, a text stops at
    // its first NUL, control characters and list separators are escaped, an unnamed type is shown
    // as its number, and 00 00 01 00 big-endian is 256.
    ToolResult query = Run({"query", "HKEY_CURRENT_USER\\software\\ostrel\\varnock\\"});
    EXPECT_EQ(query.status, 0);
    EXPECT_EQ(query.out,
              "Short\tREG_DWORD\t01 02\n"
              "Unended\tREG_SZ\tabc\n"
              "Inner\tREG_SZ\tab\n"
              "Lines\tREG_SZ\tone\\r\\ntwo\\x01\n"
              "List\tREG_MULTI_SZ\ta\\0bc\n"
              "Odd\t16962\tde ad\n"
              "Big\tREG_DWORD_BIG_ENDIAN\t256\n"
              "HKEY_CURRENT_USER\\software\\ostrel\\varnock\\Bands\\\n"
              "HKEY_CURRENT_USER\\software\\ostrel\\varnock\\Columns\\\n");
}

TEST_F(RegVerbTest, DeleteRemovesValueOrKeyAndMissingOnesExitWithOne)
{
    ASSERT_EQ(Run({"set", kKey, "A", "REG_DWORD", "1"}).status, 0);
    ASSERT_EQ(Run({"set", std::string(kKey) + "\\Sub\\Deep", "B", "REG_DWORD", "2"}).status, 0);
    // A value name matches in any case. A missing value or key ends with exit code 1, and removing
    // the key also removes Sub\Deep below it.
    EXPECT_EQ(Run({"delete", kKey, "a"}).status, 0);
    ToolResult missing = Run({"query", kKey, "A"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("not found"), std::string::npos) << missing.out;
    EXPECT_EQ(Run({"delete", kKey, "A"}).status, 1);
    EXPECT_EQ(Run({"delete", kKey}).status, 0);
    EXPECT_EQ(Run({"query", std::string(kKey) + "\\Sub\\Deep"}).status, 1);
    EXPECT_EQ(Run({"query", kKey}).status, 1);
    EXPECT_EQ(Run({"delete", kKey}).status, 1);
    EXPECT_EQ(Run({"query", "HKLM\\Software"}).status, 1);
    ToolResult root = Run({"query", "HKLM"});
    EXPECT_EQ(root.status, 0) << "a root exists even when empty";
    EXPECT_EQ(root.out, "");
}

TEST_F(RegVerbTest, WrongUsageExitsWithTwoAndSaysWhy)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Each case must end with exit code 2. 4294967296 is one past the largest DWORD, "012" has an
    // odd number of hex digits, and a root cannot be deleted.
    const Case cases[] = {
        {{}, "usage"},
        {{"frobnicate"}, "unknown sub-verb"},
        {{"query"}, "wrong number"},
        {{"query", kKey, "A", "extra"}, "wrong number"},
        {{"set", kKey, "A", "REG_DWORD"}, "wrong number"},
        {{"query", "HKXX\\Software"}, "does not begin with"},
        {{"set", kKey, "A", "REG_FOO", "1"}, "unknown type"},
        {{"set", kKey, "A", "REG_DWORD", "12x"}, "not a number"},
        {{"set", kKey, "A", "REG_DWORD", "-1"}, "not a number"},
        {{"set", kKey, "A", "REG_DWORD", "4294967296"}, "not a number"},
        {{"set", kKey, "A", "REG_DWORD", "0x"}, "not a number"},
        {{"set", kKey, "A", "REG_BINARY", "0g"}, "hex bytes"},
        {{"set", kKey, "A", "REG_BINARY", "012"}, "hex bytes"},
        {{"delete", "HKCU"}, "cannot be deleted"},
        {{"set", kKey + std::string("\\") + std::string(300, 'k'), "A", "REG_DWORD", "1"}, "too long"},
    };
    for (const Case& c : cases) {
        std::string command;
        ToolResult result;
        // Run takes an initializer list, so each argument count needs its own call.
        switch (c.arguments.size()) {
        case 0: result = Run({}); break;
        case 1: result = Run({c.arguments[0]}); break;
        case 2: result = Run({c.arguments[0], c.arguments[1]}); break;
        case 3: result = Run({c.arguments[0], c.arguments[1], c.arguments[2]}); break;
        case 4: result = Run({c.arguments[0], c.arguments[1], c.arguments[2], c.arguments[3]}); break;
        default: result = Run({c.arguments[0], c.arguments[1], c.arguments[2], c.arguments[3], c.arguments[4]}); break;
        }
        for (const std::string& argument : c.arguments)
            command += argument + " ";
        EXPECT_EQ(result.status, 2) << command << "\n" << result.out;
        EXPECT_NE(result.out.find(c.message), std::string::npos) << command << "\n" << result.out;
    }
    // None of the failed set commands may have created the key, not even those that failed only on
    // their type or data.
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Ostrel\\Varnock", 0, 0, &key), kNotFound)
        << "nothing was written by a wrong command";
}

TEST_F(RegVerbTest, HelpIsThereForTheVerbAndEachSubVerb)
{
    for (const char* verb : {"", "query", "set", "delete"}) {
        // An empty verb asks for help on reg itself. Stderr is dropped, so the usage line must
        // appear on stdout.
        ToolResult help = *verb ? Run({verb, "--help"}, false) : Run({"--help"}, false);
        EXPECT_EQ(help.status, 0) << verb;
        EXPECT_NE(help.out.find(std::string("usage: handheld [--device DIR] reg ") + verb), std::string::npos)
            << help.out;
    }
}

}  // namespace
